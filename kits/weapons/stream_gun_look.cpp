/*
 * Shows a flash and tracer at intervals while the particle stream on the same object plays.
 * onFrame() first ends a shot that is due, then may start the next, using two separate times:
 * `hideAt_` and `nextShot_`.
 */
#include "kits/weapons/stream_gun_look.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/fx/particle_effect.hpp"
#include "kits/weapons/shot_look.hpp"

namespace kits {

ENGINE_REGISTER(StreamGunLook, engine::Behaviour, "StreamGunLook") {
  type.field("flash", &StreamGunLook::flash)
      .field("tracer", &StreamGunLook::tracer)
      .field("interval", &StreamGunLook::interval)
      .field("flashTime", &StreamGunLook::flashTime)
      .field("range", &StreamGunLook::range);
}

void StreamGunLook::onFirstFrame() { hide(); }

void StreamGunLook::onFrame() {
  const double now = world().time.time;
  // Runs before the stream check, so the last tracer still goes away after the stream stops.
  if (hideAt_ >= 0 && now + engine::kDueTolerance >= hideAt_) hide();
  auto* stream = object().get<engine::ParticleEffect>();
  if (!stream || !stream->isPlaying() || now + engine::kDueTolerance < nextShot_) return;
  // Counted from the current time, so a slow frame delays the next tracer and doesn't cause a
  // burst to catch up.
  nextShot_ = now + interval;
  ++shown_;
  const engine::vec3 origin = object().position();
  const ShotPath path = traceShot(world(), origin, object().forward(), range, vehicleOf(object()));
  hideAt_ = now + flashTime;
  showShot(flash.get(), tracer.get(), origin, path.end, object().rotation());
}

void StreamGunLook::onDeactivate() { hide(); }

void StreamGunLook::hide() {
  hideAt_ = -1;
  hideShot(flash.get(), tracer.get());
}

}  // namespace kits
