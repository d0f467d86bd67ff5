// Frames drawn through SDL's offscreen driver: what is on screen, and where.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/render/offscreen_gl.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using nlohmann::json;
using testing_support::ContentFolder;
using testing_support::OffscreenGl;

// Builds small scenes as JSON, draws one frame of each without a window and checks the colours at
// chosen pixels. The helpers build on each other: meshAt uses object, stage puts a camera and
// ambient light ahead of a test's own objects, and the fixture's frame loads the result into a
// fresh world and hands back the pixels. looksLike then puts one pixel through a colour test and
// reports the colour it found. The last test runs the built program instead and checks the picture
// and the trace it leaves on disk.
struct Rgb {
  int r, g, b;
};

Rgb at(const engine::Bitmap& b, int x, int y) {
  const uint8_t* p = b.at(x, y);
  return {p[0], p[1], p[2]};
}

::testing::AssertionResult looksLike(const engine::Bitmap& b, int x, int y, const char* name,
                                     bool (*test)(Rgb)) {
  Rgb c = at(b, x, y);
  if (test(c)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") should be " << name << " but is (" << c.r
                                       << ", " << c.g << ", " << c.b << ")";
}

bool red(Rgb c) { return c.r > 150 && c.g < 50 && c.b < 50; }
bool green(Rgb c) { return c.g > 150 && c.r < 60 && c.b < 60; }
// The stage's background is (0, 0, 0.5), so blue comes out near 128 of 255; the range leaves room
// for rounding and still rejects a full blue.
bool navy(Rgb c) { return c.b > 100 && c.b < 160 && c.r < 20 && c.g < 20; }
bool yellow(Rgb c) { return c.r > 230 && c.g > 230 && c.b < 20; }
bool white(Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }
bool magenta(Rgb c) { return c.r > 150 && c.g < 60 && c.b > 150; }

json object(std::string name, json position, json components) {
  return {{"name", std::move(name)}, {"position", std::move(position)}, {"components", std::move(components)}};
}

// Keys in extra replace those already in the material, the colour included. Its default is an
// empty object because update throws on a null value.
json meshAt(std::string name, std::string mesh, json position, json color, json extra = json::object()) {
  json material = {{"color", std::move(color)}};
  material.update(extra);
  return object(std::move(name), std::move(position),
                {{{"type", "MeshRenderer"}, {"mesh", std::move(mesh)}, {"material", material}}});
}

// A camera 5 m behind the origin looking along +Z, lit only by white ambient light.
json stage(json objects) {
  json all = {
      object("Camera", {0, 0, -5},
             {{{"type", "Camera"}, {"clearFlags", "solidColor"}, {"backgroundColor", {0, 0, 0.5}}}}),
      object("Look", {0, 0, 0}, {{{"type", "RenderSettings"}, {"ambientColor", {1, 1, 1}}}})};
  // The test's objects follow the camera and the render settings, in the order given.
  for (auto& o : objects) all.push_back(o);
  return {{"name", "Stage"}, {"objects", all}};
}

class ScreenshotTest : public ::testing::Test {
 protected:
  // Each call makes its own world, so no object or setting carries over from one scene or quality
  // to the next. The pixels are read before that world is destroyed on return. A scene that fails
  // to load gives an empty bitmap, so callers check the size or empty() before they look at a
  // pixel.
  engine::Bitmap frame(const json& scene, engine::Quality quality = engine::Quality::high) {
    engine::World world;
    auto& ui = world.system<engine::UiSystem>();
    auto& render = world.system<engine::RenderSystem>();
    render.addPainter(&ui);
    render.setQuality(quality);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning a Bitmap can't do.
    EXPECT_TRUE(render.useOffscreenTarget({1280, 720}, false));
    if (!content.load(world, scene)) return {};
    world.frame(1.0f / 60);
    return render.readPixels();
  }
  // A member of the fixture, so it outlives every world that frame creates and destroys during the
  // test.
  OffscreenGl gl;
  ContentFolder content;
};

TEST_F(ScreenshotTest, ShapesCamerasAndUiLandWhereExpected) {
  REQUIRE_GL(gl);
  json scene = stage({
      meshAt("Box", "box", {-1.5, 0, 0}, {1, 0, 0}),
      meshAt("Ball", "sphere", {1.5, 0, 0}, {0, 1, 0}),
      // A second camera drawn last into the bottom-right corner.
      object("Corner", {0, 0, -50},
             {{{"type", "Camera"}, {"depth", 1}, {"clearFlags", "solidColor"}, {"backgroundColor", {1, 1, 0}},
               {"viewport", {0.75, 0, 0.25, 0.25}}}}),
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children",
        {object("Swatch", {0, 0, 0},
                {{{"type", "UiRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                  {"position", {10, 10}}, {"size", {100, 60}}},
                 {{"type", "Image"}, {"color", {1, 1, 1}}}})}}},
  });
  // At every quality; below "high" the scene is drawn smaller and scaled up.
  for (engine::Quality q :
       {engine::Quality::high, engine::Quality::low, engine::Quality::medium, engine::Quality::automatic}) {
    SCOPED_TRACE(std::string(engine::qualityName(q)));
    engine::Bitmap b = frame(scene, q);
    // The size must be the full 1280x720 at every quality, as the coordinates below are given in
    // those pixels. ASSERT ends the test here, before a smaller bitmap is read out of its bounds.
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 720);
    // +X is to the right: the box at x = -1.5 is left of the centre, the ball right.
    EXPECT_TRUE(looksLike(b, 453, 360, "red (the box)", red));
    // With a 60 degree field of view, 5 m away, one metre spans 360 / (5 * tan 30°) = 124.7
    // pixels. The ball at x = 1.5 is thus 187 pixels right of the centre, at 640 + 187 = 827, and
    // the box mirrors it at 453.
    EXPECT_TRUE(looksLike(b, 827, 360, "green (the ball)", green));
    EXPECT_TRUE(looksLike(b, 640, 360, "the background", navy));
    EXPECT_TRUE(looksLike(b, 640, 100, "the background", navy));
    // The viewport is a share of the screen measured from the bottom left: x from 0.75 * 1280 =
    // 960 to 1280, and the lowest quarter, rows 540 to 719. (1200, 700) is inside it; (900, 700)
    // on the next line is left of it and keeps the first camera's background.
    EXPECT_TRUE(looksLike(b, 1200, 700, "yellow (the corner camera)", yellow));
    EXPECT_TRUE(looksLike(b, 900, 700, "the background", navy));
    EXPECT_TRUE(looksLike(b, 60, 40, "white (the UI swatch)", white));
    EXPECT_TRUE(looksLike(b, 120, 40, "the background", navy));
    EXPECT_TRUE(looksLike(b, 60, 80, "the background", navy));
    // The UI is drawn at the screen's own resolution: its edges fall on whole pixels.
    EXPECT_TRUE(looksLike(b, 10, 10, "white (the swatch's first pixel)", white));
    // The swatch starts at (10, 10) and is 100x60, so its last column is 10 + 100 - 1 = 109 and
    // its last row 10 + 60 - 1 = 69. Column 110 and row 70 below must already show the background.
    EXPECT_TRUE(looksLike(b, 109, 69, "white (the swatch's last pixel)", white));
    EXPECT_TRUE(looksLike(b, 110, 40, "the background", navy));
    EXPECT_TRUE(looksLike(b, 60, 70, "the background", navy));
  }
}

TEST_F(ScreenshotTest, DamagedFilesAreNamedAndDrawnAsPlaceholders) {
  REQUIRE_GL(gl);
  struct Case {
    const char* file;
    const char* bytes;
    json component;
    bool drawsCheckerboard;
  };
  // One file of each kind: a picture, a model whose JSON breaks off inside an array, and a font.
  // The first two must leave a placeholder in view; for the font only the logged error is checked.
  const Case cases[] = {
      {"bad.png", "not a picture",
       {{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", {{"texture", "bad.png"}}}}, true},
      {"bad.gltf", "{\"asset\": {\"version\": \"2.0\"}, \"meshes\": [",
       {{"type", "MeshRenderer"}, {"meshFile", "bad.gltf"}}, true},
      {"bad.ttf", "not a font", {{"type", "Text"}, {"text", "Hello"}, {"font", "bad.ttf"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    content.dir.write(c.file, c.bytes);
    // Made anew for each case and before the scene loads, so an error found here belongs to this
    // file alone.
    engine::log::Capture log;
    json thing = object("Thing", {0, 0, 0}, {c.component});
    // Meshes stand directly on the stage, while the text needs a Canvas as its parent.
    json scene = c.drawsCheckerboard ? stage({thing})
                                     : stage({{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}},
                                               {"children", {thing}}}});
    engine::Bitmap b = frame(scene);
    // An empty bitmap would mean that the scene itself failed to load; a damaged asset must not
    // cause that.
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(log.hasError());
    EXPECT_TRUE(log.contains(c.file)) << "the error names the file";
    if (!c.drawsCheckerboard) continue;
    bool found = false;
    // A checkerboard has squares of another colour too, so a single fixed pixel could miss. The
    // 60x60 block around the centre (640, 360) is searched until one magenta pixel turns up.
    for (int y = 330; y < 390 && !found; ++y)
      for (int x = 610; x < 670 && !found; ++x) found = magenta(at(b, x, y));
    EXPECT_TRUE(found) << "a magenta checkerboard where the object is";
  }
}

TEST(RunnerScreenshot, HeadlessRunSavesThePngAndTracesIt) {
  OffscreenGl gl;
  REQUIRE_GL(gl);
  testing_support::TempDir dir("vont-shot");
  const std::string png = (dir.path() / "demo.png").string(), trace = (dir.path() / "trace.jsonl").string();
  const std::string command = std::string(VONT_BINARY_DIR "/app/vont --headless --content " VONT_SOURCE_DIR
                                          "/content --data-dir ") +
                              dir.path().string() + " --scene Demo --frames 3 --screenshot 0.02:" + png +
                              " --trace " + trace + " 2>/dev/null";
  // The rest reads files which the program writes, so a failed run ends the test here and prints
  // the command.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(trace);
  std::string line;
  bool traced = false;
  while (std::getline(in, line)) {
    json e = json::parse(line);
    // Events of other kinds pass by. If there were several screenshot events, the last one would
    // decide.
    if (e["event"] == "screenshot") traced = e["file"] == png;
  }
  EXPECT_TRUE(traced) << "a screenshot event with the file";
  std::string why;
  auto image = engine::decodeImage(testing_support::readFile(png), why);
  ASSERT_TRUE(image) << why;
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
}

}  // namespace
