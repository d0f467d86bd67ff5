// Graphics quality: the stored choice and its defaults, the automatic
// resolution's steps and hysteresis, and the round primitives' detail.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh_data.hpp"
#include "engine/render/quality.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"

namespace {

using engine::DynamicResolution;
using engine::Quality;

struct WindowCase {
  const char* what;
  std::vector<double> windowMs;  // the frame time of every frame of each successive window
  std::vector<float> scales;     // the scale after each window
};

TEST(DynamicResolution, StepsOnlyWhenWellAwayFromTheTargetAndStaysWithinItsRange) {
  // A target of 60 is 16.7 ms a frame, and each full window moves the scale by at most 0.1. The
  // rows hold at 14 and 18 ms but move at 10 and 30, which leaves a band around the target where
  // the scale does not swing back and forth.
  const WindowCase cases[] = {
      {"on target", {16.7, 16.7}, {1.0f, 1.0f}},
      {"slow steps down a step a window", {30, 30, 30}, {0.9f, 0.8f, 0.7f}},
      {"no lower than 0.4", {50, 50, 50, 50, 50, 50, 50, 50}, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.4f, 0.4f}},
      {"slightly slow holds", {18, 18, 18}, {1.0f, 1.0f, 1.0f}},
      {"fast again steps back up", {30, 30, 10, 10, 10}, {0.9f, 0.8f, 0.9f, 1.0f, 1.0f}},
      {"between the thresholds holds after a drop", {30, 14, 14}, {0.9f, 0.9f, 0.9f}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    DynamicResolution d(60);
    std::vector<float> got;
    for (double ms : c.windowMs) {
      // Feeds exactly one window, so each scale read afterwards is the result of a complete
      // average.
      for (int i = 0; i < DynamicResolution::kWindow; ++i) d.frame(ms);
      got.push_back(d.scale());
    }
    ASSERT_EQ(got.size(), c.scales.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.scales[i], 1e-4f) << "after window " << i;
  }
}

TEST(DynamicResolution, AShortSpikeWithinAWindowIsAveragedAway) {
  DynamicResolution d(60);
  // The average is 15 + 45 / kWindow ms. The scale starts at its upper limit, so only a wrong step
  // down could show here.
  for (int i = 0; i < DynamicResolution::kWindow; ++i) d.frame(i == 5 ? 60.0 : 15.0);
  EXPECT_FLOAT_EQ(d.scale(), 1.0f);
}

TEST(DynamicResolution, ANewSceneGoesToItsScaleAfterItsFirstFrames) {
  struct Case {
    const char* what;
    float before;    // the scale the last scene left
    double frameMs;  // each of the new scene's first frames
    float after;     // the scale once they are averaged
  };
  // The moves fit before * sqrt(16.7 / frameMs), taken down to a tenth and kept within 0.4 to 1,
  // because the pixel count goes with the square of the scale. For 50 ms that is 0.577, so 0.5;
  // for 5 ms from 0.5 it is 0.91, so 0.9. The 17 ms row would come to 0.69 but is close enough to
  // the target to stay.
  const Case cases[] = {
      {"slow: down at once, the cost taken to go with the pixels", 1.0f, 50, 0.5f},
      {"very slow: no lower than 0.4", 1.0f, 200, 0.4f},
      {"cheap: up at once", 0.5f, 5, 0.9f},
      {"very cheap: no higher than 1", 0.4f, 1, 1.0f},
      {"near the target: holds", 0.7f, 17, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DynamicResolution d(60);
    d.reset(c.before);
    d.startScene();
    // If this frame were averaged in, its 500 ms would drag down even the cheap scenes.
    d.frame(500);  // the frame that changed the scene is left out
    for (int i = 0; i < DynamicResolution::kSettleWindow - 1; ++i) d.frame(c.frameMs);
    EXPECT_NEAR(d.scale(), c.before, 1e-4f) << "before the short window is full";
    d.frame(c.frameMs);
    EXPECT_NEAR(d.scale(), c.after, 1e-4f);
    // Then whole windows again: one frame short of one changes nothing.
    for (int i = 0; i < DynamicResolution::kWindow - 1; ++i) d.frame(100);
    // At 100 ms a frame, a full window would have stepped the scale down. That it holds shows
    // counting began afresh after the short window.
    EXPECT_NEAR(d.scale(), c.after, 1e-4f);
  }
}

TEST(QualityChoice, StoredChoiceElsePlatformDefault) {
  struct Case {
    engine::platform::Kind platform;
    const char* stored;  // null: nothing stored
    Quality expected;
  };
  // A stored choice wins over the platform's default, and a text that names no quality, such as
  // "ultra", counts as nothing stored.
  const Case cases[] = {
      {engine::platform::Kind::desktop, nullptr, Quality::high},
      {engine::platform::Kind::android, nullptr, Quality::automatic},
      {engine::platform::Kind::ios, "low", Quality::low},
      {engine::platform::Kind::desktop, "auto", Quality::automatic},
      {engine::platform::Kind::desktop, "ultra", Quality::high},
  };
  // The platform kind is shared by the whole process, so it is put back at the end for later
  // tests.
  const auto before = engine::platform::kind();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    engine::PreferenceStore store;
    engine::PreferenceStore::install(&store);
    engine::platform::setKind(c.platform);
    if (c.stored) store.setText(engine::kQualityKey, c.stored);
    EXPECT_EQ(engine::storedQuality(), c.expected);
    engine::storeQuality(Quality::medium);
    EXPECT_EQ(store.getText(engine::kQualityKey), "medium");
    // The installed pointer refers to this pass's local store and must be cleared before that
    // store is destroyed. The loop uses only EXPECT, since an ASSERT would return early and skip
    // both this and the restoring of the platform.
    engine::PreferenceStore::install(nullptr);
  }
  engine::platform::setKind(before);
}

TEST(QualityChoice, NamesReadBack) {
  for (Quality q : {Quality::low, Quality::medium, Quality::high, Quality::automatic})
    EXPECT_EQ(engine::parseQuality(engine::qualityName(q)), q);
  // Names are matched by case, and an unknown one gives no value instead of a default; falling
  // back is left to storedQuality().
  EXPECT_EQ(engine::parseQuality("High"), std::nullopt);
}

TEST(PrimitiveDetail, FewerSegmentsMakeFewerTrianglesOfTheSameSize) {
  for (engine::Primitive kind :
       {engine::Primitive::sphere, engine::Primitive::capsule, engine::Primitive::cylinder, engine::Primitive::cone}) {
    engine::MeshData full = engine::makePrimitive(kind);
    engine::MeshData coarse = engine::makePrimitive(kind, 12);
    // With 12 segments a shape must have fewer than half the triangles of the default one, while
    // its radius may differ by no more than 0.05, so lower detail does not visibly shrink it.
    EXPECT_LT(coarse.indices.size() * 2, full.indices.size()) << static_cast<int>(kind);
    EXPECT_NEAR(coarse.radius(), full.radius(), 0.05f) << static_cast<int>(kind);
  }
}

}  // namespace
