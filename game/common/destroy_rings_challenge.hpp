#pragma once
// Removes the first ring that passes through its trigger volume, then stays
// inert. It never advances an objective. Both games use it; each registers its
// own copy.

#include "engine/core/component.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"

namespace common {

class DestroyRingsChallenge : public engine::Behaviour {
 public:
  bool once = true;

  void onTriggerEnter(engine::Collider& other) override;
  void Call() {}

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("once", memberOf<T>(&DestroyRingsChallenge::once))
        .method("Call", memberOf<T>(&DestroyRingsChallenge::Call));
  }
};

}  // namespace common
