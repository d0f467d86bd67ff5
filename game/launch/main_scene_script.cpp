#include "game/launch/main_scene_script.hpp"

#include "engine/data/registry.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/url_opener.hpp"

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

void MainSceneScript::MoreGames() { engine::url::open(developerPageLink); }

void MainSceneScript::RateUs() { engine::url::open(storePageLink); }

}  // namespace launch
