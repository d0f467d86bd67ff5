// Picking a level in Kelda's generated menu with keys alone: the arrow keys
// turn the pages, the number keys 1, 2 and 3 open the first, second and third
// level of the page shown, and a locked level's key does nothing.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <optional>

#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/preference_store.hpp"
#include "game/kelda/kelda_main_menu.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/support/kelda/mounted_bundle.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr float kDt = 0.02f;

class KeldaMenuKeys : public ::testing::Test {
 protected:
  KeldaMenuKeys() {
    store.emplace(dir.path() / "prefs.json");
    engine::PreferenceStore::install(&*store);
    engine::VirtualInput::get().clear();
    auto owned = std::make_unique<engine::SdlInput>();
    sdl = owned.get();
    engine::InputSystem::of(world).attach(std::move(owned));
  }
  ~KeldaMenuKeys() override {
    engine::VirtualInput::get().clear();
    engine::PreferenceStore::install(nullptr);
  }

  // The menu scene as the bundle ships it, opened on the level selection.
  kelda::Kelda_MainMenu& open(int unlocked) {
    launch::keys::Kelda2_UnlockedLevels.set(unlocked);
    launch::keys::Kelda2_OpenSelectedLevel.set(-1);
    EXPECT_TRUE(world.system<engine::SceneManager>().loadNow("scenes/kelda_main_menu.json", "start"));
    seconds(1);
    auto* menu = world.findObjectOfType<kelda::Kelda_MainMenu>();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  // A key tapped as a player does: down for a tenth of a second.
  void tap(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    sdl->handle(e);
    seconds(0.1f);
    e.type = SDL_KEYUP;
    sdl->handle(e);
    seconds(0.2f);
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world.frame(kDt);
  }
  static int opened() { return launch::keys::Kelda2_OpenSelectedLevel.get(); }

  testing_support::TempDir dir{"kelda-menu-keys"};
  std::optional<engine::PreferenceStore> store;
  kelda_test::MountedBundle bundle_;
  engine::World world;
  engine::SdlInput* sdl = nullptr;
};

TEST_F(KeldaMenuKeys, TheNumberKeysOpenTheLevelsOfThePageShown) {
  kelda::Kelda_MainMenu& menu = open(5);  // levels 1 to 6 open
  tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(menu.pageNum, 1);
  tap(SDL_SCANCODE_2);
  EXPECT_EQ(opened(), 4) << "2 on the second page opens level 5 (stored as 4)";
}

TEST_F(KeldaMenuKeys, ALockedLevelsKeyDoesNothing) {
  open(0);  // level 1 alone
  tap(SDL_SCANCODE_2);
  tap(SDL_SCANCODE_3);
  EXPECT_EQ(opened(), -1);
  tap(SDL_SCANCODE_1);
  EXPECT_EQ(opened(), 0) << "1 opens level 1, the one level open";
}

}  // namespace
