/*
 * Shows the consent dialog on the first frame, or skips it when an earlier acceptance is stored,
 * and then loads the next scene. Both answers end in proceed; they differ only in whether
 * IsFirsttime is written.
 */
#include "game/launch/consent_script.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "game/launch/link_notice.hpp"
#include "game/launch/catalogue.hpp"

namespace launch {

ENGINE_REGISTER(ConsentScript, engine::Behaviour, "ConsentScript") {
  type.field("nextSceneIndex", &ConsentScript::nextSceneIndex)
      .field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink)
      .field("TermConditionsLink", &ConsentScript::TermConditionsLink)
      .field("dialog", &ConsentScript::dialog)
      .method("Yes", &ConsentScript::Yes)
      .method("No", &ConsentScript::No)
      .method("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
      .method("openTermPolicy", &ConsentScript::openTermPolicy);
}

void ConsentScript::onFirstFrame() {
  engine::analytics::initialize();
  // Replaces any value the scene set for the registered dialog field.
  dialog = object().child(0);
  // No() serves here as the pass-through, since the flag is already stored.
  if (keys::IsFirsttime.get(0) != 0) {
    No();
    return;
  }
  if (dialog) dialog->setActive(true);
}

void ConsentScript::Yes() {
  keys::IsFirsttime.set(1);
  proceed();
}

// The flag stays 0, so the next launch asks again.
void ConsentScript::No() { proceed(); }

void ConsentScript::proceed() {
  engine::ads::initialize(true);
  if (dialog) dialog->setActive(false);
  engine::SceneManager::of(world()).loadScene(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() { openLink(world(), PrivacyPolicyLink); }

void ConsentScript::openTermPolicy() { openLink(world(), TermConditionsLink); }

}  // namespace launch
