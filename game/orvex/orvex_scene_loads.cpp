/*
 * Passes a scene load to the world's SceneManager and returns the handle for following it.
 */
#include "game/orvex/orvex_scene_loads.hpp"

#include "engine/data/scene_manager.hpp"

namespace orvex {

engine::AsyncHandle loadHeldBack(engine::World& world, std::string_view scene) {
  return engine::SceneManager::of(world).loadSceneAsync(scene);
}

void releaseLoad(const engine::AsyncHandle&) {}

}  // namespace orvex
