/*
 * Turns physics contacts on the player's object into game events. Rings and doors go to the shared
 * base, transformation zones switch the manager's buttons, and a crash runs Blast, which schedules
 * the loss through CallGameOver. Separately, a repeating check measures the distance to the
 * current objective and starts the throttle message. The manager is looked up afresh for each
 * event, and whatever depends on it is skipped while there is none.
 */
#include "game/kelda/kelda_trigger_detector.hpp"

#include <string_view>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace kelda {

using namespace common;

// The timed calls below name CheckDestinationDistance and CallGameOver by string, so renaming
// either means changing the string as well as the entry here.
ENGINE_REGISTER(Kelda_TriggerDetector, engine::Behaviour, "Kelda_TriggerDetector") {
  common::TriggerDetectorBase::describe(type);
  type.field("rb", &Kelda_TriggerDetector::rb)
      .field("blast", &Kelda_TriggerDetector::blast)
      .field("destroyedPlane", &Kelda_TriggerDetector::destroyedPlane)
      .field("playerPos", &Kelda_TriggerDetector::playerPos)
      .field("maxRange", &Kelda_TriggerDetector::maxRange)
      .field("landingProtocolOnce", &Kelda_TriggerDetector::landingProtocolOnce)
      .field("reduceThrottleTxt", &Kelda_TriggerDetector::reduceThrottleTxt)
      .method("CheckDestinationDistance", &Kelda_TriggerDetector::CheckDestinationDistance)
      .method("Blast", &Kelda_TriggerDetector::Blast)
      .method("CallGameOver", &Kelda_TriggerDetector::CallGameOver);
}

namespace {

// The transformation zones, by the tag of their trigger volume.
constexpr std::string_view kRobToGTR = "RobToGTR";
constexpr std::string_view kRobToFord = "RobToFord";
constexpr std::string_view kGTRToRob = "GTRToRob";
constexpr std::string_view kFordToRob = "FordToRob";

Kelda_GameManager* manager() { return Kelda_GameManager::instance; }

}  // namespace

void Kelda_TriggerDetector::onFirstFrame() {
  rb = object().get<engine::Rigidbody>();
  invokeRepeating("CheckDestinationDistance", 5, 3);
}

void Kelda_TriggerDetector::CheckDestinationDistance() {
  Kelda_GameManager* m = manager();
  if (!m || !m->activePlayer || m->gameOver) return;
  // After the last objective the chain's index is past the list.
  const int k = m->objCount;
  // Covers a negative index, an index past the list and an empty slot; in each case there is no
  // objective to measure against.
  if (k < 0 || k >= static_cast<int>(m->objectives.size()) || !m->objectives[static_cast<size_t>(k)]) return;
  playerPos = m->activePlayer->position();
  const engine::vec3 d = m->objectives[static_cast<size_t>(k)]->position() - playerPos;
  // The square root is avoided, so maxRange holds a squared distance: 900 means nearer than 30
  // units, as 29 gives 841 and passes while exactly 30 does not.
  if (glm::dot(d, d) < maxRange && landingProtocolOnce) {
    // Cleared while the message shows. The check repeats every 3 s and the message lasts 6 s, so
    // without this flag a second routine would start and the first would hide the text too early
    // for it.
    landingProtocolOnce = false;
    startRoutine(showReduceThrottle());
  }
}

engine::Routine Kelda_TriggerDetector::showReduceThrottle() {
  setActive(reduceThrottleTxt, true);
  co_await engine::seconds(kMessageTime);
  setActive(reduceThrottleTxt, false);
  landingProtocolOnce = true;
}

void Kelda_TriggerDetector::onCollision(const engine::Collision& collision) {
  // A plane is judged by speed alone and never reaches the tag test: at 45 or below it survives
  // touching even an object tagged Destroy, while above 45 any contact is a crash.
  if (auto* plane = object().get<kits::AeroplaneController>()) {
    if (plane->forwardSpeed() > kCrashSpeed) Blast();
  } else if (collision.object && collision.object->compareTag(launch::tags::Destroy)) {
    Blast();
  }
}

// Leaves the wreck in place: effects are spawned at the current pose, the body turns kinematic so
// that physics no longer moves it, and its sound and children are switched off. The object itself
// stays active, with the loss still pending. Either template may be empty, and the plane wreck
// appears only for a plane.
void Kelda_TriggerDetector::Blast() {
  if (blast)
    if (engine::SceneObject* copy = world().instantiate(blast.root(), object().position(), object().rotation()))
      world().destroy(*copy, kBlastLifetime);
  if (destroyedPlane && isPlane(&object()))
    world().instantiate(destroyedPlane.root(), object().position(), object().rotation());
  if (rb) rb->isKinematic = true;
  enableIf(object().get<engine::AudioSource>(), false);
  for (auto& child : object().children()) child->setActive(false);
  invoke("CallGameOver", kLossDelay);
}

void Kelda_TriggerDetector::CallGameOver() {
  if (Kelda_GameManager* m = manager()) m->GameLoseDelay();
}

void Kelda_TriggerDetector::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& ring = other.object();
  if (!ring.compareTag(launch::tags::Rings)) return;
  // The ring is passed on first, then the manager checks progress, and the ring is removed last.
  // Without a manager it is still passed and removed.
  passRing(ring);
  if (Kelda_GameManager* m = manager()) m->CheckDelayUpdate();
  removeRing(ring);
}

void Kelda_TriggerDetector::onTriggerStay(engine::Collider& other) {
  engine::SceneObject& zone = other.object();
  // Doors are handled before the manager is looked up, so they work without one.
  if (zone.compareTag(launch::tags::Door)) doorStay(zone);
  Kelda_GameManager* m = manager();
  if (!m) return;
  // The form decides which buttons may appear: robot zones answer only to an object with a player
  // controller, and the two zones that lead back to the robot only to a car.
  const bool robot = playerControllerOf(&object()) != nullptr;
  const bool car = isCar(&object());
  if (zone.compareTag(kRobToGTR)) {
    if (robot) setActive(m->robToGTRBtn, true);
  } else if (zone.compareTag(kRobToFord)) {
    if (robot) setActive(m->robToFordBtn, true);
  } else if (zone.compareTag(kGTRToRob)) {
    if (car) setActive(m->gtrToRobBtn, true);
  } else if (zone.compareTag(kFordToRob)) {
    if (car) setActive(m->fordToRobBtn, true);
  }
}

void Kelda_TriggerDetector::onTriggerExit(engine::Collider& other) {
  engine::SceneObject& zone = other.object();
  if (zone.compareTag(launch::tags::Door)) doorExit(zone);
  Kelda_GameManager* m = manager();
  if (!m) return;
  // Hiding does not test the form, unlike showing, so the button goes away whatever form leaves
  // the zone.
  if (zone.compareTag(kRobToGTR))
    setActive(m->robToGTRBtn, false);
  else if (zone.compareTag(kRobToFord))
    setActive(m->robToFordBtn, false);
  else if (zone.compareTag(kGTRToRob))
    setActive(m->gtrToRobBtn, false);
  else if (zone.compareTag(kFordToRob))
    setActive(m->fordToRobBtn, false);
}

}  // namespace kelda
