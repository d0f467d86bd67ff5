/*
 * Each frame first hides an expired flash and tracer, then checks the button and the shot timer,
 * and fires at most one shot. A shot traces from the muzzle, hurts what it strikes, shows the
 * effects and sets hideAt_, the time they must go. A hideAt_ of -1 means that nothing waits to be
 * hidden.
 */
#include "kits/weapons/vehicle_gun.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "kits/weapons/hit_marker.hpp"
#include "kits/weapons/send_damage.hpp"
#include "kits/weapons/shot_look.hpp"

namespace kits {

ENGINE_REGISTER(VehicleGun, engine::Behaviour, "VehicleGun") {
  type.field("fireButton", &VehicleGun::fireButton)
      .field("damage", &VehicleGun::damage)
      .field("fireInterval", &VehicleGun::fireInterval)
      .field("range", &VehicleGun::range)
      .field("flashTime", &VehicleGun::flashTime)
      .field("muzzle", &VehicleGun::muzzle)
      .field("flash", &VehicleGun::flash)
      .field("tracer", &VehicleGun::tracer)
      .field("shotSound", &VehicleGun::shotSound)
      .method("fire", &VehicleGun::fire);
}

void VehicleGun::onFirstFrame() { hideEffects(); }

void VehicleGun::onFrame() {
  const double now = world().time.time;
  if (hideAt_ >= 0 && now >= hideAt_) hideEffects();
  // A frame that falls short of nextShot_ by no more than the tolerance still fires, so rounding
  // in the summed times does not cost a whole frame.
  if (!engine::VirtualInput::get().held(fireButton) || now + engine::kDueTolerance < nextShot_) return;
  // Counted from this frame and not from the previous due time, so a long frame delays the next
  // shot instead of causing a burst.
  nextShot_ = now + fireInterval;
  fire();
}

void VehicleGun::onDeactivate() { hideEffects(); }

engine::SceneObject* VehicleGun::fire() {
  ++shots_;
  engine::SceneObject& from = muzzleObject();
  const engine::vec3 origin = from.position();
  const ShotPath path = traceShot(world(), origin, from.forward(), range, vehicleOf(object()));
  if (path.struck && sendDamage(*path.struck, damage)) reportHit(world(), false);
  hideAt_ = world().time.time + flashTime;
  showShot(flash.get(), tracer.get(), origin, path.end, from.rotation());
  if (auto* source = object().get<engine::AudioSource>(); source && shotSound) source->playOneShot(shotSound);
  return path.struck;
}

void VehicleGun::hideEffects() {
  hideAt_ = -1;
  hideShot(flash.get(), tracer.get());
}

}  // namespace kits
