#pragma once
// A grounded shooter: a soldier or gun post that turns toward the player once
// the player is within range, fires bullets from its muzzle and plays its gun
// sound each on its own beat, shows a floating health bar and dies when its
// health runs out. Each game derives its copy and says whom it aims at and
// what a death is worth.

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"
#include "engine/ui/slider.hpp"
#include "game/combat/mission_link.hpp"

namespace combat {

class EnemyFireGrounded : public engine::Behaviour {
 public:
  engine::TemplateRef bullet;
  engine::Ref<engine::SceneObject> bulletSpawnLocation;
  float fireRate = 0;       // shots come every 2 x fireRate
  float fireRateSound = 0;  // gun sounds likewise
  engine::SoundClipRef gunSound;
  float maxRange = 0;       // compared with the squared distance to the target
  float enemyHealth = 0;
  float destroyEnemyAfterDeathIn = 3;
  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::Slider> healthSlider;
  engine::TemplateRef blast;
  bool useBlastOnDeath = false;
  bool lockToYaxis = true;
  bool startFire = false;
  float nextFireTime = 0;
  float nextFireTimeSound = 0;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Animator> anime;
  engine::Ref<engine::SceneObject> target;
  engine::vec3 playerPos{0};
  bool isInRange = false;
  bool dead = false;
  bool triggerAnime = true;

  void onFirstFrame() override;
  void onFrame() override;

  void ReduceEnemyHealth(float damage);
  void StartAnimation();
  void StopAnimation();

 protected:
  EnemyFireGrounded() = default;
  EnemyFireGrounded(const EnemyFireGrounded&) = default;

  // The player to shoot at this frame and whether the game is over.
  virtual Aim aim() = 0;
  // The game's share of a death: its minimap marker and the kill bookkeeping.
  virtual void killed() = 0;

 private:
  void fireByTheBeat(double clock);
};

}  // namespace combat
