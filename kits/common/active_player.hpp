#pragma once
// How kits find the player of the running game: each game's manager behaviour
// implements ActivePlayerSource, and cameras ask whichever manager is in the world.

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace kits {

class ActivePlayerSource {  // implemented by each game's manager behaviour
 public:
  virtual ~ActivePlayerSource() = default;
  virtual engine::SceneObject* activePlayerObject() = 0;
};

// The active player of whichever manager is in the world, or null.
engine::SceneObject* findActivePlayer(engine::World& world);

}  // namespace kits
