#pragma once
// The local provider's house adverts on screen. While an interstitial or a
// rewarded video is up, a canvas above every other one covers the screen: a
// backdrop that takes every pointer, the advert's title, its countdown ("Closes
// in 3" / "Reward in 5") and a close button (a video closed early gives no
// reward). Under it the game holds still: the time scale is 0 and every virtual
// button and axis reads up and 0. When the advert ends the panel goes and the
// time scale is what the game last asked for (the one it had when the advert
// came up, or a later one it set meanwhile).
//
// The advertising system (ads.hpp) runs it once a frame in the input phase,
// after the provider's clock moved on and before the UI hands out pointers.

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/services/local_ads.hpp"

namespace engine {
class Text;
}

namespace engine::ads {

class AdPanel {
 public:
  static constexpr int kSortOrder = 1000;                  // above the games' canvases
  static constexpr const char* kObjectName = "HouseAdvert";  // the panel's root object

  // `provider` null: no provider with panels (nothing shows).
  void update(World& world, LocalAdProvider* provider);
  bool shown() const { return shown_.kind != LocalAdProvider::PanelKind::none; }

 private:
  void build(World& world);
  void holdStill(World& world, bool first);
  void end(World& world);

  LocalAdProvider::Panel shown_;
  Ref<SceneObject> root_;
  Ref<Text> countdown_;
  float gameTimeScale_ = 1;
};

}  // namespace engine::ads
