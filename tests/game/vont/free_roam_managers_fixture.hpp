#pragma once
// A free-roam scene built in code on the mission scene of MissionFixture: the
// manager object carries the Vont manager in free mode, its UI and clock, the
// free-roam manager and the free-roam UI manager. The forms are a robot, a car
// and a bike with a camera and a control set each; the free-roam manager's
// panels, texts and health bar are plain scene objects. Nothing runs until
// begin().

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/ui_manager.hpp"
#include "tests/game/vont/mission_fixture.hpp"

namespace vont_test {

class FreeRoamFixture : public MissionFixture {
 protected:
  FreeRoamFixture() {
    manager->isFreeMode = true;
    manager->TimerScript = timer;
    fm = &managerObject->add<vont::FreeModeManager>();
    freeUi = &managerObject->add<vont::UIManager>();

    robot = &vehicle(Kind::robot, "Robot");
    car = &vehicle(Kind::car, "Car");
    bike = &vehicle(Kind::bike, "Bike");
    manager->player = robot;
    manager->freeModePlayers = {robot, robot, car, bike};
    for (int i = 0; i < 4; ++i) {
      cameras.push_back(&hidden("FormCamera" + std::to_string(i)));
      canvases.push_back(&hidden("FormControls" + std::to_string(i)));
      auto& figure = hidden("Figure" + std::to_string(i));
      figure.setPosition({10.0f * i, 0, 5});
      manager->transformations.push_back(&figure);
      manager->freeModeCameras.push_back(cameras.back());
      manager->freeModeCanvas.push_back(canvases.back());
    }
    for (int i = 0; i < 6; ++i) {
      auto& point = world.create("SpawnPoint" + std::to_string(i));
      point.setPosition({100.0f + 20 * i, 0, 100});
      manager->spawnPoints.push_back(&point);
    }

    // The free-roam manager's forms: robot, car, bike, the cameras and controls
    // of the same forms.
    fm->players = {robot, car, bike};
    fm->playerCameras = {cameras[0], cameras[2], cameras[3]};
    fm->controlsCanvas = {canvases[0], canvases[2], canvases[3]};
    fm->missionIcon = {&hidden("CarMissionIcon"), &hidden("CoinMissionIcon")};
    fm->missionComplete = &hidden("MissionComplete");
    fm->missionOver = &hidden("MissionOver");
    fm->missionPanel = &hidden("MissionPanel");
    fm->missionCoinPanel = &hidden("MissionCoinPanel");
    fm->healthText = &hidden("HealthNotice");
    fm->rewardedUnable = &hidden("NoVideoNotice");
    auto& popup = hidden("ScorePopup");
    world.create("ScorePopupText", &popup).add<engine::Text>();
    fm->scoreText = &popup;
    fm->enemyCounter = &textIn(hidden("CounterPanel"), "EnemyCounter");
    fm->totalCounter = &textIn(hidden("TotalPanel"), "TotalCounter");
    fm->timerText = &textIn(hidden("TimerPanel"), "TimerText");
    fm->totalScoreText = &world.create("TotalScore").add<engine::Text>();
    fm->healthSlider = &world.create("HealthBar").add<engine::Image>();
    auto& source = world.create("FreeRoamAudio").add<engine::AudioSource>();
    source.playOnAwake = false;
    fm->myAudio = &source;
    fm->maxHealth = fm->playerHealth = 100;

    freeUi->PauseDialouge = &hidden("PauseDialog");
    freeUi->LoadingDialouge = &hidden("LoadingDialog");
    freeUi->WinDialouge = &hidden("WinDialog");
    freeUi->LoseDialouge = &hidden("LoseDialog");
    freeUi->Next = &world.create("NextButton");
    freeUi->rewardText = &world.create("WinReward").add<engine::Text>();
    freeUi->rewardTextLost = &world.create("LoseReward").add<engine::Text>();
  }

  engine::SceneObject& hidden(const std::string& name) {
    auto& o = world.create(name);
    o.setActive(false);
    return o;
  }
  engine::Text& textIn(engine::SceneObject& panel, const std::string& name) {
    return world.create(name, &panel).add<engine::Text>();
  }

  // Activates the scene and runs its first frame.
  void begin() {
    managerObject->setActive(true);
    world.frame(kDt);
  }

  // A template of a collider-carrying object tagged `tag`.
  static engine::TemplateRef taggedTemplate(const std::string& name, const std::string& tag) {
    auto root = std::make_unique<engine::SceneObject>(name);
    root->tag = tag;
    root->add<engine::BoxCollider>().size = engine::vec3(1);
    return engine::TemplateRef{std::make_shared<engine::Prototype>(engine::Prototype{name, std::move(root)})};
  }

  // Scene roots named `name`.
  int countNamed(const std::string& name) const {
    int n = 0;
    for (auto& r : world.roots())
      if (r->name == name) ++n;
    return n;
  }

  int traced(const std::string& event) const { return static_cast<int>(trace.named(event).size()); }
  int analyticsCount(const std::string& text) const {
    int n = 0;
    for (auto& t : analyticsTexts())
      if (t == text) ++n;
    return n;
  }
  // The "Reward" the store's file holds: what a killed process keeps.
  int flushedReward() const {
    std::ifstream in(dir.path() / "prefs.json");
    if (!in) return 0;
    const nlohmann::json file = nlohmann::json::parse(in);
    return file.contains("int") ? file["int"].value("Reward", 0) : 0;
  }

  vont::FreeModeManager* fm = nullptr;
  vont::UIManager* freeUi = nullptr;
  engine::SceneObject* robot = nullptr;
  engine::SceneObject* car = nullptr;
  engine::SceneObject* bike = nullptr;
  std::vector<engine::SceneObject*> cameras, canvases;
};

}  // namespace vont_test
