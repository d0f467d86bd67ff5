/*
 * Reports the start of the splash, then waits in a routine and loads the menu scene.
 */
#include "game/launch/start_next_scene.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/analytics.hpp"
#include "game/launch/catalogue.hpp"

namespace launch {

ENGINE_REGISTER(StartNextScene, engine::Behaviour, "StartNextScene") {
  type.field("mPlaySceneInSeconds", &StartNextScene::mPlaySceneInSeconds);
}

void StartNextScene::onFirstFrame() {
  engine::analytics::progressionEvent(engine::analytics::Status::start, "Splash");
  startRoutine(PlayScene());
}

engine::Routine StartNextScene::PlayScene() {
  // The wait is a registered field, so scene data can replace the default of 6 seconds.
  co_await engine::seconds(mPlaySceneInSeconds);
  engine::SceneManager::of(world()).loadScene(scenes::Vont_MainMenu);
}

}  // namespace launch
