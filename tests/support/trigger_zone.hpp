#pragma once
// A static trigger box, the volume a mission spot, zone or gate is made of.

#include <string>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"

namespace testing_support {

inline engine::SceneObject& triggerZone(engine::World& world, const std::string& name, engine::vec3 at,
                                        engine::vec3 size, const std::string& tag = "Untagged",
                                        engine::SceneObject* parent = nullptr) {
  engine::SceneObject& o = world.create(name, parent);
  o.tag = tag;
  o.setPosition(at);
  auto& c = o.add<engine::BoxCollider>();
  c.size = size;
  c.isTrigger = true;
  return o;
}

}  // namespace testing_support
