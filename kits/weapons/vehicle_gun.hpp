#pragma once
// A gun mounted on a vehicle. While it is shown and its virtual button is
// held it fires a shot every `fireInterval` seconds (the first at once) along
// its muzzle's forward direction: the nearest solid collider within `range`
// that is not part of the gun's own vehicle takes `damage` by name
// ("ReduceEnemyHealth", send_damage.hpp) and a hit on one that takes damage
// marks the crosshair (hit_marker.hpp). Each shot shows the muzzle flash
// (playing a ParticleEffect on it, if any) and the tracer, stretched along its
// z axis from the muzzle to the hit point or to the end of the range, both for
// `flashTime`, and plays `shotSound` once on the gun's AudioSource.

#include <string>

#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace kits {

class VehicleGun : public engine::Behaviour {
 public:
  std::string fireButton = "FireGuns";
  int damage = 10;
  float fireInterval = 0.1f;  // seconds between shots
  float range = 120;          // metres
  float flashTime = 0.05f;    // seconds the flash and the tracer show
  engine::Ref<engine::SceneObject> muzzle;  // where shots leave; the gun's own object when unset
  engine::Ref<engine::SceneObject> flash;   // optional
  engine::Ref<engine::SceneObject> tracer;  // optional; a unit-long shape along z, centred
  engine::SoundClipRef shotSound;           // optional

  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;

  // One shot now; the struck object (already hurt), or null for a miss.
  engine::SceneObject* fire();
  int shotsFired() const { return shots_; }

 private:
  engine::SceneObject& muzzleObject() const { return muzzle ? *muzzle : object(); }
  void hideEffects();

  double nextShot_ = 0;
  double hideAt_ = -1;
  int shots_ = 0;
};

}  // namespace kits
