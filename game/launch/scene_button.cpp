#include "game/launch/scene_button.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace launch {

ENGINE_REGISTER(SceneButton, engine::Behaviour, "SceneButton") {
  type.field("loadingScreen", &SceneButton::loadingScreen);
  type.method("LoadScene", &SceneButton::LoadScene);
}

void SceneButton::LoadScene(std::string sceneName) {
  engine::SceneManager& scenes = engine::SceneManager::of(world());
  if (!loadingScreen) {
    scenes.loadScene(sceneName);
    return;
  }
  if (loading_ && !loading_->done) return;
  loadingScreen->setActive(true);
  loading_ = scenes.loadSceneAsync(sceneName);
}

// A load that has ended with this scene still here failed (a scene that loads replaces it).
void SceneButton::onFrame() {
  if (!loading_ || !loading_->done) return;
  loading_.reset();
  if (loadingScreen) loadingScreen->setActive(false);
}

}  // namespace launch
