/*
 * Builds the gameplay scene that the mission tests run in, without any scene file. The constructor
 * fills in the manager, timer, UI, camera and twelve empty levels while the manager object is
 * inactive. A test then makes vehicles, hands them to a level record, and calls start, which
 * stores the level number and activates the manager. Vehicles and levels must therefore be laid
 * out before start. After that the test drives the manager directly or lets time pass.
 */
#include "tests/game/orvex/mission_fixture.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/orvex/orvex_cam_stats.hpp"
#include "game/orvex/player/orvex_camera_smooth_follow.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/support/trace_reading.hpp"

namespace orvex_test {

OrvexFixture::OrvexFixture() {
  world.system<engine::InputSystem>();  // virtual buttons' presses reach the frames
  store.emplace(dir.path() / "prefs.json");
  engine::PreferenceStore::install(&*store);

  managerObject = &world.create("Manager");
  managerObject->setActive(false);  // filled in first, like a loaded scene
  manager = &managerObject->add<orvex::Orvex_GameManager>();
  timer = &managerObject->add<orvex::Orvex_Timer>();
  ui = &managerObject->add<orvex::Orvex_UIManager1>();
  managerObject->add<engine::AudioSource>().playOnAwake = false;

  auto& canvas = world.create("Canvas");
  // Makes a hidden child of the canvas, so a panel found active later was shown by the code under
  // test.
  auto panel = [&](const char* name) {
    auto& p = world.create(name, &canvas);
    p.setActive(false);
    return &p;
  };
  manager->missionDailog = panel("MissionDialog");
  manager->missionText = &world.create("MissionText", manager->missionDailog.get()).add<engine::Text>();
  manager->txt_Level = &world.create("LevelCaption", &canvas).add<engine::Text>();
  manager->pnl_txt_Level = panel("LevelCaptionPanel");
  // The order is fixed: tests address these sets by index, 0 for the car, 1 for the plane, 2 for
  // the robot and 3 for the shared controls.
  for (const char* name : {"CarControls", "PlaneControls", "RobotControls", "SharedControls"})
    manager->playerControlles.push_back(panel(name));
  manager->transformBtn = panel("TransformButton");
  manager->shootingModeBtn = panel("ShootingModeButton");
  manager->dumyPlane = &world.create("DummyPlane");
  manager->truck = &world.create("CarrierTruck");
  // Child 2 is the part the manager switches off when a jeep is left, so the truck needs at least
  // three.
  for (int i = 0; i < 3; ++i) world.create("TruckPart" + std::to_string(i), manager->truck.get());

  ui->LoadingDailog = panel("Loading");
  ui->pauseDailog = panel("Pause");
  ui->gameWinDailog = panel("Win");
  ui->gameLoseDailog = panel("Lose");
  ui->storyDailog = panel("Story");
  ui->nextBtn = &world.create("Next", ui->gameWinDailog.get());
  ui->rewardedBtn = panel("RewardedVideo");
  ui->fuelUpgradeBtn = &world.create("FuelUpgrade", &canvas);
  ui->coinsText = &world.create("Coins", &canvas).add<engine::Text>();
  for (int i = 0; i < 3; ++i) ui->fuelLevels.push_back(panel("FuelMark"));
  timer->timeSlider = &world.create("TimeSlider", &canvas).add<engine::Slider>();
  timer->fuelSlider = &world.create("FuelSlider", &canvas).add<engine::Slider>();

  auto& cam = world.create("MainCam");
  // All three cameras start disabled, which lets a test tell which one the manager turned on.
  cam.add<kits::CarCamera>().setEnabled(false);
  cam.add<kits::SmoothFollow>().setEnabled(false);
  cam.add<orvex::Orvex_CameraSmoothFollow>().setEnabled(false);
  manager->mainCam = &cam;

  auto& siren = world.create("Siren");
  manager->policeSiren = &siren.add<engine::AudioSource>();
  manager->policeSiren->setEnabled(false);

  levels = &world.create("Levels");
  manager->levels = levels;
  // Level i becomes child i - 1 of Levels and element i - 1 of `stats`; both must keep this order
  // for the lookups by level number.
  for (int i = 1; i <= 12; ++i) {
    auto& root = world.create("Level" + std::to_string(i), levels);
    root.setActive(false);
    stats.push_back(&root.add<orvex::Orvex_LevelStats>());
  }
}

// Withdraws the global pointer before the store itself is destroyed with the members.
OrvexFixture::~OrvexFixture() { engine::PreferenceStore::install(nullptr); }

engine::SceneObject& OrvexFixture::vehicle(const std::string& name) {
  auto& v = world.create(name);
  v.setActive(false);
  v.tag = "Player";
  for (int i = 0; i < 3; ++i) {
    auto& c = world.create("Part" + std::to_string(i), &v);
    // The inner child starts off, so that level 8's lights can be seen to come on.
    world.create("Part" + std::to_string(i) + "0", &c).setActive(false);
  }
  v.add<engine::AudioSource>().playOnAwake = false;
  // Kinematic bodies are not moved by forces or gravity, so a vehicle stays where a test or the
  // manager puts it.
  v.add<engine::Rigidbody>().isKinematic = true;
  // The names must match exactly: Jeep1Dumy gets no car controller. An animator goes to any name
  // that contains "Transformation".
  if (name == "Jeep1" || name == "Jeep2" || name == "Truck")
    v.addComponent(engine::Registry::get().find("CarController")->create());
  if (name.find("Transformation") != std::string::npos) v.add<engine::Animator>();
  return v;
}

orvex::Orvex_LevelStats& OrvexFixture::level(int number, int objectives, std::vector<engine::SceneObject*> vehicles) {
  orvex::Orvex_LevelStats& s = *stats[static_cast<size_t>(number - 1)];
  engine::SceneObject& root = s.object();
  for (int k = 0; k < objectives; ++k) {
    auto& o = world.create("Objective" + std::to_string(k), &root);
    o.setActive(false);
    s.objectives.push_back(&o);
  }
  // Poses follow the number of vehicles, not of objectives, and stand at x = 10, 20, 30 so that
  // each can be recognised.
  for (size_t i = 0; i < vehicles.size(); ++i) {
    s.objVehicles.push_back(vehicles[i]);
    auto& pose = world.create("Start" + std::to_string(i), &root);
    pose.setPosition({10.0f * static_cast<float>(i + 1), 0, 0});
    s.playerStartingPos.push_back(&pose);
  }
  s.instruction = "Fly the jeeps over";
  return s;
}

engine::SceneObject& OrvexFixture::objective(int number, int k) const {
  return *stats[static_cast<size_t>(number - 1)]->objectives[static_cast<size_t>(k)];
}

void OrvexFixture::start(int number, bool closeDialog) {
  // The number has to be stored before the manager wakes and reads it. Closing the dialog returns
  // the time scale from 0.01 to 1; tests that step through time need that.
  launch::keys::Orvex_CurrentLevel.set(number);
  managerObject->setActive(true);
  world.frame(kDt);
  if (closeDialog) manager->DeActiveMissionDailog();
}

std::vector<std::string> OrvexFixture::analyticsTexts() const {
  return testing_support::analyticsTexts(trace);
}

}  // namespace orvex_test
