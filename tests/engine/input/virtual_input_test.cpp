// Virtual buttons and axes across frames, as game code reads them.

#include <gtest/gtest.h>

#include "engine/input/virtual_input.hpp"

namespace {

// The input object behind get() outlives each test, so the fixture clears it on both sides;
// without that a button left held or an axis left pushed would carry into the next test. No World
// runs here: frame() calls beginFrame directly, and each call is one 1/60 s input phase.
class VirtualInputTest : public ::testing::Test {
 protected:
  VirtualInputTest() { in.clear(); }
  ~VirtualInputTest() override { in.clear(); }
  engine::VirtualInput& in = engine::VirtualInput::get();
  void frame() { in.beginFrame(1.0f / 60); }
};

TEST_F(VirtualInputTest, AButtonReportsItsEdgesInOneFrameEach) {
  struct Step {
    const char* write;  // "press", "release", "forceUp" or "" before the frame
    bool held, pressed, released;
  } steps[] = {
      {"press", true, true, false},  {"", true, false, false},        {"press", true, false, false},
      {"release", false, false, true}, {"", false, false, false},     {"release", false, false, false},
      {"press", true, true, false},  {"forceUp", false, false, false}, {"", false, false, false},
  };
  int n = 0;
  for (auto& s : steps) {
    if (std::string(s.write) == "press") in.press("Fire");
    if (std::string(s.write) == "release") in.release("Fire");
    if (std::string(s.write) == "forceUp") in.forceUp("Fire");
    // The forceUp step is read with no frame in between, so it must take effect at once and show
    // no released edge. The step after it runs a frame to prove that no late edge turns up.
    if (std::string(s.write) != "forceUp") frame();
    EXPECT_EQ(in.held("Fire"), s.held) << "step " << n;
    EXPECT_EQ(in.pressed("Fire"), s.pressed) << "step " << n;
    EXPECT_EQ(in.released("Fire"), s.released) << "step " << n;
    ++n;
  }
}

TEST_F(VirtualInputTest, ATapWithinOneFrameIsHeldForAFrameThenReleased) {
  // Press and release written in the same input phase.
  struct Step {
    bool held, pressed, released;
  } steps[] = {{true, true, false}, {false, false, true}, {false, false, false}};
  in.press("Transform");
  // The release must wait a frame behind the press: frame 0 reads pressed and held, frame 1
  // released, frame 2 nothing.
  in.release("Transform");
  int n = 0;
  for (auto& s : steps) {
    frame();
    EXPECT_EQ(in.held("Transform"), s.held) << "frame " << n;
    EXPECT_EQ(in.pressed("Transform"), s.pressed) << "frame " << n;
    EXPECT_EQ(in.released("Transform"), s.released) << "frame " << n;
    ++n;
  }
  // Tapped again while its release is still to come: a second press, held on.
  in.press("Transform");
  in.release("Transform");
  frame();
  // The button is held here with its release still pending. The new press reports a fresh pressed
  // edge and drops that release, which is why the button is still held a frame later.
  in.press("Transform");
  frame();
  EXPECT_TRUE(in.pressed("Transform"));
  EXPECT_TRUE(in.held("Transform"));
  frame();
  EXPECT_TRUE(in.held("Transform"));
}

TEST_F(VirtualInputTest, ForcingEverythingUpLeavesNoEdges) {
  in.press("A");
  in.press("B");
  frame();
  in.forceUp();
  frame();
  for (const char* b : {"A", "B"}) EXPECT_FALSE(in.held(b) || in.pressed(b) || in.released(b)) << b;
}

TEST_F(VirtualInputTest, SmoothedAxesFollowTheRawValueAtTheirRates) {
  in.setAxis("Horizontal", 1);
  frame();
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 1);
  // One frame at 3 per second moves the axis 3/60 = 0.05, so the 19 frames that follow bring it to
  // 20 * 0.05 = 1.
  EXPECT_NEAR(in.axis("Horizontal"), 3.0f / 60, 1e-5f);
  for (int i = 0; i < 19; ++i) frame();
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);  // 1/3 s at 3 per second
  in.setAxis("Horizontal", -1);
  frame();
  // Without the snap the axis would read 1 - 0.05 = 0.95 here instead of -0.05.
  EXPECT_NEAR(in.axis("Horizontal"), -3.0f / 60, 1e-5f);  // reversing snaps through 0
  in.setAxis("Horizontal", 0);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
  in.setAxis("Vertical", 7);
  // Raw values are clamped to 1 as they are written; no frame is needed to read them.
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1);
}

TEST_F(VirtualInputTest, DeltaAxesHoldTheirValueUnsmoothedAndUnbounded) {
  in.setDeltaAxis("Mouse X", 12.5f);
  frame();
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 12.5f);
  EXPECT_FLOAT_EQ(in.axisRaw("Mouse X"), 12.5f);
  in.setAxis("Mouse X", 0.5f);  // an ordinary write makes it an ordinary axis again
  frame();
  EXPECT_LT(in.axis("Mouse X"), 12.5f);
}

}  // namespace
