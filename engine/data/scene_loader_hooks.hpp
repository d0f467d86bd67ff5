#pragma once
// Work for the loader's thread on every scene SceneManager::loadSceneAsync()
// has built, before the load is seen as read (the navigation mesh is built
// there, engine/nav/loaded_scene_mesh.hpp). The trees are the hook's alone
// meanwhile. Hooks are added before any load starts (at static initialisation).

namespace engine {

struct LoadedScene;

using SceneLoaderHook = void (*)(LoadedScene& scene);
void addSceneLoaderHook(SceneLoaderHook hook);

}  // namespace engine
