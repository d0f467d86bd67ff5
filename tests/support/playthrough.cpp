/*
 * Plays a level frame by frame until it is won, lost or out of time, by writing virtual axes and
 * tapping buttons. run() repeats step(), which works the menu while no level runs, otherwise
 * closes boxes and drives, and then advances the world by one frame. Driving asks the caller's
 * pilot first, then the level's own skill, and last the built-in steering towards
 * objectiveTarget(). Buttons to hold are gathered in wanted_ during the frame and sent together
 * just before the world moves. The free functions at the end supply the taps, swipes and
 * horizontal angles that the steering here and the separate pilots build on.
 */
#include "tests/support/playthrough.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tappable.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/pointer.hpp"
#include "engine/input/swipe_area.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "tests/support/pilots.hpp"
#include "tests/support/trace_reading.hpp"

namespace playtest {

namespace {

constexpr double kReadingTime = 0.6;  // seconds a box stays up before the autopilot closes it

// Active trigger volumes inside `o` (its own and its children's).
// Where to go for each active trigger of `o`: under the middle of its volume, at its object's
// height (a loading spot's volume lies on the ground behind the deck its object stands on).
std::vector<engine::vec3> triggersIn(engine::SceneObject* o) {
  std::vector<engine::vec3> out;
  // A missing or hidden objective gives an empty list, so the caller need not check first.
  if (!o || !o->activeInHierarchy()) return out;
  for (auto* c : o->getAllInChildren<engine::Collider>())
    if (c->isTrigger && c->object().activeInHierarchy()) {
      engine::vec3 at = c->object().transformPoint(c->center);
      at.y = c->object().position().y;
      out.push_back(at);
    }
  return out;
}

}  // namespace

// GoogleTest picks this up by name, so a failed comparison prints the word instead of a raw value.
void PrintTo(Outcome o, std::ostream* os) {
  *os << (o == Outcome::won ? "won" : o == Outcome::lost ? "lost" : "none");
}

// The first controller found decides, so the order of the checks matters for an object that
// carries more than one.
Vehicle vehicleOf(const engine::SceneObject& o) {
  if (o.get<kits::ThirdPersonUserControl>()) return Vehicle::robot;
  if (o.get<kits::CarController>()) return Vehicle::car;
  if (o.get<kits::BikeController>()) return Vehicle::bike;
  if (o.get<kits::AeroplaneController>()) return Vehicle::plane;
  return Vehicle::none;
}

// The order matters: the store is installed before the level's preset and the world exist, so both
// find this run's preferences and not the user's. The prefs in the options are written after
// preset() and win over a value it stored under the same key.
Playthrough::Playthrough(std::unique_ptr<Level> level, PlaythroughOptions options)
    : level_(std::move(level)), options_(std::move(options)) {
  engine::Content::get().setRoot(std::filesystem::path(VONT_SOURCE_DIR) / "content");
  store_ = std::make_unique<engine::PreferenceStore>(dir_.path() / "prefs.json");
  engine::PreferenceStore::install(store_.get());
  level_->preset(options_);
  for (auto& [key, value] : options_.prefs) store_->setInt(key, value);
  engine::VirtualInput::get().clear();

  world_ = std::make_unique<engine::World>();
  world_->system<engine::AudioSystem>();
  world_->system<engine::InputSystem>();
  auto& scenes = world_->system<engine::SceneManager>();
  world_->system<engine::UiSystem>();
  scenes.readBuildList("scenes.json");
  loaded_ = level_->load(*world_, options_);
}

// The world goes first, while the preference store is still installed for anything that uses it
// during teardown. The store is uninstalled before the member that owns it is destroyed, so the
// global pointer never dangles.
Playthrough::~Playthrough() {
  world_.reset();
  level_->unload();
  engine::VirtualInput::get().clear();
  engine::PreferenceStore::install(nullptr);
}

// Unscaled time keeps the limit and the waits running even when the game sets its time scale to
// zero.
double Playthrough::now() const { return world_->time.unscaledTime; }

// A level that failed to load skips the loop and returns the default outcome. The limit covers the
// whole run, including the levels reached by the next-level button.
PlaythroughResult Playthrough::run() {
  PlaythroughResult result;
  engine::log::Capture log;
  // Negative while the current level has no outcome; otherwise the time at which the extra second
  // after it ends.
  double endAt = -1;
  int nextLeft = options_.nextLevels;
  bool leavingNext = false;
  engine::Ref<engine::Component> leaving;  // the level left by NEXT LEVEL
  while (loaded_ && now() < options_.limit) {
    step();
    if (leavingNext) {
      // The level being left still reports its old win, which would be counted twice. Outcomes are
      // ignored until another level is running.
      if (!level_->running() || level_->running() == leaving) continue;
      leavingNext = false;
    }
    const Outcome o = outcome();
    if (o == Outcome::none) continue;
    if (endAt < 0) {
      // With several levels, outcome and seconds hold the latest result, while outcomes keeps one
      // entry per level. An outcome first seen at 80 s lets the world run on until 81 s.
      result.outcome = o;
      result.outcomes.push_back(o);
      result.seconds = now();
      endAt = now() + 1.0;
    }
    if (now() < endAt) continue;
    // A loss, no levels left to play or a button that can't be tapped ends the run here.
    if (o == Outcome::won && nextLeft > 0 && tapButtonIn(level_->nextLevelButton())) {
      --nextLeft;
      leaving = level_->running();
      leavingNext = true;
      endAt = -1;
      continue;
    }
    break;
  }
  result.analytics = testing_support::analyticsTexts(trace_);
  for (auto& line : log.lines())
    if (line.level == engine::log::Level::error) result.errors.push_back(line.text);
  result.reward = level_->reward();
  result.unlocked = level_->unlocked();
  if (level_->running()) result.objectivesDone = level_->objectivesDone();
  return result;
}

// Axes are zeroed first, so whatever is not written again this frame lets go. Buttons come after
// driving because only then is wanted_ complete. Once there is an outcome nothing drives, so the
// controls stay neutral. With drive off, menus and boxes are still handled but axes and buttons
// are left to the caller.
void Playthrough::step() {
  if (options_.drive) neutral();
  if (!level_->running()) {
    level_->useMenu(*this);
  } else if (outcome() == Outcome::none) {
    closeBoxes();
    if (options_.drive) {
      tapTransform();
      drive();
    }
  }
  if (options_.drive) applyButtons();
  world_->frame(options_.dt);
}

void Playthrough::neutral() {
  auto& in = engine::VirtualInput::get();
  in.setAxis("Horizontal", 0);
  in.setAxis("Vertical", 0);
  in.setAxis("Throttle", 0);
  in.setAxis("Yaw", 0);
  wanted_.clear();
}

// Only changes are sent: a button wanted for many frames in a row is one press and one long hold.
// Names in wanted_ other than these three have no effect.
void Playthrough::applyButtons() {
  auto& in = engine::VirtualInput::get();
  for (const char* b : {"Handbrake", "FireBullets", "FireMissile"}) {
    const bool want = wanted_.count(b) > 0;
    if (want && !in.held(b))
      in.press(b);
    else if (!want && in.held(b))
      in.release(b);
  }
}

void Playthrough::closeBoxes() {
  for (engine::SceneObject* box : level_->boxes()) {
    if (!box || !box->activeInHierarchy()) continue;
    // The clock starts when a box is first seen: one seen at 10.0 s is tapped from 10.6 s on. If
    // the tap is refused the clock keeps its start, so the next frame tries again.
    if (boxShownAt_ < 0) boxShownAt_ = now();
    if (now() - boxShownAt_ >= kReadingTime && tapButtonIn(box)) boxShownAt_ = -1;
    return;
  }
}

// Stops at the first button that accepts the tap, so at most one change is asked for per frame.
void Playthrough::tapTransform() {
  for (auto* b : level_->transformButtons())
    if (tapButtonIn(b)) return;
}

// Picks the point to steer for: the given route, then the nearest trigger, then the objective or
// its nearest active child. finalStop tells the wheeled driver to halt there; it stays false for
// route points and children, which are only headed for.
std::optional<engine::vec3> Playthrough::objectiveTarget(bool& finalStop) {
  finalStop = false;
  engine::SceneObject* objective = level_->objective();
  if (!objective || !objective->activeInHierarchy()) return std::nullopt;
  engine::SceneObject* p = level_->player();
  if (!p) return std::nullopt;

  // A route given for this objective comes first.
  const int done = level_->objectivesDone();
  // Each objective has its own route, so the index starts over when the count of finished
  // objectives changes.
  if (routeObjective_ != done) {
    routeObjective_ = done;
    routeIndex_ = 0;
  }
  const size_t k = static_cast<size_t>(done);
  if (k < options_.route.size()) {
    // Points within 8 m, height ignored, are ticked off, several in one frame if they lie close.
    // The index only moves forward, so drifting away from a passed point does not bring it back.
    auto& points = options_.route[k];
    while (routeIndex_ < points.size() && flatDistance(p->position(), points[routeIndex_]) < 8) ++routeIndex_;
    if (routeIndex_ < points.size()) return points[routeIndex_];
  }

  // The nearest active trigger of the objective (a spot, a zone, the next ring), else the objective itself.
  std::optional<engine::vec3> best;
  float bestDistance = 1e9f;
  for (const engine::vec3& t : triggersIn(objective)) {
    const float d = glm::distance(p->position(), t);
    if (d < bestDistance) {
      bestDistance = d;
      best = t;
    }
  }
  finalStop = true;
  if (best) return best;
  // No trigger: head for the nearest active sub-objective (an enemy, a target); while
  // the next one is still to show (a second after the last reported), hold course.
  if (objective->childCount() > 0) withChildren_.insert(objective);
  // withChildren_ tells an objective that never had children, which is itself the goal, from one
  // whose children have all gone. The latter gives no target, so the axes keep the zeros from
  // neutral().
  if (objective->childCount() == 0) {
    if (withChildren_.count(objective)) return std::nullopt;  // its last ring or target just went
    return objective->position();
  }
  finalStop = false;
  for (size_t i = 0; i < objective->childCount(); ++i) {
    engine::SceneObject* c = objective->child(i);
    if (!c->activeInHierarchy()) continue;
    const float d = glm::distance(p->position(), c->position());
    if (d < bestDistance) {
      bestDistance = d;
      best = c->position();
    }
  }
  return best;
}

// A pilot or skill that returns true owns the frame. On false the next one takes over, which is
// how a pilot can hand the last stretch to the built-in steering.
void Playthrough::drive() {
  if (level_->over()) return;
  engine::SceneObject* p = level_->player();
  if (!p || !p->activeInHierarchy()) return;
  if (options_.pilot && options_.pilot(*this, wanted_)) return;
  if (options_.shoot && level_->skill(*this, wanted_)) return;
  bool finalStop = false;
  auto target = objectiveTarget(finalStop);
  if (!target) return;
  switch (vehicleOf(*p)) {
    case Vehicle::robot: walkToward(*p, *target); break;
    case Vehicle::car:
    case Vehicle::bike: {
      // via() may return a point on the way. Only when it returns the target itself, to within a
      // centimetre, may the vehicle stop, or it would pull the handbrake halfway.
      const engine::vec3 next = level_->via(p->position(), *target);
      driveWheeled(*p, next, 45, finalStop && glm::distance(next, *target) < 0.01f);
      break;
    }
    case Vehicle::plane: flyPlane(*p, *target); break;
    case Vehicle::none: break;
  }
}

void Playthrough::driveWheeled(engine::SceneObject& p, engine::vec3 target, float topKmh, bool finalStop) {
  auto& in = engine::VirtualInput::get();
  const auto* car = p.get<kits::CarController>();
  const auto* bike = p.get<kits::BikeController>();
  const float kmh = car ? car->speed() : bike ? bike->speed() : 0;
  const float distance = flatDistance(p.position(), target);
  // Positive when the target lies to the right, matching a positive "Horizontal".
  const float error = turnTo(headingOf(p.forward()), headingOf(target - p.position()));

  // Stuck against something: back off for a second with the wheels the other way.
  if (now() < reverseUntil_) {
    in.setAxis("Vertical", -1);
    in.setAxis("Horizontal", error > 0 ? -1.0f : 1.0f);
    return;
  }
  if (std::abs(kmh) < 1.5f && distance > 4) {
    // The limit is turned from seconds into frames: with dt at 1/60 that is about 150 slow frames
    // in a row. One faster frame, or being within 4 m of the target, starts the count again.
    if (++stuckFrames_ > static_cast<int>(2.5f / options_.dt)) {
      stuckFrames_ = 0;
      reverseUntil_ = now() + 1.2;
      return;
    }
  } else {
    stuckFrames_ = 0;
  }

  if (finalStop && distance < 2.0f) {  // on the spot: stand still
    if (kmh > 1.5f) in.setAxis("Vertical", -1);
    wanted_.insert("Handbrake");
    return;
  }
  // Speed falls with distance: 10 m from a final stop allows 22 km/h, from a passing point 36.
  // Beyond 13 m a passing point no longer limits a top speed of 45.
  float wanted = std::min(topKmh, 6 + distance * (finalStop ? 1.6f : 3.0f));
  if (std::abs(error) > 35) wanted = std::min(wanted, 18.0f);
  if (std::abs(error) > 100 && distance < 12) {  // just past it: back up to it
    in.setAxis("Vertical", kmh > -8 ? -1.0f : 0.0f);
    // The sign is flipped because in reverse, wheels turned left swing the nose right.
    in.setAxis("Horizontal", std::clamp(-error / 30.0f, -1.0f, 1.0f));
    return;
  }
  in.setAxis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
  // Between 2 below and 6 above the wanted speed the axis stays at zero. At a wanted 36 km/h it
  // accelerates below 34 and brakes above 42, which avoids flickering between the two.
  if (kmh < wanted - 2)
    in.setAxis("Vertical", 1);
  else if (kmh > wanted + 6)
    in.setAxis("Vertical", -1);
}

// Three phases: the run along the runway, a straight climb to 20 m, then steering for the target.
// An object without a plane controller stays in the first, so the later code can use the pointer
// unchecked.
void Playthrough::flyPlane(engine::SceneObject& p, engine::vec3 target) {
  auto& in = engine::VirtualInput::get();
  const auto* plane = p.get<kits::AeroplaneController>();
  const engine::vec3 at = p.position();
  const float error = turnTo(headingOf(p.forward()), headingOf(target - at));
  const bool flying = plane && !plane->grounded();
  in.setAxis("Throttle", 1);
  if (flying) {  // a slow cruise keeps the turns tight enough for the city
    const float v = plane->forwardSpeed();
    in.setAxis("Throttle", v > 50 ? -1.0f : v < 44 ? 1.0f : 0.0f);
  }
  if (!flying) {
    // The take-off run: straight along the heading it started with (the runway),
    // the nose lifted once fast enough.
    if (!runwayHeading_) runwayHeading_ = headingOf(p.forward());
    in.setAxis("Yaw", std::clamp(turnTo(headingOf(p.forward()), *runwayHeading_) / 10.0f, -1.0f, 1.0f));
    in.setAxis("Vertical", plane && plane->forwardSpeed() > 30 ? -1.0f : 0.0f);
    return;
  }
  if (plane->altitude() < 20) {  // just off the ground: wings level, climb out
    in.setAxis("Horizontal", 0);
    in.setAxis("Vertical", playtest::stickForClimb(p, 8));
    return;
  }
  // Forgotten only above 20 m, so a bounce during take-off keeps the same runway line, while a
  // later take-off records a new one.
  runwayHeading_.reset();
  // Climb or sink toward the target's height at a rate that eases off near it;
  // far from the target keep clear of the roofs.
  float wantedRate = std::clamp((target.y - at.y) * 0.4f, -8.0f, 8.0f);
  // More than 80 m out and below 30 m the plane climbs at 4 m/s or more, even if the target is
  // lower.
  if (flatDistance(at, target) > 80 && plane->altitude() < 30) wantedRate = std::max(wantedRate, 4.0f);
  // The floor of 10 keeps the division below sound at very low speed.
  const float speed = std::max(10.0f, plane->forwardSpeed());
  // The climb rate becomes an angle through the airspeed: a target 10 m higher asks for 4 m/s,
  // which at 50 m/s is about 4.6 degrees.
  in.setAxis("Vertical", playtest::stickForClimb(p, glm::degrees(std::asin(std::clamp(wantedRate / speed, -1.0f, 1.0f)))));
  // Bank toward the target, never steeper than 35 degrees (positive: right wing down).
  in.setAxis("Horizontal", playtest::stickForBank(p, std::clamp(error * 1.5f, -35.0f, 35.0f)));
  in.setAxis("Yaw", std::clamp(error / 8.0f, -0.6f, 0.6f));
}

// ---------------------------------------------------------------- hands

bool tapButtonIn(engine::SceneObject* o) {
  // Null and hidden objects return false, so lookup results can be passed straight in. Otherwise
  // the first button to accept the tap ends the search.
  if (!o || !o->activeInHierarchy()) return false;
  for (auto* b : o->getAllInChildren<engine::Button>())
    if (b->tap()) return true;
  return false;
}

// Taps only a button on the named object itself; unlike tapButtonIn(), it does not look among the
// children.
bool tapPath(engine::World& world, std::string_view path) {
  engine::SceneObject* o = world.find(path);
  auto* b = o && o->activeInHierarchy() ? o->get<engine::Button>() : nullptr;
  return b && b->tap();
}

namespace {

// The result has length 1, or 0 when the vector is almost vertical. Callers test for a length
// below 0.5 to spot the missing direction.
engine::vec3 flat(engine::vec3 v) {
  v.y = 0;
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : engine::vec3(0);
}

}  // namespace

// Splits the direction into the camera's right and forward parts. With the camera facing +x, its
// right is -z, so walking towards +z gives (-1, 0), full left. A camera looking straight down
// falls back to the world's forward.
engine::vec2 joystickFor(engine::vec3 direction, engine::vec3 cameraForward) {
  const engine::vec3 d = flat(direction);
  engine::vec3 f = flat(cameraForward);
  if (glm::length(f) < 0.5f) f = engine::kForward;
  const engine::vec3 r(f.z, 0, -f.x);
  return {glm::dot(d, r), glm::dot(d, f)};
}

engine::vec3 cameraForward(const engine::SceneObject& walker) {
  if (auto* tpu = walker.get<kits::ThirdPersonUserControl>(); tpu && tpu->cameraRig) return tpu->cameraRig->forward();
  return engine::kForward;
}

void walkToward(const engine::SceneObject& walker, engine::vec3 target) {
  engine::vec3 d = target - walker.position();
  d.y = 0;
  // Within 0.4 m nothing is written, because the direction would flip from frame to frame. Further
  // out the stick is always at full tilt.
  if (glm::length(d) < 0.4f) return;
  const engine::vec2 stick = joystickFor(d, cameraForward(walker));
  auto& in = engine::VirtualInput::get();
  in.setAxis("Horizontal", stick.x);
  in.setAxis("Vertical", stick.y);
}

void Swiper::swipe(engine::World& world, engine::SceneObject* area, float dx) {
  auto* control = area ? area->get<engine::SwipeArea>() : nullptr;
  if (!control || !area->activeInHierarchy()) return;
  // Set even when the move below is too small to send, so that endFrame() keeps the finger down.
  swiped_ = true;
  auto& input = world.system<engine::InputSystem>();
  const engine::ScreenRect rect = control->screenRect();
  const engine::vec2 centre = rect.center();
  using Phase = engine::PointerEvent::Phase;
  if (!down_) {
    // A finger goes down in the middle of the area; the drag starts next frame.
    input.queuePointer({finger_, Phase::down, centre});
    at_ = centre;
    down_ = true;
    return;
  }
  if (std::abs(dx) < 0.5f) return;
  const float next = at_.x + dx;
  // In an area 500 wide the finger may stray 200 from the middle. The dx of this call and of the
  // next, which puts the finger down again, is not sent.
  if (std::abs(next - centre.x) > rect.size.x * 0.4f) {
    // At the edge of the area: lift the finger and start again from the middle.
    input.queuePointer({finger_, Phase::up, at_});
    down_ = false;
    return;
  }
  at_.x = next;
  input.queuePointer({finger_, Phase::move, at_});
}

// Lifts the finger where it last was if nothing swiped this frame, so call it after the frame's
// swipes.
void Swiper::endFrame(engine::World& world) {
  if (!down_ || swiped_) return;
  world.system<engine::InputSystem>().queuePointer({finger_, engine::PointerEvent::Phase::up, at_});
  down_ = false;
}

// ---------------------------------------------------------------- geometry

float headingOf(engine::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

// The shorter way round, from -180 up to but not including 180, positive clockwise. From 170 to
// -170: -340 + 540 = 200, less 180 gives 20. The 540 keeps the fmod argument positive for headings
// within 180 either way.
float turnTo(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

// Same sign as turnTo(), but from vectors: heading +z towards +x gives 90. Returns 0, straight on,
// when either has no horizontal part.
float turnAngle(engine::vec3 heading, engine::vec3 towards) {
  const engine::vec3 a = flat(heading), b = flat(towards);
  if (glm::length(a) < 0.5f || glm::length(b) < 0.5f) return 0;
  const engine::vec3 right(a.z, 0, -a.x);
  return glm::degrees(std::atan2(glm::dot(b, right), glm::dot(b, a)));
}

float flatDistance(engine::vec3 a, engine::vec3 b) { return glm::length(engine::vec2(a.x - b.x, a.z - b.z)); }

// Appends parents before children and siblings in order, so the front of the list is the first in
// the hierarchy; the ring pilot relies on this. An inactive object hides its whole subtree unless
// inactiveToo is set. Existing entries in out are kept.
void collectTagged(engine::SceneObject* o, std::span<const std::string_view> tags,
                   std::vector<engine::SceneObject*>& out, bool inactiveToo) {
  if (!o || (!inactiveToo && !o->activeSelf())) return;
  for (auto t : tags)
    if (o->compareTag(t)) out.push_back(o);
  for (size_t i = 0; i < o->childCount(); ++i) collectTagged(o->child(i), tags, out, inactiveToo);
}

// Null for an empty list; on a tie the earlier entry wins. Height counts here, unlike in
// flatDistance().
engine::SceneObject* nearest(const std::vector<engine::SceneObject*>& all, engine::vec3 from) {
  engine::SceneObject* best = nullptr;
  float bestDistance = 1e9f;
  for (auto* o : all)
    if (const float d = glm::distance(o->position(), from); d < bestDistance) bestDistance = d, best = o;
  return best;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace playtest
