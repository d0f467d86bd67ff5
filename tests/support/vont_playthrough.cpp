#include "tests/support/vont_playthrough.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tappable.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/launch/catalogue.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "game/vont/vont_ui_manager.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace vont_test {

namespace {

constexpr size_t kWinPanel = 2, kLosePanel = 3;
constexpr double kReadingTime = 0.6;  // seconds a box stays up before the autopilot closes it

float headingOf(engine::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

// The signed angle from heading `from` to heading `to`, -180..180 (positive: to the right).
float turnTo(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return d;
}

float flatDistance(engine::vec3 a, engine::vec3 b) { return glm::length(engine::vec2(a.x - b.x, a.z - b.z)); }

bool tapButtonIn(engine::SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  for (auto* b : o->getAllInChildren<engine::Button>())
    if (b->tap()) return true;
  return false;
}

// Active trigger volumes inside `o` (its own and its children's).
std::vector<engine::SceneObject*> triggersIn(engine::SceneObject* o) {
  std::vector<engine::SceneObject*> out;
  if (!o || !o->activeInHierarchy()) return out;
  for (auto* c : o->getAllInChildren<engine::Collider>())
    if (c->isTrigger && c->object().activeInHierarchy()) out.push_back(&c->object());
  return out;
}

constexpr std::string_view kEnemyTags[] = {"Enemy", "EnemyTerrorist", "EnemyCar", "EnemyTank", "ShootTarget"};

}  // namespace

Playthrough::Playthrough(PlaythroughOptions options) : options_(std::move(options)) {
  engine::Content::get().setRoot(std::filesystem::path(VONT_SOURCE_DIR) / "content");
  store_ = std::make_unique<engine::PreferenceStore>(dir_.path() / "prefs.json");
  engine::PreferenceStore::install(store_.get());
  launch::keys::OpenSelectedLevel.set(options_.level);
  for (auto& [key, value] : options_.prefs) store_->setInt(key, value);
  engine::VirtualInput::get().clear();

  world_ = std::make_unique<engine::World>();
  world_->system<engine::AudioSystem>();
  world_->system<engine::InputSystem>();
  auto& scenes = world_->system<engine::SceneManager>();
  world_->system<engine::UiSystem>();
  scenes.readBuildList("scenes.json");
  if (options_.fromMenu) {
    // The menu travels in the main bundle; its folder stands in for the loaded bundle.
    menuContent_ = std::make_shared<engine::DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR) / "content" / "main");
    engine::Content::get().mount(menuContent_);
    loaded_ = scenes.loadNow("scenes/vont_main_menu.json", "start");
  } else {
    loaded_ = scenes.loadNow(launch::scenes::Vont_GamePlay, "start");
  }
}

Playthrough::~Playthrough() {
  world_.reset();
  if (menuContent_) engine::Content::get().unmount(*menuContent_);
  engine::VirtualInput::get().clear();
  engine::PreferenceStore::install(nullptr);
}

vont::Vont_GameManager* Playthrough::manager() const { return vont::Vont_GameManager::instance; }

vont::Vont_UIManager* Playthrough::ui() const {
  auto* m = manager();
  return m ? m->uiMan.get() : nullptr;
}

double Playthrough::now() const { return world_->time.unscaledTime; }

Outcome Playthrough::outcome() const {
  auto* u = ui();
  if (!u) return Outcome::none;
  auto shown = [&](size_t i) { return i < u->UIScreens.size() && u->UIScreens[i] && u->UIScreens[i]->activeSelf(); };
  if (shown(kWinPanel)) return Outcome::won;
  if (shown(kLosePanel)) return Outcome::lost;
  return Outcome::none;
}

PlaythroughResult Playthrough::run() {
  PlaythroughResult result;
  engine::log::Capture log;
  double endAt = -1;
  int nextLeft = options_.nextLevels;
  const vont::Vont_GameManager* leaving = nullptr;  // the manager of a level left by NEXT LEVEL
  while (loaded_ && now() < options_.limit) {
    step();
    if (leaving) {
      if (manager() == leaving || !manager()) continue;
      leaving = nullptr;
    }
    const Outcome o = outcome();
    if (o == Outcome::none) continue;
    if (endAt < 0) {
      result.outcome = o;
      result.outcomes.push_back(o);
      result.seconds = now();
      endAt = now() + 1.0;
    }
    if (now() < endAt) continue;
    if (o == Outcome::won && nextLeft > 0 && ui() && tapButtonIn(ui()->nextLevelBtn)) {
      --nextLeft;
      leaving = manager();
      endAt = -1;
      continue;
    }
    break;
  }
  for (auto& e : trace_.named("analytics")) result.analytics.push_back(e.value("text", ""));
  for (auto& line : log.lines())
    if (line.level == engine::log::Level::error) result.errors.push_back(line.text);
  result.reward = launch::keys::Reward.get();
  result.unlocked = launch::keys::UnlockedLevels.get();
  if (auto* m = manager()) result.objectivesDone = m->objCount;
  return result;
}

void Playthrough::step() {
  if (options_.drive) neutral();
  if (!manager()) {
    useMenu();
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

bool Playthrough::tapPath(std::string_view path) {
  engine::SceneObject* o = world_->find(path);
  auto* b = o && o->activeInHierarchy() ? o->get<engine::Button>() : nullptr;
  return b && b->tap();
}

void Playthrough::useMenu() {
  // The menu's screens in turn: PLAY, MISSIONS, then the level's button; a tap every half second.
  if (now() - lastMenuTap_ < 0.5) return;
  char level[64];
  std::snprintf(level, sizeof level, "Canvas/LevelSelection/Grid/Level%02d", options_.level + 1);
  for (const char* path : {static_cast<const char*>(level), "Canvas/ModeSelection/MissionsCard", "Canvas/MainScreen/PlayButton"})
    if (tapPath(path)) {
      lastMenuTap_ = now();
      return;
    }
}

void Playthrough::closeBoxes() {
  auto* u = ui();
  if (!u) return;
  for (engine::SceneObject* box : {u->StartingStory.get(), u->instructionBox.get()}) {
    if (!box || !box->activeInHierarchy()) continue;
    if (boxShownAt_ < 0) boxShownAt_ = now();
    if (now() - boxShownAt_ >= kReadingTime && tapButtonIn(box)) boxShownAt_ = -1;
    return;
  }
}

void Playthrough::tapTransform() {
  auto* m = manager();
  if (!m) return;
  for (auto* b : {m->carToRobBtn.get(), m->bikeToRobBtn.get(), m->robToCarBtn.get(), m->robToBikeBtn.get()})
    if (tapButtonIn(b)) return;
}

std::optional<engine::vec3> Playthrough::objectiveTarget(bool& finalStop) {
  auto* m = manager();
  finalStop = false;
  if (!m || !m->activeObjective || !m->activeObjective->activeInHierarchy()) return std::nullopt;
  engine::SceneObject* p = m->activePlayer;
  if (!p) return std::nullopt;

  // A route given for this objective comes first.
  if (routeObjective_ != m->objCount) {
    routeObjective_ = m->objCount;
    routeIndex_ = 0;
  }
  const size_t k = static_cast<size_t>(m->objCount);
  if (k < options_.route.size()) {
    auto& points = options_.route[k];
    while (routeIndex_ < points.size() && flatDistance(p->position(), points[routeIndex_]) < 8) ++routeIndex_;
    if (routeIndex_ < points.size()) return points[routeIndex_];
  }

  // The nearest active trigger of the objective (a spot, a zone, the next ring), else the objective itself.
  std::optional<engine::vec3> best;
  float bestDistance = 1e9f;
  for (auto* t : triggersIn(m->activeObjective)) {
    const float d = glm::distance(p->position(), t->position());
    if (d < bestDistance) {
      bestDistance = d;
      best = t->position();
    }
  }
  finalStop = true;
  if (best) return best;
  // No trigger: head for the nearest active sub-objective (an enemy, a target); while
  // the next one is still to show (a second after the last reported), hold course.
  engine::SceneObject* objective = m->activeObjective;
  if (objective->childCount() == 0) return objective->position();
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

void Playthrough::drive() {
  auto* m = manager();
  if (!m || m->gameOver) return;
  engine::SceneObject* p = m->activePlayer;
  if (!p || !p->activeInHierarchy()) return;
  if (options_.pilot && options_.pilot(*this, wanted_)) return;
  if (options_.shoot && shootEnemies(*p)) return;
  bool finalStop = false;
  auto target = objectiveTarget(finalStop);
  if (!target) return;
  if (common::isRobot(p))
    walkRobot(*p, *target);
  else if (common::isCar(p) || common::isBike(p))
    driveWheeled(*p, *target, 45, finalStop);
  else if (common::isPlane(p))
    flyPlane(*p, *target);
}

void Playthrough::driveWheeled(engine::SceneObject& p, engine::vec3 target, float topKmh, bool finalStop) {
  auto& in = engine::VirtualInput::get();
  const auto* car = p.get<kits::CarController>();
  const auto* bike = p.get<kits::BikeController>();
  const float kmh = car ? car->speed() : bike ? bike->speed() : 0;
  const float distance = flatDistance(p.position(), target);
  const float error = turnTo(headingOf(p.forward()), headingOf(target - p.position()));

  // Stuck against something: back off for a second with the wheels the other way.
  if (now() < reverseUntil_) {
    in.setAxis("Vertical", -1);
    in.setAxis("Horizontal", error > 0 ? -1.0f : 1.0f);
    return;
  }
  if (std::abs(kmh) < 1.5f && distance > 4) {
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
  float wanted = std::min(topKmh, 6 + distance * (finalStop ? 1.6f : 3.0f));
  if (std::abs(error) > 35) wanted = std::min(wanted, 18.0f);
  if (std::abs(error) > 100 && distance < 12) {  // just past it: back up to it
    in.setAxis("Vertical", kmh > -8 ? -1.0f : 0.0f);
    in.setAxis("Horizontal", std::clamp(-error / 30.0f, -1.0f, 1.0f));
    return;
  }
  in.setAxis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
  if (kmh < wanted - 2)
    in.setAxis("Vertical", 1);
  else if (kmh > wanted + 6)
    in.setAxis("Vertical", -1);
}

void Playthrough::walkRobot(engine::SceneObject& p, engine::vec3 target) {
  auto& in = engine::VirtualInput::get();
  engine::vec3 d = target - p.position();
  d.y = 0;
  if (glm::length(d) < 0.4f) return;
  d = glm::normalize(d);
  engine::vec3 f = engine::kForward;
  if (auto* tpu = p.get<kits::ThirdPersonUserControl>(); tpu && tpu->cameraRig) f = tpu->cameraRig->forward();
  f.y = 0;
  f = glm::length(f) > 1e-3f ? glm::normalize(f) : engine::kForward;
  const engine::vec3 r(f.z, 0, -f.x);
  in.setAxis("Vertical", glm::dot(d, f));
  in.setAxis("Horizontal", glm::dot(d, r));
}

void Playthrough::flyPlane(engine::SceneObject& p, engine::vec3 target) {
  auto& in = engine::VirtualInput::get();
  const auto* plane = p.get<kits::AeroplaneController>();
  const engine::vec3 at = p.position();
  const float climbRate = planeY_ ? (at.y - *planeY_) / options_.dt : 0.0f;
  planeY_ = at.y;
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
    in.setAxis("Vertical", plane && plane->forwardSpeed() > 30 ? -0.6f : 0.0f);
    return;
  }
  if (plane->altitude() < 20) {  // just off the ground: wings level, climb out
    in.setAxis("Vertical", -0.35f);
    return;
  }
  runwayHeading_.reset();
  // Climb or sink toward the target's height at a rate that eases off near it;
  // far from the target keep clear of the roofs.
  float wantedRate = std::clamp((target.y - at.y) * 0.4f, -8.0f, 8.0f);
  if (flatDistance(at, target) > 80 && plane->altitude() < 30) wantedRate = std::max(wantedRate, 4.0f);
  // Bank toward the target, never steeper than 35 degrees (positive: right wing down);
  // a banked plane needs more pull to hold its height.
  const float bank = glm::degrees(std::asin(std::clamp(-p.right().y, -1.0f, 1.0f)));
  const float noseUp = std::clamp((wantedRate - climbRate) * 0.15f + std::abs(bank) / 90.0f, -0.8f, 0.8f);
  in.setAxis("Vertical", -noseUp);  // positive "Vertical" pushes the nose down
  const float wantedBank = std::clamp(error * 1.5f, -35.0f, 35.0f);
  in.setAxis("Horizontal", std::clamp((wantedBank - bank) / 25.0f, -1.0f, 1.0f));
  in.setAxis("Yaw", std::clamp(error / 8.0f, -0.6f, 0.6f));
}

bool Playthrough::shootEnemies(engine::SceneObject& p) {
  if (!common::isRobot(&p)) return false;
  // Enemies farther than this are walked toward first (the objective sits among them).
  constexpr float kEngageRange = 28;
  engine::SceneObject* nearest = nullptr;
  float best = 1e9f;
  for (auto tag : kEnemyTags)
    for (auto* e : world_->findAllWithTag(tag)) {
      const float d = flatDistance(e->position(), p.position());
      if (e->activeInHierarchy() && d < best) {
        best = d;
        nearest = e;
      }
    }
  if (!nearest) return false;
  if (best > kEngageRange) {
    // Out of range: walk up to it when it is what the active objective asks for, else carry on.
    auto* m = manager();
    bool wanted = false;
    for (auto* o = nearest; o && m && m->activeObjective; o = o->parent())
      if (o == m->activeObjective.get()) wanted = true;
    if (!wanted) return false;
    walkRobot(p, nearest->position());
    return true;
  }
  // The gun sits off the robot's centre line: face the heading that puts the bullets' line through the enemy.
  float side = 0;
  if (auto* c = p.get<vont::Vont_PlayerController>(); c && c->bullets)
    side = glm::dot(c->bullets->object().position() - p.position(), p.right());
  const float distance = std::max(best, std::abs(side) + 0.5f);
  const float wanted = headingOf(nearest->position() - p.position()) - glm::degrees(std::asin(side / distance));
  const float error = turnTo(headingOf(p.forward()), wanted);
  // A faint push toward that heading turns the robot on the spot (the character turns to its move).
  auto& in = engine::VirtualInput::get();
  const float a = glm::radians(wanted);
  walkRobot(p, p.position() + engine::vec3(std::sin(a), 0, std::cos(a)) * 10.0f);
  in.setAxis("Vertical", in.axisRaw("Vertical") * 0.05f);
  in.setAxis("Horizontal", in.axisRaw("Horizontal") * 0.05f);
  // Fire when the bullets' line passes within a hand's width of the enemy's middle.
  const float miss = std::abs(std::sin(glm::radians(error))) * best;
  if (miss < 0.25f) {
    wanted_.insert("FireBullets");
    if (static_cast<int>(now() * 2) % 2 == 0) wanted_.insert("FireMissile");
  }
  return true;
}

}  // namespace vont_test
