/*
 * Finds the behaviours on one object that registered the damage method, then calls each through
 * the type registry, so the sender needs no knowledge of their classes.
 */
#include "kits/weapons/send_damage.hpp"

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/data/registry.hpp"

namespace kits {

bool sendDamage(engine::SceneObject& struck, int amount) {
  // A receiver may remove itself or others while handling the hit.
  std::vector<engine::Ref<engine::Behaviour>> receivers;
  for (auto& c : struck.components())
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()))
      if (const engine::TypeInfo* info = b->typeInfo(); info && info->findMethod("ReduceEnemyHealth"))
        receivers.emplace_back(b);
  const engine::json argument = amount;
  // A Ref whose behaviour was removed by an earlier receiver comes back null and is skipped.
  for (auto& r : receivers)
    if (engine::Behaviour* b = r.get())
      if (const engine::MethodInfo* m = b->typeInfo()->findMethod("ReduceEnemyHealth"))
        m->call(*b, m->takesArgument ? &argument : nullptr);
  // True once a receiver was found, even if it was gone before its turn.
  return !receivers.empty();
}

}  // namespace kits
