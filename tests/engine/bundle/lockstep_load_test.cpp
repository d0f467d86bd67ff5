// Bundle loads and asynchronous scene loads in lockstep: they finish on a
// frame fixed by the work, stepping their progress a tenth a frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bundle/bundle.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "tests/support/lockstep.hpp"
#include "tests/support/run_vont.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
namespace fs = std::filesystem;

// A case fixes both the frame on which the load ends and the progress seen on the way there.
struct LoadCase {
  const char* what;
  bool damaged;          // the archive cut to half its length
  int doneOnFrame;       // loaded before the first frame
  std::string progress;  // the progress seen after each frame, in hundredths
};

class LockstepBundleLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LockstepBundleLoad, EndsOnAFixedFrame) {
  const LoadCase& c = GetParam();
  // Declared first, so lockstep outlasts the worlds made below.
  testing_support::Lockstep lockstep;
  testing_support::TempDir dir("vont-lockstep-bundle");
  std::string bytes = testing_support::readText(fs::path(VONT_BINARY_DIR) / "bundles" / "main.bundle");
  if (c.damaged) bytes.resize(bytes.size() / 2);
  dir.write("main.bundle", bytes);
  // The second run has to repeat the first exactly, in a new world.
  for (int runNo = 0; runNo < 2; ++runNo) {
    engine::World world;
    auto load = engine::loadBundleAsync(dir.path() / "main.bundle");
    std::string progress;
    int frame = 0;
    // The limit of 30 turns a load that never ends into a wrong frame count instead of a hang.
    while (!load->done && frame < 30) {
      world.frame(1.0f / 60.0f);
      ++frame;
      // Adding 0.5 before the cast rounds to the nearest hundredth, so 0.587 is written as 59 and
      // not 58.
      progress += (progress.empty() ? "" : " ") + std::to_string(static_cast<int>(load->progress * 100 + 0.5f));
    }
    EXPECT_EQ(frame, c.doneOnFrame) << c.what;
    EXPECT_EQ(progress, c.progress) << c.what;
    EXPECT_EQ(load->bundle != nullptr, !c.damaged) << c.what;
    // Without this the second run would be refused, because the bundle would still be loaded.
    engine::ContentBundle::unloadAll();
  }
}

// The sound bundle lists eleven values for its eleven frames. The damaged one ends on frame 2 with
// progress at 100 and no bundle, so full progress means finished, not succeeded. The names come
// from the damaged flag, so a third case would need another way to tell them apart.
INSTANTIATE_TEST_SUITE_P(Bundles, LockstepBundleLoad,
                         ::testing::Values(LoadCase{"a sound bundle", false, 11, "0 10 20 30 40 50 59 69 79 89 100"},
                                           LoadCase{"a damaged bundle", true, 2, "0 100"}),
                         [](const auto& p) { return p.param.damaged ? "Damaged" : "Sound"; });

TEST(LockstepSceneLoad, AnAsynchronousLoadReplacesTheSceneAtTheEndOfTheNextFrame) {
  testing_support::Lockstep lockstep;
  testing_support::TempDir dir("vont-lockstep-scene");
  dir.write("content/scenes/a.json", R"({"name": "A", "objects": [{"name": "InA"}]})");
  // Has to come before the load, whose path is relative to this root.
  engine::Content::get().setRoot(dir.path() / "content");
  engine::World world;
  auto& scenes = engine::SceneManager::of(world);
  auto op = scenes.loadSceneAsync("scenes/a.json");
  world.frame(1.0f / 60.0f);
  EXPECT_FALSE(op->done) << "the parse is seen done at the end of frame 1";
  EXPECT_EQ(world.find("InA"), nullptr);
  // The second frame puts the parsed scene in place, and done turns true on that same frame.
  world.frame(1.0f / 60.0f);
  EXPECT_TRUE(op->done);
  EXPECT_NE(world.find("InA"), nullptr);
  // There is no fixture to do this, and the root is shared with the tests that follow.
  engine::Content::get().clear();
}

}  // namespace
