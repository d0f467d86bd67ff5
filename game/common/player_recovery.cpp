#include "game/common/player_recovery.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "kits/common/active_player.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace common {

ENGINE_REGISTER(PlayerRecovery, engine::Behaviour, "PlayerRecovery") {
  type.field("strandedSeconds", &PlayerRecovery::strandedSeconds)
      .field("waterLevel", &PlayerRecovery::waterLevel)
      .field("worldFloor", &PlayerRecovery::worldFloor)
      .field("uprightCosine", &PlayerRecovery::uprightCosine)
      .field("healthCost", &PlayerRecovery::healthCost)
      .field("sampleSeconds", &PlayerRecovery::sampleSeconds)
      .field("rewindSeconds", &PlayerRecovery::rewindSeconds)
      .field("fadeSeconds", &PlayerRecovery::fadeSeconds)
      .field("fader", &PlayerRecovery::fader);
}

namespace {

constexpr size_t kMaxPoses = 32;
constexpr float kLift = 0.5f;  // set down a little above where it stood
constexpr float kStandingSpeed = 1;  // m/s under which a plane stands still
constexpr float kStuckThrottle = 0.3f;  // a plane standing still with more throttle than this is held fast

void stop(engine::SceneObject& p) {
  if (auto* body = p.get<engine::Rigidbody>()) {
    body->setVelocity(engine::vec3(0));
    body->setAngularVelocity(engine::vec3(0));
  }
  if (auto* plane = p.get<kits::AeroplaneController>()) {
    plane->move(0, 0, 0, 0, false);
    plane->throttle = 0;
  }
}

}  // namespace

engine::SceneObject* PlayerRecovery::player() {
  if (MissionManager* mission = MissionManager::current()) return mission->activePlayer.get();
  // Without a mission the player is looked up (a walk over the scene) only now and then.
  const double now = world().time.time;
  if (now - lastLookup_ < sampleSeconds) return tracked_.get();
  lastLookup_ = now;
  return kits::findActivePlayer(world());
}

bool PlayerRecovery::isSafe(const engine::SceneObject& p) const {
  const engine::vec3 at = p.position();
  if (p.up().y < uprightCosine || at.y < waterLevel || at.y < worldFloor) return false;
  // A plane that does not move with its throttle well open is held fast (against a wall,
  // in a street it came down in, on a wing tip): it cannot back out by itself. A plane
  // in the air is never still.
  const auto* plane = p.get<kits::AeroplaneController>();
  const auto* body = plane ? plane->rigidbody.get() : nullptr;
  return !(body && plane->throttle > kStuckThrottle && glm::length(body->velocity()) < kStandingSpeed);
}

void PlayerRecovery::keepPose(const engine::SceneObject& p, double now) {
  if (now - lastSample_ < sampleSeconds) return;
  lastSample_ = now;
  const Pose pose{now, p.position(), p.eulerAngles().y};
  poses_.push_back(pose);
  if (poses_.size() > kMaxPoses) poses_.pop_front();
  const auto* plane = p.get<kits::AeroplaneController>();
  if (!standing_ && plane && plane->grounded() && plane->forwardSpeed() < kStandingSpeed) standing_ = pose;
}

PlayerRecovery::Pose PlayerRecovery::putBackPose() const {
  if (standing_) return *standing_;
  // The newest pose old enough to be clear of whatever stranded the player.
  Pose pose = poses_.front();
  for (const Pose& kept : poses_)
    if (kept.time <= strandedSince_ - rewindSeconds) pose = kept;
  return pose;
}

void PlayerRecovery::onFrame() {
  if (recovering_) return;
  engine::SceneObject* p = player();
  if (p != tracked_.get()) {  // a new vehicle or form: its old poses mean nothing
    tracked_ = p;
    poses_.clear();
    standing_.reset();
    strandedSince_ = -1;
    lastSample_ = -1e9;
  }
  if (!p || !p->activeInHierarchy()) return;
  const double now = world().time.time;
  if (isSafe(*p)) {
    strandedSince_ = -1;
    keepPose(*p, now);
    return;
  }
  if (strandedSince_ < 0) strandedSince_ = now;
  if (now - strandedSince_ < strandedSeconds || poses_.empty()) return;

  recovering_ = true;
  startRoutine(recover(p, putBackPose()));
}

engine::Routine PlayerRecovery::recover(engine::Ref<engine::SceneObject> p, Pose pose) {
  if (fader) {
    fader->fadeIn(fadeSeconds);
    co_await engine::realSeconds(fadeSeconds);
  }
  if (p) {
    engine::log::info("PlayerRecovery: " + p->name + " was stranded; set back on its way");
    stop(*p);
    p->setPositionAndRotation(pose.position + engine::vec3(0, kLift, 0), engine::fromEuler({0, pose.yaw, 0}));
    stop(*p);
    if (MissionManager* mission = MissionManager::current()) mission->ReducePlayerHealth(healthCost);
  }
  if (fader) fader->fadeOut(fadeSeconds * 2);
  poses_.clear();
  lastSample_ = -1e9;
  strandedSince_ = -1;
  recovering_ = false;
}

}  // namespace common
