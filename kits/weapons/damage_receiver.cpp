#include "kits/weapons/damage_receiver.hpp"

#include "engine/data/registry.hpp"

namespace kits {

void DamageReceiver::onCreate() { maxHealth_ = health > 0 ? health : 100; }
void DamageReceiver::ReduceEnemyHealth(int damage) { health -= damage; }
void DamageReceiver::setEffect(const char*, bool) {}

ENGINE_REGISTER(DamageReceiver, engine::Behaviour, "DamageReceiver") {
  type.field("health", &DamageReceiver::health).method("ReduceEnemyHealth", &DamageReceiver::ReduceEnemyHealth);
}

}  // namespace kits
