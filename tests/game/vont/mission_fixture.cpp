/*
 * Builds in code the scene that the mission scripts run in: the manager with its UI and timer, the
 * canvas parts, the cameras, the siren and an empty parent for the levels. A test then calls
 * vehicle(), passes the results to level(), and calls start() last, because the manager object
 * stays inactive until then and finds everything filled in when it wakes. The world owns the
 * objects, and the fixture keeps pointers to them. `stats` holds the levels in the order they were
 * made, so a level's place there is the index that start() and objective() take.
 */
#include "tests/game/vont/mission_fixture.hpp"

#include "engine/anim/animator.hpp"
#include "engine/data/registry.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "kits/bike/bike_camera.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_audio.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"
#include "kits/plane/auto_cam.hpp"
#include "tests/support/trace_reading.hpp"

namespace vont_test {
namespace {

// A component made through the type registry, as a scene file makes it.
template <class T>
T& addByName(engine::SceneObject& o, const char* type) {
  // The cast is unchecked: `type` must be a registered name whose component is a T.
  return static_cast<T&>(o.addComponent(engine::Registry::get().find(type)->create()));
}

}  // namespace

// The preference store is installed before any component is made, so that none can reach another
// store. Its file lies in the fixture's own temporary folder.
MissionFixture::MissionFixture() {
  store.emplace(dir.path() / "prefs.json");
  engine::PreferenceStore::install(&*store);

  managerObject = &world.create("Manager");
  managerObject->setActive(false);  // filled in first, like a loaded scene
  manager = &managerObject->add<vont::Vont_GameManager>();
  ui = &managerObject->add<vont::Vont_UIManager>();
  timer = &managerObject->add<vont::Vont_LevelTimer>();
  managerObject->add<engine::AudioSource>().playOnAwake = false;

  auto& canvas = world.create("Canvas");
  // The order is the index the tests use: 1 pause, 2 win, 3 lose, 4 loading.
  for (const char* name : {"Gameplay", "Pause", "Win", "Lose", "Loading", "Ship"})
    ui->UIScreens.push_back(&world.create(name, &canvas));
  // Makes a closed panel with a text inside, returns the panel and hands the text back through the
  // reference. The audio source sits on the text's own object, not on the panel.
  auto box = [&](const char* name, engine::Ref<engine::Text>& text) {
    auto& panel = world.create(name, &canvas);
    panel.setActive(false);
    auto& t = world.create(std::string(name) + "Text", &panel);
    text = &t.add<engine::Text>();
    t.add<engine::AudioSource>().playOnAwake = false;
    return &panel;
  };
  ui->StartingStory = box("Story", ui->StoryText);
  ui->instructionBox = box("Instructions", ui->textbox);
  ui->rewardTxt = &world.create("Reward", &canvas).add<engine::Text>();
  ui->nextLevelBtn = &world.create("Next", &canvas);

  manager->txt_Level = &world.create("LevelCaption", &canvas).add<engine::Text>();
  manager->pnl_txt_Level = &world.create("LevelCaptionPanel", &canvas);
  manager->pnl_txt_Level->setActive(false);
  manager->HealthSlider = &world.create("Health", &canvas).add<engine::Slider>();
  manager->HealthSlider->maxValue = 1000;
  timer->slider = &world.create("TimeSlider", &canvas).add<engine::Slider>();
  // The order matters here too, as the list is read by index.
  for (const char* name : {"RobotControls", "CarControls", "BikeControls", "PlaneControls"})
    manager->controllers.push_back(&world.create(name, &canvas));
  // The loop runs over the addresses of the manager's fields, so the assignment at its end fills
  // in the field itself.
  for (auto* joystick : {&manager->robotJoystick, &manager->planeJoystick}) {
    auto& j = world.create("Joystick", &canvas);
    j.add<engine::Image>();
    world.create("Knob", &j).add<engine::Image>();
    *joystick = &j;
  }
  for (auto* button : {&manager->carToRobBtn, &manager->bikeToRobBtn, &manager->robToCarBtn, &manager->robToBikeBtn})
    *button = &world.create("TransformButton", &canvas);

  auto& carCam = world.create("CarCam");
  carCam.add<kits::CarCamera>();
  manager->tarv_cam = &carCam;
  auto& charCam = world.create("CharCam");
  charCam.add<kits::SmoothFollow>();
  manager->char_cam = &charCam;
  auto& bikeCam = world.create("BikeCam");
  bikeCam.add<kits::BikeCamera>();
  manager->bike_cam = &bikeCam;
  auto& planeCam = world.create("PlaneCam");
  planeCam.add<kits::AutoCam>();
  manager->plane_cam = &planeCam;

  auto& siren = world.create("Siren");
  manager->policeSiren = &siren.add<engine::AudioSource>();
  // The siren starts disabled, so a test that finds it enabled knows that the mission code did it.
  manager->policeSiren->setEnabled(false);
  manager->pnl_SirenButtons = &world.create("SirenButtons", &canvas);

  levels = &world.create("Levels");
  manager->levels = levels;
}

// The body runs before the members are destroyed, so the global pointer is cleared while the store
// still exists.
MissionFixture::~MissionFixture() { engine::PreferenceStore::install(nullptr); }

// The vehicle comes back inactive, with its parts and the components of its kind in place, so
// nothing on it wakes half built.
engine::SceneObject& MissionFixture::vehicle(Kind kind, const std::string& name, engine::SceneObject* parent) {
  auto& v = world.create(name, parent);
  v.setActive(false);
  // Children 0..1, each with four children, cover every index the manager uses.
  for (int i = 0; i < 2; ++i) {
    auto& c = world.create("Part" + std::to_string(i), &v);
    for (int k = 0; k < 4; ++k) world.create("Part" + std::to_string(i) + std::to_string(k), &c).setActive(false);
  }
  switch (kind) {
    case Kind::robot:
      v.tag = "CharPlayer";
      v.add<kits::ThirdPersonUserControl>();
      v.add<engine::Animator>();
      // The upper body comes after the two parts, as child 2, and so leaves their indexes alone.
      // It must exist before the next line looks it up.
      v.add<vont::Vont_PlayerController>().dummyUperRotation = &world.create("UpperBody", &v);
      world.create("CameraPoint", v.find("UpperBody"));
      break;
    case Kind::car:
      v.add<engine::Rigidbody>();
      addByName<kits::CarController>(v, "CarController");
      break;
    case Kind::bike:
      v.add<engine::Rigidbody>();
      addByName<kits::BikeController>(v, "BikeController");
      break;
    case Kind::plane:
      // A kinematic body is not pulled down by gravity, so the plane stays where a test puts it.
      v.add<engine::Rigidbody>().isKinematic = true;
      addByName<kits::AeroplaneController>(v, "AeroplaneController");
      v.add<kits::AeroplaneUserControl4Axis>().setEnabled(false);
      v.add<kits::AeroplaneAudio>();
      break;
  }
  return v;
}

// Makes an inactive level whose objectives are inactive too. The name and points come from the
// number of levels before it: the first is "Level1" with 100 points, the second "Level2" with 200.
vont::Vont_LevelStats& MissionFixture::level(int objectives, std::vector<engine::SceneObject*> vehicles,
                                             bool updateVehicle) {
  auto& root = world.create("Level" + std::to_string(stats.size() + 1), levels);
  root.setActive(false);
  auto& s = root.add<vont::Vont_LevelStats>();
  auto& truck = world.create("TruckHolder", &root);
  auto& dummy = world.create("Truck", &truck);
  dummy.setActive(false);
  world.create("Ramp0", &dummy);
  world.create("Ramp1", &dummy);
  for (int k = 0; k < objectives; ++k) {
    auto& o = world.create("Objective" + std::to_string(k), &root);
    o.setActive(false);
    s.objectives.push_back(&o);
  }
  for (auto* v : vehicles) s.objVehicles.push_back(v);
  s.updateVehicle = updateVehicle;
  s.levelTime = 60;
  s.levelPoints = 100 * static_cast<int>(stats.size() + 1);
  s.instruction = "Go";
  s.storyTxt = "Once";
  // Added last, because the name and the points above both count the levels made before this one.
  stats.push_back(&s);
  return s;
}

// Both indexes start at zero and are not checked against the sizes.
engine::SceneObject& MissionFixture::objective(int levelIndex, int k) const {
  return *stats[static_cast<size_t>(levelIndex)]->objectives[static_cast<size_t>(k)];
}

// The key is set before the manager wakes, so code that reads it on waking or in the first frame
// gets this level. The level must have been made already.
void MissionFixture::start(int levelIndex) {
  launch::keys::OpenSelectedLevel.set(levelIndex);
  managerObject->setActive(true);
  world.frame(kDt);
}

std::vector<std::string> MissionFixture::analyticsTexts() const {
  return testing_support::analyticsTexts(trace);
}

}  // namespace vont_test
