#pragma once
// The consent dialog shown on the first launch. It starts the analytics and
// advertising services and hands over to the next scene by build index; once
// the player has accepted, later launches pass straight through.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace launch {

class ConsentScript : public engine::Behaviour {
 public:
  int nextSceneIndex = 1;
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  engine::Ref<engine::SceneObject> dialog;  // the first child, taken on the first frame

  void onFirstFrame() override;

  // Accept: remembers it ("IsFirsttime" = 1, flushed with the store later), then proceeds.
  void Yes();
  // Proceeds without storing anything.
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();

 private:
  void proceed();
};

}  // namespace launch
