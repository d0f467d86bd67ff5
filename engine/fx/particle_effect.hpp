#pragma once
// A particle effect: emits particles from its object along its forward axis
// (a cone), moves them under gravity and, with collision on, stops each one at
// the first collider it crosses and reports the hit. Hits of one frame are
// grouped by struck object (the collider's body object) and handed to the
// onParticleHit hook of the behaviours on the effect's object. The simulation
// runs in the animation phase on scaled time. The renderer draws each particle
// as a soft round sprite facing the camera, its colour and size going from the
// start to the end values over the particle's life.

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace engine {

struct Particle {
  vec3 position{0};
  vec3 velocity{0};
  float age = 0;
  float lifetime = 0;
};

class ParticleEffect : public Behaviour {
 public:
  ParticleEffect() = default;
  ParticleEffect(const ParticleEffect& o);
  ~ParticleEffect() override;

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;            // seconds of emission per cycle
  bool emissionEnabled = true;
  float emissionRate = 10;       // particles per second
  float lifetime = 5;            // seconds
  float speed = 5;               // metres per second at emission
  float gravityModifier = 0;     // times the physics gravity
  float coneAngle = 0;           // degrees off the forward axis
  int maxParticles = 1000;
  bool collision = false;
  int collidesWith = -1;         // layer bits
  float bounce = 0;              // kept fraction of the normal speed after a hit
  float lifetimeLoss = 1;        // fraction of the lifetime a hit takes
  int burst = 0;                 // particles emitted at once when it starts playing
  Color startColor{1, 1, 1, 0.6f};  // at birth; alpha 0 is invisible
  Color endColor{1, 1, 1, 0};    // at the end of its life
  float startSize = 0.2f;        // metres across
  float endSize = 0.2f;
  bool additive = false;         // light that adds up (fire, sparks) rather than covers (smoke)

  void play();
  // Stops emitting; particles in flight live on.
  void stop();
  void clear();
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  void emit(int count);
  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }

  // The collision events of the last simulated frame with `struck`; returns
  // how many there were (out holds at most its size for the span form).
  size_t collisionEvents(const SceneObject& struck, std::vector<ParticleHit>& out) const;
  size_t collisionEvents(const SceneObject& struck, std::span<ParticleHit> out) const;

  void simulate(float dt);
  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class ParticleSystem;
  struct Hit {
    Ref<SceneObject> struck;
    ParticleHit hit;
  };
  void spawn();
  std::vector<Particle> particles_;
  std::vector<Hit> hits_;
  std::mt19937 random_{12345};
  bool playing_ = false;
  bool registered_ = false;
  float clock_ = 0;     // time into the current cycle
  float owed_ = 0;      // fractional particles to emit
};

// Runs every active effect once per frame and delivers their hits.
class ParticleSystem : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kParticles;
  explicit ParticleSystem(World& world) : world_(world) {}
  void animate(World& world) override;
  void add(ParticleEffect& e) { effects_.emplace_back(e); }
  std::span<const Ref<ParticleEffect>> effects() const { return effects_; }
  void remove(ParticleEffect& e);

 private:
  World& world_;
  std::vector<Ref<ParticleEffect>> effects_;
};

}  // namespace engine
