/*
 * Reports the start of the hub to analytics on the first frame and opens both links through
 * openLink, so a LinkNotice in the scene can show a failure.
 */
#include "game/launch/main_scene_script.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/services/analytics.hpp"
#include "game/launch/link_notice.hpp"

namespace launch {

ENGINE_REGISTER(MainSceneScript, engine::Behaviour, "MainSceneScript") {
  type.field("developerPageLink", &MainSceneScript::developerPageLink)
      .field("storePageLink", &MainSceneScript::storePageLink)
      .method("MoreGames", &MainSceneScript::MoreGames)
      .method("RateUs", &MainSceneScript::RateUs);
}

void MainSceneScript::onFirstFrame() {
  engine::analytics::progressionEvent(engine::analytics::Status::start, "MainMenu");
}

// The result is dropped, so a failed link changes nothing in this script.
void MainSceneScript::MoreGames() { openLink(world(), developerPageLink); }

void MainSceneScript::RateUs() { openLink(world(), storePageLink); }

}  // namespace launch
