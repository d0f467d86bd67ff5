#pragma once
// The look of a gun that fires a stream of bullet particles (the stream does
// the hitting, and particles are not drawn): while the ParticleEffect on this
// object plays, every `interval` seconds (the first at once) the muzzle flash
// and a tracer show for `flashTime`, the tracer from this object along its
// forward direction to the nearest solid collider within `range` that is not
// part of the gun's own vehicle, or to the end of the range.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace kits {

class StreamGunLook : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> flash;   // optional
  engine::Ref<engine::SceneObject> tracer;  // optional; a unit-long shape along z, centred
  float interval = 0.1f;                    // seconds between tracers
  float flashTime = 0.05f;                  // seconds each shows
  float range = 60;                         // metres

  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;

  int tracersShown() const { return shown_; }

 private:
  void hide();

  double nextShot_ = 0;
  double hideAt_ = -1;
  int shown_ = 0;
};

}  // namespace kits
