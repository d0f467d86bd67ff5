#include "tests/layers/layer_check.hpp"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// The project's own tree keeps to the layers: an include that points up or
// across fails here, named by file and line.
TEST(Layers, SourceTreeIncludesPointOnlyDownward) {
  const auto violations = layers::check(VONT_SOURCE_DIR);
  EXPECT_TRUE(violations.empty()) << "These includes point up or across the layers:\n"
                                  << layers::describe(violations);
}

// A small tree with one planted include per rule, beside allowed ones (downward
// includes, a neighbour file, a comment, the engine's own platform headers,
// app/ and tools/ including anything): exactly the planted ones are reported.
TEST(Layers, EachRuleReportsItsUpwardIncludeByFileAndLine) {
  const std::vector<layers::Violation> expected = {
      {"engine/core/clock.hpp", 4, "engine/core may not include engine/data (\"engine/data/codec.hpp\")"},
      {"engine/data/table.hpp", 3, "engine/data may not include engine/render (\"engine/render/mesh.hpp\")"},
      {"engine/render/mesh.hpp", 5, "engine/render may not include kits/car (\"kits/car/car.hpp\")"},
      {"kits/car/car.hpp", 5, "kits/car may not include game/common (\"game/common/mission/objective.hpp\")"},
      {"kits/car/engine_sound.hpp", 2, "kits/car may not include <AL/al.h>: only engine/ wraps the platform libraries"},
      {"game/combat/aim.hpp", 3, "game/combat may not include game/vont (\"../vont/vont_game_manager.hpp\")"},
      {"game/common/mission/objective.hpp", 4,
       "game/common may not include game/vont (\"game/vont/vont_game_manager.hpp\")"},
      {"game/kelda/kelda_game_manager.hpp", 3, "game/kelda may not include game/vont (\"game/vont/vont_forms.hpp\")"},
      {"game/launch/catalogue.hpp", 3,
       "game/launch may not include game/common (\"game/common/mission/objective.hpp\")"},
      {"game/vont/vont_game_manager.cpp", 2,
       "game/vont may not include <SDL2/SDL.h>: only engine/ wraps the platform libraries"},
      {"game/vont/vont_game_manager.hpp", 5, "game/vont may not include app (\"app/runner.hpp\")"},
  };
  const auto found = layers::check(std::string(VONT_SOURCE_DIR) + "/tests/data/layers/upward");
  EXPECT_EQ(layers::describe(found), layers::describe(expected));
}

// A root that is not a source tree is an error, not a tree without faults.
TEST(Layers, ARootWithoutSourceFoldersIsAnError) {
  EXPECT_THROW(layers::check(std::string(VONT_SOURCE_DIR) + "/tests/data/layers/upward/tools"), std::runtime_error);
}

}  // namespace
