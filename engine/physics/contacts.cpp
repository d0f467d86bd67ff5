// Trigger and collision events: found from Bullet's contact manifolds after a
// step, compared with the previous step's pairs, then delivered.

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/impl.hpp"

namespace engine::physics_detail {

namespace {
// A contact point counts as touching up to this separation (metres).
constexpr float kTouching = 1e-3f;

// The order of the values is used twice: events are sorted by it, exits first, and it indexes the
// hooks and names tables in the delivery loop. Change all of them together.
enum class TriggerPhase { exit, enter, stay };

// order is the pair's key. The colliders are held by Ref because a callback may remove them before
// their event's turn.
struct TriggerEvent {
  TriggerPhase phase;
  uint64_t order;
  Ref<Collider> a, b;
};

// forA is what a's side is told, so it describes b; forB is the reverse.
struct CollisionEvent {
  uint64_t order;
  Ref<Collider> a, b;
  Collision forA, forB;
};

// inWorld may flush pending colliders, so this is more than a plain read.
bool live(const Ref<Collider>& c) { return c && c->inWorld(); }

// Behaviours that listen for `hook` on `o` (and on `also`, when it differs).
void listeners(SceneObject& o, SceneObject* also, Hook hook, std::vector<Ref<Behaviour>>& out) {
  // The targets are gathered before any of them is called, so a callback that changes the
  // component list does not disturb this walk.
  out.clear();
  auto add = [&](SceneObject& x) {
    for (auto& comp : x.components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && b->hasHook(hook) && b->isActiveAndEnabled())
        out.emplace_back(b);
  };
  add(o);
  // A collider on the same object as its rigid body would otherwise have its listeners called
  // twice.
  if (also && also != &o) add(*also);
}

template <class F>
void call(Behaviour& b, const char* what, F&& f) {
  // A failing behaviour is logged and the remaining events still go out. Only exceptions derived
  // from std::exception are caught.
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string(what) + " on '" + (b.attached() ? b.object().path() : std::string("?")) +
               "' failed: " + e.what());
  }
}

// Velocity at a point as it was before the step resolved the contact.
vec3 velocityAt(const btCollisionObject* o, const btVector3& point) {
  // Anything that is not a body counts as still. For a body the spin adds to the velocity: 2 rad/s
  // about y with an arm of 1 m along x gives (0, 0, -2) m/s.
  if (o->getUserIndex() != kBodyObject) return vec3(0);
  auto* b = static_cast<const BodyRec*>(o->getUserPointer());
  const btVector3 arm = point - b->body->getCenterOfMassPosition();
  return toVec(b->velocityBefore + b->spinBefore.cross(arm));
}

// b comes first only when it is a trigger and a is not; with two triggers a does.
void traceTrigger(const char* event, const Collider& a, const Collider& b) {
  if (!trace::enabled()) return;
  // A pair is unordered; the trace names the trigger volume first.
  const Collider& trigger = a.isTrigger || !b.isTrigger ? a : b;
  const Collider& other = &trigger == &a ? b : a;
  trace::emit(event, {{"trigger", trigger.object().path()}, {"other", other.object().path()}});
}
}  // namespace

// child is the shape index Bullet stores in the contact point. It picks from solids directly, so
// solids must keep the order of the compound's children. An index out of range falls back to the
// first solid.
ColliderRec* Impl::colliderOf(const btCollisionObject* o, int child) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRec*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyRec*>(o->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (b->compound && child >= 0 && child < static_cast<int>(b->solids.size())) return b->solids[child];
  return b->solids[0];
}

// Works in two halves: first all events are gathered from the manifolds and the pair maps brought
// up to date, then they are sorted and delivered. No behaviour is called in the first half, so
// callbacks cannot change the manifolds or maps while they are being walked.
void Impl::collectAndDeliver() {
  // The new number stamps each pair seen now; a pair left with an older stamp has ended.
  ++step;
  std::vector<TriggerEvent> triggers;
  std::vector<CollisionEvent> collisions;
  std::unordered_map<uint64_t, size_t> fresh;  // new solid pair -> its event

  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold for shapes that are merely near each other, with no points in it.
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& cp = m->getContactPoint(p);
      // A point the solver pushed on counts even while still a little apart.
      if (cp.getDistance() > kTouching && cp.getAppliedImpulse() <= 0) continue;
      ColliderRec* c0 = colliderOf(o0, cp.m_index0);
      ColliderRec* c1 = colliderOf(o1, cp.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // One trigger is enough to make the pair a trigger pair, which never reaches the collision
      // code below.
      if (c0->trigger || c1->trigger) {
        const uint64_t key = pairKey(c0->id, c1->id);
        // A new pair is stored with the current step already in seen, so its further points match
        // neither branch: four contact points still give one enter.
        auto [it, inserted] = triggerPairs.try_emplace(key, TriggerPair{c0, c1, step});
        if (inserted) {
          // Each collider counts the trigger pairs it is in; the exit loop below takes the count
          // back.
          c0->pairs++;
          c1->pairs++;
          triggers.push_back({TriggerPhase::enter, key, Ref<Collider>(c0->collider), Ref<Collider>(c1->collider)});
        } else if (it->second.seen != step) {
          it->second.seen = step;
          // The stored records are used, so a and b keep the sides they had on enter even if
          // Bullet now lists them the other way round.
          triggers.push_back({TriggerPhase::stay, key, Ref<Collider>(it->second.a->collider),
                              Ref<Collider>(it->second.b->collider)});
        }
        continue;
      }
      // Solid pairs are keyed by entity, not by collider: contacts between the same two entities
      // share one event.
      const uint32_t e0 = entityOf(*c0), e1 = entityOf(*c1);
      const uint64_t key = pairKey(e0, e1);
      auto [it, inserted] = solidPairs.try_emplace(key, SolidPair{e0, e1, step});
      // Needed for old pairs too, or the clean-up below would drop them and the next step would
      // report them as new.
      it->second.seen = step;
      // A pair from an earlier step reports nothing more; further points of a pair that is new in
      // this step go on to join its event.
      if (!inserted && !fresh.count(key)) continue;
      if (inserted) {
        fresh[key] = collisions.size();
        CollisionEvent ev{key, Ref<Collider>(c0->collider), Ref<Collider>(c1->collider), {}, {}};
        ev.forA.object = &c1->collider->bodyObject();
        ev.forA.collider = c1->collider;
        ev.forA.rigidbody = c1->body ? c1->body->rb : nullptr;
        ev.forB.object = &c0->collider->bodyObject();
        ev.forB.collider = c0->collider;
        ev.forB.rigidbody = c0->body ? c0->body->rb : nullptr;
        const btVector3 at = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
        // A body falling at 5 m/s onto static ground as o0 gives forA (0, -5, 0) and forB (0, 5,
        // 0).
        ev.forA.relativeVelocity = velocityAt(o0, at) - velocityAt(o1, at);
        ev.forB.relativeVelocity = -ev.forA.relativeVelocity;
        collisions.push_back(std::move(ev));
      }
      // Found by index because collisions may move its elements when it grows.
      CollisionEvent& ev = collisions[fresh[key]];
      const vec3 point = toVec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
      const vec3 normal = toVec(cp.m_normalWorldOnB);
      // Bullet's normal points from its second object towards the first, which is the direction
      // ContactPoint wants for A; B gets it reversed.
      ev.forA.contacts.push_back({point, normal, cp.getDistance(), c0->collider, c1->collider});
      ev.forB.contacts.push_back({point, -normal, cp.getDistance(), c1->collider, c0->collider});
      // Summed over the points: 3 Ns along an upward normal adds (0, 3, 0) for A and (0, -3, 0)
      // for B.
      ev.forA.impulse += normal * cp.getAppliedImpulse();
      ev.forB.impulse -= normal * cp.getAppliedImpulse();
    }
  }

  // Pairs not seen this step have ended.
  for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
    if (it->second.seen == step) {
      ++it;
      continue;
    }
    // The stored records are read here, so the pairs of a removed collider must have left the map
    // before this runs.
    triggers.push_back({TriggerPhase::exit, it->first, Ref<Collider>(it->second.a->collider),
                        Ref<Collider>(it->second.b->collider)});
    it->second.a->pairs--;
    it->second.b->pairs--;
    it = triggerPairs.erase(it);
  }
  // Solid pairs end without an event; if they touch again later they count as new.
  std::erase_if(solidPairs, [&](const auto& kv) { return kv.second.seen != step; });

  // A pair has at most one trigger event per step, so phase and key settle the order completely,
  // whatever order Bullet listed the manifolds in.
  std::sort(triggers.begin(), triggers.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
    return x.phase != y.phase ? x.phase < y.phase : x.order < y.order;
  });
  std::sort(collisions.begin(), collisions.end(),
            [](const CollisionEvent& x, const CollisionEvent& y) { return x.order < y.order; });

  // Delivery. Anything may be removed by a callback, so every event is checked
  // again before each call.
  std::vector<Ref<Behaviour>> targets;
  for (TriggerEvent& ev : triggers) {
    static constexpr Hook hooks[] = {kHookTriggerExit, kHookTriggerEnter, kHookTriggerStay};
    static constexpr const char* names[] = {"onTriggerExit", "onTriggerEnter", "onTriggerStay"};
    const Hook hook = hooks[static_cast<int>(ev.phase)];
    if (!live(ev.a) || !live(ev.b)) continue;
    // Stays are not traced, as they would repeat every step.
    if (ev.phase == TriggerPhase::enter) traceTrigger("triggerEnter", *ev.a, *ev.b);
    if (ev.phase == TriggerPhase::exit) traceTrigger("triggerExit", *ev.a, *ev.b);
    for (int side = 0; side < 2; ++side) {
      Ref<Collider>& self = side == 0 ? ev.a : ev.b;
      Ref<Collider>& other = side == 0 ? ev.b : ev.a;
      if (!live(self) || !live(other)) break;
      // Looked up for each side in turn, since the calls for the first side may have changed the
      // body.
      Rigidbody* rb = self->attachedRigidbody();
      listeners(self->object(), rb ? &rb->object() : nullptr, hook, targets);
      for (auto& t : targets) {
        // A lost collider ends the event for everyone, while a removed or disabled behaviour only
        // misses its own call.
        if (!live(self) || !live(other)) break;
        if (!t || !t->isActiveAndEnabled()) continue;
        Collider& o = *other;
        call(*t, names[static_cast<int>(ev.phase)], [&] {
          switch (ev.phase) {
            case TriggerPhase::exit: t->onTriggerExit(o); break;
            case TriggerPhase::enter: t->onTriggerEnter(o); break;
            case TriggerPhase::stay: t->onTriggerStay(o); break;
          }
        });
      }
    }
  }
  for (CollisionEvent& ev : collisions) {
    if (!live(ev.a) || !live(ev.b)) continue;
    if (trace::enabled())
      trace::emit("collision", {{"object", ev.forB.object->path()}, {"other", ev.forA.object->path()},
                                {"contacts", ev.forA.contacts.size()}});
    for (int side = 0; side < 2; ++side) {
      Ref<Collider>& self = side == 0 ? ev.a : ev.b;
      Collision& data = side == 0 ? ev.forA : ev.forB;
      if (!live(ev.a) || !live(ev.b)) break;
      // Only the body object hears of collisions: for a wheel collider on a car that is the car,
      // whereas triggers also reach the collider's own object.
      listeners(self->bodyObject(), nullptr, kHookCollision, targets);
      for (auto& t : targets) {
        if (!t || !t->isActiveAndEnabled()) continue;
        if (!live(ev.a) || !live(ev.b)) break;
        call(*t, "onCollision", [&] { t->onCollision(data); });
      }
    }
  }
}

}  // namespace engine::physics_detail
