// The controls demo scene driven through the runner by a scripted pointer, as
// a finger on a touch screen would drive it.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "tests/support/case_names.hpp"
#include "tests/support/run_vont.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using nlohmann::json;

struct Drag {
  const char* what;
  float downX, downY;  // where the finger lands (pixels of the 1280x720 screen)
  float toX, toY;      // where it is dragged
  bool walks;          // the figure goes forwards and to the right
};

void PrintTo(const Drag& d, std::ostream* os) {
  *os << d.what << ": (" << d.downX << ", " << d.downY << ") to (" << d.toX << ", " << d.toY << "), "
      << (d.walks ? "walks" : "stands");
}

class ControlsDemoDrag : public ::testing::TestWithParam<Drag> {
 protected:
  // Runs the scene with `script`, returning the dumps by path.
  std::map<std::string, std::vector<json>> run(const std::string& script) {
    // The script, the data folder and the trace all lie in the fixture's own temporary folder, so
    // no case sees what another one left.
    dir.write("script.txt", script);
    EXPECT_EQ(testing_support::runVont({"--headless", "--scene", "ControlsDemo", "--content",
                                        std::string(VONT_SOURCE_DIR) + "/content", "--data-dir",
                                        (dir.path() / "data").string(), "--trace", (dir.path() / "trace.jsonl").string(),
                                        "--script", (dir.path() / "script.txt").string()}),
              0);
    // Each path's dumps keep the order of the trace, so an index into the list follows the order
    // of the script's dump lines.
    std::map<std::string, std::vector<json>> dumps;
    for (const json& j : testing_support::readTrace(dir.path() / "trace.jsonl")) {
      EXPECT_NE(j["event"], "error") << j.dump();
      if (j["event"] == "dump") dumps[j["path"]].push_back(j);
    }
    return dumps;
  }

  // The first component of the type wins. Without one the result is a null value, and reading a
  // number from it throws, which fails the test.
  static json fieldsOf(const json& dump, const std::string& type) {
    for (auto& c : dump["components"])
      if (c["type"] == type) return c["fields"];
    return nullptr;
  }

  testing_support::TempDir dir{"vont-controls-demo"};
};

TEST_P(ControlsDemoDrag, MovesTheFigureOnlyFromTheJoystick) {
  const Drag& d = GetParam();
  char script[512];
  std::snprintf(script, sizeof script,
                "0.2 dump Canvas/Joystick\n"
                "0.2 dump Figure\n"
                "0.5 pointer down 1 %g %g\n"
                "0.6 pointer move 1 %g %g\n"
                "2.0 dump Figure\n"
                "2.0 dump Canvas/Joystick/Knob\n"
                "2.1 pointer up 1 %g %g\n"
                "2.5 dump Figure\n"
                "2.5 quit\n",
                d.downX, d.downY, d.toX, d.toY, d.toX, d.toY);
  auto dumps = run(script);
  // Asking the map for a path that was never dumped adds an empty list, so a missing dump shows
  // here as a size of 0 before anything is indexed.
  ASSERT_EQ(dumps["Figure"].size(), 3u);
  ASSERT_EQ(dumps["Canvas/Joystick"].size(), 1u);

  // The joystick takes pointers where its image is laid out: 240 units square,
  // 60 from the left and 40 from the bottom of the screen.
  EXPECT_EQ(fieldsOf(dumps["Canvas/Joystick"][0], "OnScreenJoystick")["rect"], json({60.0, 440.0, 240.0, 240.0}));

  // Dump 0 is taken at 0.2 s, before the touch. Dump 1 comes at 2.0 s with the finger still down,
  // 1.4 s after its move, and dump 2 at 2.5 s, 0.4 s after it lifts.
  const json start = dumps["Figure"][0]["position"], held = dumps["Figure"][1]["position"];
  const float humWhileHeld = fieldsOf(dumps["Figure"][1], "AudioSource")["pitch"];
  const float humAfter = fieldsOf(dumps["Figure"][2], "AudioSource")["pitch"];
  const json knob = fieldsOf(dumps["Canvas/Joystick/Knob"][0], "UiRect")["position"];
  if (d.walks) {
    EXPECT_GT(held[2].get<float>(), start[2].get<float>() + 1) << d.what << ": forwards";
    EXPECT_GT(held[0].get<float>(), start[0].get<float>() + 0.5) << d.what << ": to the right";
    EXPECT_GT(humWhileHeld, 1.2f) << d.what << ": the hum rises with the speed";
    EXPECT_GT(knob[0].get<float>(), 10) << d.what << ": the knob follows the finger";
    // Screen y grows downwards: the finger goes from 560 up to 490, so the knob's y must be
    // negative.
    EXPECT_LT(knob[1].get<float>(), -10) << d.what;
  } else {
    // Compared exactly, without a tolerance: a touch that did not begin on the joystick may not
    // shift the figure at all.
    EXPECT_EQ(held, start) << d.what;
    EXPECT_EQ(knob, json({0.0, 0.0})) << d.what;
  }
  // The small margin lets the standing cases pass, where the pitch may be the same in both dumps.
  EXPECT_LT(humAfter, humWhileHeld + 1e-3f) << d.what;
  EXPECT_LT(humAfter, 1.0f) << d.what << ": letting go slows the figure down";
}

// The joystick covers x from 60 to 300 and y from 440 to 680, so its centre is (180, 560) and a
// touch at x 400 misses it. All three drags go 70 pixels right and 70 up, so only the starting
// point decides whether the figure walks.
INSTANTIATE_TEST_SUITE_P(
    Pointers, ControlsDemoDrag,
    ::testing::Values(Drag{"a drag from the joystick's centre up and right", 180, 560, 250, 490, true},
                      Drag{"a drag that starts beside the joystick", 400, 560, 470, 490, false},
                      Drag{"a drag that starts on the horn button", 1120, 590, 1190, 520, false}),
    testing_support::ByWhat());

}  // namespace
