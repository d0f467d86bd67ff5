#pragma once
// A test's stretch on an Android phone: the platform reads Android and the
// advertising service is initialised with consent, as the launcher's consent
// dialog leaves it, so the local provider shows its house adverts. The
// platform reads desktop again afterwards.

#include "engine/services/ads.hpp"
#include "engine/services/platform.hpp"

namespace vont_test {

struct OnAndroid {
  OnAndroid() {
    engine::platform::setKind(engine::platform::Kind::android);
    engine::ads::initialize(true);
  }
  ~OnAndroid() { engine::platform::setKind(engine::platform::Kind::desktop); }
  OnAndroid(const OnAndroid&) = delete;
  OnAndroid& operator=(const OnAndroid&) = delete;
};

}  // namespace vont_test
