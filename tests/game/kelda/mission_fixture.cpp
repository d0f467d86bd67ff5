/*
 * Builds a playable mission scene in code and reads back what the game did with it. The
 * constructor wires up the manager object and everything it refers to, but leaves that object
 * inactive. A case then adds vehicles and levels, and start() selects a level and activates the
 * manager, so layout has to be finished before that call. The remaining helpers read scene flags,
 * animator states and the captured trace. Nearly everything the manager may switch on starts
 * hidden, which makes a later change visible.
 */
#include "tests/game/kelda/mission_fixture.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/services/platform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/kelda/vehicles/kelda_ship_movement.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/plane/aeroplane_audio.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"
#include "kits/plane/auto_cam.hpp"
#include "tests/support/trace_reading.hpp"

namespace kelda_test {
namespace {

// A transformation figure's clips: one state per figure trigger, entered from
// any state when its trigger is set.
engine::AnimControllerRef figureAnimation() {
  auto c = std::make_shared<engine::AnimController>();
  engine::AnimLayerInfo layer;
  // "Idle" takes state 0, so trigger i leads to state i + 1: "Dead" is parameter 4 and state 5.
  layer.states = {{"Idle", nullptr, 1}};
  int i = 0;
  for (const char* trigger : {"RobToFord", "FordToRob", "RobToGTR", "GTRToRob", "Dead"}) {
    c->parameters.push_back({trigger, engine::AnimParameter::Type::trigger, 0});
    layer.states.push_back({trigger, nullptr, 1});
    layer.transitions.push_back({-1, i + 1, {{i, engine::AnimCondition::Kind::trigger, 0}}, 0, -1});
    ++i;
  }
  c->layers.push_back(layer);
  return c;
}

engine::AudioSource& quietSource(engine::SceneObject& o) {
  auto& s = o.add<engine::AudioSource>();
  // With this off, activating the object does not start the sound; it plays only when some code
  // asks for it.
  s.playOnAwake = false;
  return s;
}

}  // namespace

engine::Component& addByName(engine::SceneObject& o, std::string_view typeName) {
  // Looking the type up by name lets vehicle() add controllers whose headers are not included
  // here.
  const engine::TypeInfo* info = engine::Registry::get().find(typeName);
  // An unknown name and a type that cannot be created both end here, with the name in the message,
  // instead of as a null call below.
  if (!info || !info->create) throw std::runtime_error("no registered behaviour '" + std::string(typeName) + "'");
  return o.addComponent(info->create());
}

KeldaMission::KeldaMission() {
  // The store is installed before any component is created, so preferences read or written from
  // then on go to the temporary file.
  store.emplace(dir.path() / "prefs.json");
  engine::PreferenceStore::install(&*store);

  managerObject = &world.create("Manager");
  managerObject->setActive(false);  // filled in first, like a loaded scene
  manager = &managerObject->add<kelda::Kelda_GameManager>();
  ui = &managerObject->add<kelda::Kelda_UIManager>();
  timer = &managerObject->add<kelda::Kelda_LevelTimer>();
  quietSource(*managerObject);

  auto& canvas = world.create("Canvas");
  // The order is the index that screenShown() takes: 0 pause, 1 win, 2 lose, 3 loading. The win
  // stars below are parented to index 1.
  for (const char* name : {"Pause", "Win", "Lose", "Loading"}) ui->UIScreens.push_back(&world.create(name, &canvas));
  // Builds a hidden panel with a text child that has its own sound source, points the given
  // reference at the text and returns the panel.
  auto box = [&](const char* name, engine::Ref<engine::Text>& text) {
    auto& panel = world.create(name, &canvas);
    panel.setActive(false);
    auto& t = world.create(std::string(name) + "Text", &panel);
    text = &t.add<engine::Text>();
    quietSource(t);
    return &panel;
  };
  ui->StartingStory = box("Story", ui->StoryText);
  ui->instructionBox = box("Instructions", ui->textbox);
  auto& reward = world.create("RewardLine", &canvas);
  reward.setActive(false);
  ui->rewardTxt = &reward.add<engine::Text>();
  ui->nextLevelBtn = &world.create("Next", &canvas);
  // Shown at the start, so that a star the win does not earn must be hidden.
  for (const char* name : {"Star0", "Star1", "Star2"}) ui->winStars.push_back(&world.create(name, ui->UIScreens[1].get()));
  ui->shipAccelSlider = &world.create("Throttle", &canvas).add<engine::Slider>();

  manager->levelnoText = &world.create("LevelCaption", &canvas).add<engine::Text>();
  auto& healthPanel = world.create("HealthPanel", &canvas);
  healthPanel.setActive(false);
  manager->playerHealthSlider = &healthPanel;
  manager->HealthSlider = &world.create("Health", &healthPanel).add<engine::Slider>();
  manager->HealthSlider->maxValue = 1000;
  manager->playerHealth = 100;
  timer->slider = &world.create("TimeSlider", &canvas).add<engine::Slider>();
  // The order robot, car, ship, plane matches Kind, and shownControlSet() returns a position in
  // this list. All start hidden, so a set that shows was switched on by the game.
  for (const char* name : {"RobotControls", "CarControls", "ShipControls", "PlaneControls"}) {
    manager->controllers.push_back(&world.create(name, &canvas));
    manager->controllers.back()->setActive(false);
  }
  // Looping over the addresses of the manager's fields fills each reference with an object of its
  // own.
  for (auto* joystick : {&manager->robotJoystick, &manager->planeJoystick}) {
    auto& j = world.create("Joystick", &canvas);
    j.add<engine::Image>();
    world.create("Knob", &j).add<engine::Image>();
    *joystick = &j;
  }
  for (auto* button : {&manager->fordToRobBtn, &manager->robToFordBtn, &manager->robToGTRBtn, &manager->gtrToRobBtn}) {
    *button = &world.create("TransformButton", &canvas);
    (*button)->setActive(false);
  }
  for (const char* name : {"RobToFordFigure", "FordToRobFigure", "RobToGTRFigure", "GTRToRobFigure"}) {
    auto& figure = world.create(name);
    // Each figure gets a controller of its own, with every trigger in it, so animationState() can
    // tell which trigger reached which figure.
    figure.add<engine::Animator>().controller = figureAnimation();
    figure.setActive(false);
    manager->transformations.push_back(&figure);
  }

  auto& carCam = world.create("CarCam");
  carCam.add<kits::CarCamera>();
  manager->tarv_cam = &carCam;
  auto& robotCam = world.create("RobotCam");
  robotCam.add<kits::SmoothFollow>();
  manager->robot_cam = &robotCam;
  manager->ship_cam = &world.create("ShipCam");
  auto& planeCam = world.create("PlaneCam");
  planeCam.add<kits::AutoCam>();
  manager->plane_cam = &planeCam;
  // All rigs start off, so that shownCamera() finds just the one the game picks.
  for (engine::SceneObject* rig : {&carCam, &robotCam, manager->ship_cam.get(), &planeCam}) rig->setActive(false);

  auto& siren = world.create("Siren");
  manager->policeSiren = &quietSource(siren);
  manager->policeSiren->setEnabled(false);
  world.create("Minimap").add<kits::Minimap>();

  // level() adds its roots under this object and to stats in the same order, so one index serves
  // for both.
  levels = &world.create("Levels");
  manager->levels = levels;
}

// Clears the global pointer before the store member is destroyed, and undoes any platform a case
// has set.
KeldaMission::~KeldaMission() {
  engine::PreferenceStore::install(nullptr);
  engine::platform::setKind(engine::platform::Kind::desktop);
}

engine::SceneObject& KeldaMission::vehicle(Kind kind, const std::string& name) {
  auto& v = world.create(name);
  v.setActive(false);
  // These two parts must be created first, because the manager addresses them as children 0 and 1.
  // "UpperBody", "Wind" and "Engine" come after them, from child 2 on.
  for (int i = 0; i < 2; ++i) {
    auto& c = world.create("Part" + std::to_string(i), &v);
    for (int k = 0; k < 4; ++k) world.create("Part" + std::to_string(i) + std::to_string(k), &c).setActive(false);
  }
  switch (kind) {
    case Kind::robot: {
      v.tag = "CharPlayer";
      v.add<kits::ThirdPersonUserControl>();
      v.add<engine::Animator>().controller = figureAnimation();
      auto& upper = world.create("UpperBody", &v);
      // Must remain the first child of the pivot, as it is looked up as child 0.
      world.create("CameraPoint", &upper);
      v.add<kelda::Kelda_PlayerController>().dummyUperRotation = &upper;
      break;
    }
    case Kind::car:
      v.tag = "Player";
      v.add<engine::Rigidbody>();
      addByName(v, "CarController");
      quietSource(v);
      break;
    case Kind::ship:
      v.tag = "Player";
      v.add<engine::Rigidbody>();
      v.add<kelda::Kelda_ShipMovement>();
      quietSource(v);
      break;
    case Kind::plane: {
      v.tag = "Player";
      // A kinematic body is not moved by forces or gravity, so the plane stays where it is put.
      v.add<engine::Rigidbody>().isKinematic = true;
      addByName(v, "AeroplaneController");
      v.add<kits::AeroplaneUserControl4Axis>().setEnabled(false);
      auto& audio = v.add<kits::AeroplaneAudio>();
      audio.windSource = &quietSource(world.create("Wind", &v));
      audio.engineSource = &quietSource(world.create("Engine", &v));
      break;
    }
  }
  // The vehicle is still inactive here; pass it to level() to make it part of a mission.
  return v;
}

kelda::Kelda_LevelStats& KeldaMission::level(int objectives, std::vector<engine::SceneObject*> vehicles,
                                             bool updateVehicle) {
  // Names count from 1 while indices count from 0: the first call makes "Level1", which is started
  // with start(0).
  auto& root = world.create("Level" + std::to_string(stats.size() + 1), levels);
  root.setActive(false);
  auto& s = root.add<kelda::Kelda_LevelStats>();
  // The truck holder is created before the objectives and so is child 0 of the root; objective k
  // is child k + 1.
  auto& truckHolder = world.create("TruckHolder", &root);
  world.create("Truck", &truckHolder).setActive(false);
  for (int k = 0; k < objectives; ++k) {
    auto& o = world.create("Objective" + std::to_string(k), &root);
    o.setActive(false);
    s.objectives.push_back(&o);
  }
  // Vehicles keep the order given, so with updateVehicle on, entry k belongs to objective k.
  for (auto* v : vehicles) s.objVehicles.push_back(v);
  s.updateVehicle = updateVehicle;
  s.levelTime = 180;
  s.instruction = "Go";
  s.storyTxt = "Once";
  stats.push_back(&s);
  // The reference lets a case change the time, texts or lists before it calls start().
  return s;
}

engine::SceneObject& KeldaMission::objective(int levelIndex, int k) const {
  return *stats[static_cast<size_t>(levelIndex)]->objectives[static_cast<size_t>(k)];
}

void KeldaMission::start(int levelIndex) {
  // The choice is stored before activation because the manager reads it as it starts up; the frame
  // then runs its first update.
  launch::keys::Kelda2_OpenSelectedLevel.set(levelIndex);
  managerObject->setActive(true);
  world.frame(kDt);
}

std::vector<std::string> KeldaMission::analyticsTexts() const {
  return testing_support::analyticsTexts(trace);
}

int KeldaMission::advertsRequested(int placement) const {
  const std::vector<int> placements = testing_support::interstitialPlacements(trace);
  return static_cast<int>(std::count(placements.begin(), placements.end(), placement));
}

std::string KeldaMission::animationState(const engine::SceneObject& o) const {
  auto* animator = o.get<engine::Animator>();
  // An object without an animator gives an empty string, so a comparison with a state name fails
  // without a crash.
  return animator ? animator->currentState() : "";
}

int KeldaMission::shownControlSet() const {
  int shown = -1;
  for (size_t i = 0; i < manager->controllers.size(); ++i)
    if (manager->controllers[i]->activeSelf()) {
      // Two sets on screen at once give -2, so that they are not mistaken for a single set or for
      // none (-1).
      if (shown != -1) return -2;
      shown = static_cast<int>(i);
    }
  return shown;
}

engine::SceneObject* KeldaMission::shownCamera() const {
  engine::SceneObject* shown = nullptr;
  for (engine::SceneObject* rig :
       {manager->tarv_cam.get(), manager->robot_cam.get(), manager->ship_cam.get(), manager->plane_cam.get()})
    if (rig->activeSelf()) {
      // Null stands for two rigs on at once as well as for none, so a non-null result means
      // exactly one camera is on.
      if (shown) return nullptr;
      shown = rig;
    }
  return shown;
}

}  // namespace kelda_test
