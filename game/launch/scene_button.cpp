#include "game/launch/scene_button.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"

namespace launch {

ENGINE_REGISTER(SceneButton, engine::Behaviour, "SceneButton") { type.method("LoadScene", &SceneButton::LoadScene); }

void SceneButton::LoadScene(std::string sceneName) { engine::SceneManager::of(world()).loadScene(sceneName); }

}  // namespace launch
