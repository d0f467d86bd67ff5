// Our physics step and ray casts against bare Bullet doing the same work in
// the same run.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

using namespace engine;

// Shared by both physics step benchmarks, so they simulate the same scene for the same 250 steps
// of 0.02 s, which is 5 simulated seconds per iteration.
constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr int kStepsPerRun = 250;

// Body i starts at bodyStart(i); trigger j is a 3 m box at triggerAt(j).
vec3 bodyStart(int i) { return vec3((i % 25) * 1.6f - 20, 1 + (i / 25) * 1.2f, ((i * 7) % 20) * 1.6f - 16); }
// Twenty per row along x and ten rows along z: trigger 21 sits at (-19.8, 1.5, -16). The boxes are
// 3 m wide but only 2.2 m apart, so neighbours in a row overlap by 0.8 m, while rows 4 m apart
// leave a 1 m gap. A centre height of 1.5 puts their undersides on the floor's top at y = 0.
vec3 triggerAt(int j) { return vec3((j % 20) * 2.2f - 22, 1.5f, (j / 20) * 4.0f - 20); }

// BareBullet's constructor builds the same floor, triggers and bodies by hand, so a change to a
// size, a position or the shape rule here has to be repeated there. Sizes here are full extents.
void fillWorld(World& world) {
  SceneObject& floor = world.create("Floor");
  floor.setPosition(vec3(0, -0.5f, 0));
  floor.add<BoxCollider>().size = vec3(100, 1, 100);
  for (int j = 0; j < kTriggers; ++j) {
    SceneObject& t = world.create("Trigger");
    t.setPosition(triggerAt(j));
    auto& c = t.add<BoxCollider>();
    c.size = vec3(3);
    c.isTrigger = true;
  }
  for (int i = 0; i < kBodies; ++i) {
    SceneObject& b = world.create("Body");
    b.setPosition(bodyStart(i));
    if (i % 2)
      b.add<SphereCollider>().radius = 0.5f;
    else
      b.add<BoxCollider>().size = vec3(1);
    b.add<Rigidbody>();
  }
}

// Each iteration starts from a fresh world because the bodies fall and settle: steps continued on
// an old world would measure a pile already at rest. Building and freeing happen with the timer
// paused.
void BM_OurPhysicsStep500Bodies200Triggers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    fillWorld(*world);
    PhysicsWorld& physics = world->system<PhysicsWorld>();
    // Called before the timer resumes, so whatever work it does stays out of the measured steps.
    physics.flush();
    state.ResumeTiming();
    for (int s = 0; s < kStepsPerRun; ++s) physics.physicsStep(*world, 0.02f);
    state.PauseTiming();
    world.reset();
    // The benchmark loop stops the timer itself when it ends, so every pause needs its matching
    // resume, this last one included.
    state.ResumeTiming();
  }
  // A rate is the count divided by the measured time, and kInvert turns it over into seconds per
  // step. Eight iterations make 8 * 250 = 2000 steps, so 4 s of measured time would show as 2 ms.
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStepsPerRun, benchmark::Counter::kIsRate |
                                                                                     benchmark::Counter::kInvert);
}

// The world keeps pointers to the four members above it, so it must be declared after them:
// members are built in this order and destroyed in reverse.
struct BareBullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  // Takes ownership of the shape and hands the same pointer back, so one shape can serve many
  // objects and lives until the whole struct goes.
  btCollisionShape* keep(btCollisionShape* s) {
    shapes.emplace_back(s);
    return s;
  }
  void addStatic(btCollisionShape* shape, btVector3 at, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    // A trigger still takes part in overlap detection, but the solver applies no push to what
    // enters it.
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Static objects collide with everything except other static objects. Without this mask the
    // overlapping triggers and the floor would form pairs among themselves.
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(o));
  }
  BareBullet(bool bodies) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounding boxes of active objects only, not of every object in the
    // world at each step.
    world.setForceUpdateAllAabbs(false);
    // Bullet's boxes take half extents, so (50, 0.5, 50) is the 100 x 1 x 100 floor of fillWorld.
    addStatic(keep(new btBoxShape(btVector3(50, 0.5f, 50))), btVector3(0, -0.5f, 0), false);
    btCollisionShape* trigger = keep(new btBoxShape(btVector3(1.5f, 1.5f, 1.5f)));
    for (int j = 0; j < kTriggers; ++j) {
      vec3 p = triggerAt(j);
      addStatic(trigger, btVector3(p.x, p.y, p.z), true);
    }
    if (!bodies) return;
    btCollisionShape* sphere = keep(new btSphereShape(0.5f));
    btCollisionShape* box = keep(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
    for (int i = 0; i < kBodies; ++i) {
      // The same parity rule as in fillWorld: odd indices are spheres, even ones boxes.
      btCollisionShape* shape = i % 2 ? sphere : box;
      btVector3 inertia;
      // Fills in the inertia for a mass of 1, which must match the mass given to the construction
      // info below.
      shape->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
      auto b = std::make_unique<btRigidBody>(info);
      vec3 p = bodyStart(i);
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // Bullet scales angular velocity by (1 - damping)^dt each step. The value here is about
      // 0.049, and with dt = 0.02 the powers 50 and 0.02 cancel, leaving a factor of 1 - 0.05 *
      // 0.02 = 0.999 per step.
      b->setDamping(0, 1 - std::pow(1 - 0.05f * 0.02f, 50.0f));
      world.addRigidBody(b.get());
      objects.push_back(std::move(b));
    }
  }
  ~BareBullet() {
    // The world holds bare pointers to the objects, so they are taken out before the vector frees
    // them.
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

void BM_BareBulletStep500Bodies200Triggers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bare = std::make_unique<BareBullet>(true);
    state.ResumeTiming();
    // With 0 as the maximum number of substeps, Bullet advances exactly one step of the time
    // passed, with no accumulation or interpolation.
    for (int s = 0; s < kStepsPerRun; ++s) bare->world.stepSimulation(0.02f, 0, 0.02f);
    state.PauseTiming();
    bare.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStepsPerRun, benchmark::Counter::kIsRate |
                                                                                     benchmark::Counter::kInvert);
}

// 1,000 rays per frame across a field of 400 static boxes.
constexpr int kRays = 1000;

// The fixed seed gives both ray benchmarks the same list. Each ray starts at height 30 and points
// down: even the flattest direction, (90, -60, 90), reaches y = 0 after about 70 units, well
// inside the cast length of 200.
std::vector<std::pair<vec3, vec3>> rays() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> u(-90, 90);
  std::vector<std::pair<vec3, vec3>> out;
  for (int i = 0; i < kRays; ++i) out.push_back({vec3(u(random), 30, u(random)), glm::normalize(vec3(u(random), -60, u(random)))});
  return out;
}

// A 20 by 20 grid with 9 units between centres: block 21 is at (-81, 4, -81). Blocks are 6 wide
// and 8 high, so they stand on y = 0 with gaps of 3 between them.
vec3 blockAt(int k) { return vec3((k % 20) * 9.0f - 90, 4, (k / 20) * 9.0f - 90); }

void BM_OurRaycast1000PerFrame(benchmark::State& state) {
  World world;
  SceneObject& floor = world.create("Floor");
  floor.setPosition(vec3(0, -0.5f, 0));
  floor.add<BoxCollider>().size = vec3(200, 1, 200);
  for (int k = 0; k < 400; ++k) {
    SceneObject& b = world.create("Block");
    b.setPosition(blockAt(k));
    b.add<BoxCollider>().size = vec3(6, 8, 6);
  }
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  physics.flush();
  auto list = rays();
  int hits = 0;
  for (auto _ : state)
    for (auto& [o, d] : list) {
      RaycastHit hit;
      hits += physics.raycast(o, d, &hit, 200);
    }
  // Using the sum keeps the compiler from dropping casts whose results nobody reads.
  benchmark::DoNotOptimize(hits);
  state.counters["per_cast"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BareBulletRayTest1000PerFrame(benchmark::State& state) {
  BareBullet bare(false);
  btCollisionShape* block = bare.keep(new btBoxShape(btVector3(3, 4, 3)));
  for (int k = 0; k < 400; ++k) {
    vec3 p = blockAt(k);
    bare.addStatic(block, btVector3(p.x, p.y, p.z), false);
  }
  auto list = rays();
  int hits = 0;
  for (auto _ : state)
    for (auto& [o, d] : list) {
      // Bullet takes an end point instead of a direction and a length. The direction is
      // normalised, so times 200 it matches the reach passed to raycast above.
      const btVector3 from(o.x, o.y, o.z), to = from + btVector3(d.x, d.y, d.z) * 200;
      // The callback remembers the closest hit so far, so each ray needs a new one.
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      bare.world.rayTest(from, to, cb);
      hits += cb.hasHit();
    }
  benchmark::DoNotOptimize(hits);
  state.counters["per_cast"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// A fixed count gives both step benchmarks the same 2000 steps.
BENCHMARK(BM_OurPhysicsStep500Bodies200Triggers)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BareBulletStep500Bodies200Triggers)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_OurRaycast1000PerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletRayTest1000PerFrame)->Unit(benchmark::kMicrosecond);
