/*
 * Simulates particles on the CPU and reports what they strike. Effects enter the ParticleSystem's
 * list on activation and leave it on deactivation or destruction. Once a frame the system steps
 * each listed effect, which emits, moves and expires its particles and records hits, and then
 * hands those hits, grouped by struck object, to the hooks on the effect's object. The recorded
 * hits last until the effect's next step or clear().
 */
#include "engine/fx/particle_effect.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// Copies the settings only. The copy starts stopped, unregistered and without particles, and its
// random generator begins at the default seed, so it draws the same sequence as any fresh effect.
ParticleEffect::ParticleEffect(const ParticleEffect& o)
    : Behaviour(o),
      playOnAwake(o.playOnAwake),
      looping(o.looping),
      duration(o.duration),
      emissionEnabled(o.emissionEnabled),
      emissionRate(o.emissionRate),
      lifetime(o.lifetime),
      speed(o.speed),
      gravityModifier(o.gravityModifier),
      coneAngle(o.coneAngle),
      maxParticles(o.maxParticles),
      collision(o.collision),
      collidesWith(o.collidesWith),
      bounce(o.bounce),
      lifetimeLoss(o.lifetimeLoss),
      burst(o.burst),
      startColor(o.startColor),
      endColor(o.endColor),
      startSize(o.startSize),
      endSize(o.endSize),
      additive(o.additive) {}

ParticleEffect::~ParticleEffect() {
  // Covers an effect destroyed without onDeactivate() having run; registered_ is false after a
  // normal deactivation.
  if (registered_ && attached() && object().world())
    if (auto* s = object().world()->findSystem<ParticleSystem>()) s->remove(*this);
}

void ParticleEffect::onActivate() {
  world().system<ParticleSystem>().add(*this);
  registered_ = true;
  if (playOnAwake) play();
}

void ParticleEffect::onDeactivate() {
  if (auto* s = world().findSystem<ParticleSystem>()) s->remove(*this);
  registered_ = false;
  // Reset so that play() does not return early on the next activation.
  playing_ = false;
  clear();
}

// Does nothing while already playing, so repeated calls neither restart the cycle nor repeat the
// burst. The burst ignores emissionEnabled.
void ParticleEffect::play() {
  if (playing_) return;
  playing_ = true;
  clock_ = 0;
  owed_ = 0;
  emit(burst);
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::clear() {
  particles_.clear();
  hits_.clear();
}

void ParticleEffect::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleEffect::spawn() {
  // At the limit the particle is dropped, not postponed: simulate() has already taken it off
  // owed_, so no backlog bursts out when room appears.
  if (static_cast<int>(particles_.size()) >= maxParticles || !attached()) return;
  std::uniform_real_distribution<float> unit(0, 1);
  const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  // The square root spreads directions evenly over a narrow cone instead of crowding its axis:
  // with coneAngle 30, a draw of 0.25 gives 15 degrees, so a quarter of the particles fall within
  // half the angle.
  const float theta = spread * std::sqrt(unit(random_));
  const float phi = 6.2831853f * unit(random_);
  const vec3 local(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
  Particle p;
  p.position = object().position();
  p.velocity = object().transformDirection(local) * speed;
  p.lifetime = std::max(0.0f, lifetime);
  particles_.push_back(p);
}

void ParticleEffect::simulate(float dt) {
  // Cleared even when dt is zero, otherwise a paused frame would deliver the previous hits again.
  hits_.clear();
  if (dt <= 0) return;
  // An infinite rate would keep the loop below from ending, hence the finite test.
  if (playing_ && emissionEnabled && std::isfinite(emissionRate) && emissionRate > 0) {
    // Carries fractions between frames: at 10 per second and steps of 0.016 s, owed_ grows by
    // 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12.
    owed_ += emissionRate * dt;
    while (owed_ >= 1) {
      owed_ -= 1;
      spawn();
    }
  }
  // Runs after emission, so the step that ends a cycle still emits in full. With looping the
  // overshoot is kept: a clock of 5.01 with duration 5 goes on from 0.01. The lower bound keeps
  // fmod from dividing by zero.
  if (playing_) {
    clock_ += dt;
    if (clock_ >= duration) {
      if (looping)
        clock_ = std::fmod(clock_, std::max(duration, 1e-3f));
      else
        playing_ = false;
    }
  }
  World& w = world();
  // Physics is looked up only with collision on; without it, a fixed 9.81 downwards stands in for
  // the world's gravity.
  PhysicsWorld* physics = collision ? &physicsOf(w) : nullptr;
  const vec3 g = (physics ? physics->gravity() : vec3(0, -9.81f, 0)) * gravityModifier;
  // Particles emitted above are already in the list, so they move in the step of their birth.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    const vec3 next = p.position + p.velocity * dt;
    RaycastHit hit;
    // Tests the whole path of the step, so a fast particle does not jump over a thin collider.
    if (physics && physics->linecast(p.position, next, &hit, static_cast<uint32_t>(collidesWith), QueryTriggers::ignore)) {
      // Records the velocity before the bounce, with this step's gravity included.
      hits_.push_back({hit.object, {hit.point, hit.normal, p.velocity}});
      // Splits off the part along the normal and returns it reversed, scaled by bounce: (3, -4, 0)
      // on a floor with bounce 0.5 becomes (3, 2, 0).
      const vec3 vn = glm::dot(p.velocity, hit.normal) * hit.normal;
      p.velocity = (p.velocity - vn) - vn * bounce;
      // Lifted slightly off the surface so the next linecast does not start on it. The rest of
      // this step's movement is dropped.
      p.position = hit.point + hit.normal * 1e-3f;
      // With lifetime 5 and lifetimeLoss 0.5 a hit adds 2.5 s of age; at 1 the particle is gone at
      // the end of this step, while its entry in hits_ remains for delivery.
      p.age += p.lifetime * std::clamp(lifetimeLoss, 0.0f, 1.0f);
    } else {
      p.position = next;
    }
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

size_t ParticleEffect::collisionEvents(const SceneObject& struck, std::vector<ParticleHit>& out) const {
  out.clear();
  for (auto& h : hits_)
    if (h.struck.get() == &struck) out.push_back(h.hit);
  return out.size();
}

// Returns the number written, so hits beyond the span's size are left out of the count too.
size_t ParticleEffect::collisionEvents(const SceneObject& struck, std::span<ParticleHit> out) const {
  size_t n = 0;
  for (auto& h : hits_)
    if (h.struck.get() == &struck && n < out.size()) out[n++] = h.hit;
  return n;
}

void ParticleSystem::remove(ParticleEffect& e) {
  // Also sweeps out references whose effect no longer exists.
  std::erase_if(effects_, [&](const Ref<ParticleEffect>& r) { return !r || r.get() == &e; });
}

void ParticleSystem::animate(World& world) {
  const float dt = world.time.deltaTime;
  // Works on a copy, since hooks may activate or destroy effects and so change effects_. An effect
  // added meanwhile is first stepped next frame.
  std::vector<Ref<ParticleEffect>> now = effects_;
  for (auto& e : now)
    if (e) e->simulate(dt);
  // Hits go out after every effect has moved, one call per struck object.
  std::vector<ParticleHit> group;
  for (auto& e : now) {
    if (!e || e->hits_.empty()) continue;
    std::vector<Ref<SceneObject>> struck;
    for (auto& h : e->hits_)
      if (h.struck && std::find(struck.begin(), struck.end(), h.struck) == struck.end()) struck.push_back(h.struck);
    for (auto& s : struck) {
      if (!e || !s) break;
      e->collisionEvents(*s, group);
      if (trace::enabled())
        trace::emit("particleHit", {{"effect", e->object().path()}, {"struck", s->path()}, {"hits", group.size()}});
      // Targets are collected as references before any hook is called: a hook may add, remove or
      // disable components, so each one is checked again just before its call.
      std::vector<Ref<Behaviour>> targets;
      for (auto& c : e->object().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->hasHook(kHookParticleHit) && b->isActiveAndEnabled())
          targets.emplace_back(b);
      for (auto& t : targets) {
        if (!t || !s || !t->isActiveAndEnabled()) continue;
        try {
          t->onParticleHit(*s, group);
        } catch (const std::exception& ex) {
          // One hook's exception is logged and the remaining targets still get their call.
          log::error("onParticleHit on '" + t->object().path() + "' failed: " + ex.what());
        }
      }
    }
  }
}

}  // namespace engine

using namespace engine;

// Registers the settings, not the running state: particles, clock and playing flag stay out. The
// names are separate strings, so renaming a member does not change them.
ENGINE_REGISTER(ParticleEffect, Behaviour, "ParticleEffect") {
  type.field("playOnAwake", &ParticleEffect::playOnAwake)
      .field("looping", &ParticleEffect::looping)
      .field("duration", &ParticleEffect::duration)
      .field("emissionEnabled", &ParticleEffect::emissionEnabled)
      .field("emissionRate", &ParticleEffect::emissionRate)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("speed", &ParticleEffect::speed)
      .field("gravityModifier", &ParticleEffect::gravityModifier)
      .field("coneAngle", &ParticleEffect::coneAngle)
      .field("maxParticles", &ParticleEffect::maxParticles)
      .field("collision", &ParticleEffect::collision)
      .field("collidesWith", &ParticleEffect::collidesWith)
      .field("bounce", &ParticleEffect::bounce)
      .field("lifetimeLoss", &ParticleEffect::lifetimeLoss)
      .field("burst", &ParticleEffect::burst)
      .field("startColor", &ParticleEffect::startColor)
      .field("endColor", &ParticleEffect::endColor)
      .field("startSize", &ParticleEffect::startSize)
      .field("endSize", &ParticleEffect::endSize)
      .field("additive", &ParticleEffect::additive)
      .method("Play", &ParticleEffect::play)
      .method("Stop", &ParticleEffect::stop);
}
