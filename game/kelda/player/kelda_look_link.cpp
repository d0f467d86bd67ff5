#include "game/kelda/player/kelda_look_link.hpp"

#include <string_view>

#include "engine/core/type_registry.hpp"
#include "engine/data/codec.hpp"

namespace kelda {

namespace {

// The look controls are reached by their registered names.
constexpr std::string_view kShakeType = "Kelda_ShakeObject";
constexpr std::string_view kMouseLookType = "Kelda_SmoothMouseLook";

engine::Component* componentNamed(engine::SceneObject* o, std::string_view type) {
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (const engine::TypeInfo* info = c->typeInfo(); info && info->name == type) return c.get();
  return nullptr;
}

void setField(engine::Component& c, std::string_view field, float value) {
  const engine::FieldInfo* f = c.typeInfo()->findField(field);
  if (!f) return;
  engine::NoReferences none;
  f->read(c, engine::json(value), none);
}

}  // namespace

void shakeCamera(engine::SceneObject* camera, float timer, float amount) {
  engine::Component* shake = componentNamed(camera, kShakeType);
  if (!shake) return;
  setField(*shake, "shakeTimer", timer);
  setField(*shake, "shakeAmount", amount);
}

void enableMouseLook(engine::SceneObject* camera, bool on) {
  if (auto* look = dynamic_cast<engine::Behaviour*>(componentNamed(camera, kMouseLookType))) look->setEnabled(on);
}

}  // namespace kelda
