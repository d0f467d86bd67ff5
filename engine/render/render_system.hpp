#pragma once
// The render phase of the frame: every camera's view of the scene, then what
// screen painters add on top (the UI), then the frame-time overlay, then any
// screenshot that was asked for. Needs a current GL context (a Window, or an
// offscreen one) when it is created.
//
// With a window it draws into the window's framebuffer every frame. Headless
// it draws into its own offscreen target, and only in frames that end in a
// screenshot.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_renderer.hpp"

namespace engine {

// Adds flat drawing over the scene each rendered frame.
class ScreenPainter {
 public:
  virtual ~ScreenPainter() = default;
  virtual void paint(Painter& painter, RenderAssets& assets, glm::ivec2 screen) = 0;
};

// While a scene loads in the background it puts the new scene's meshes and
// pictures on the GPU in slices, before the new scene replaces the current one.
class RenderSystem : public System, public ScenePreparer {
 public:
  static constexpr SystemOrder order = SystemOrder::kRender;
  explicit RenderSystem(World& world);
  ~RenderSystem() override;
  static RenderSystem* of(World& world) { return world.findSystem<RenderSystem>(); }
  bool ok() const;

  // Draw into the window's framebuffer of `size` drawable pixels.
  void setScreen(glm::ivec2 size) { screen_ = size; }
  // Draw into an offscreen target; when `onDemand`, only in frames that end in a screenshot.
  bool useOffscreenTarget(glm::ivec2 size, bool onDemand);
  glm::ivec2 screenSize() const { return screen_; }

  void addPainter(ScreenPainter* painter) { painters_.push_back(painter); }
  void removePainter(ScreenPainter* painter);

  // Saves the next rendered frame as a PNG and traces {"event": "screenshot", "file"}.
  void requestScreenshot(std::string file);
  bool screenshotPending() const { return !screenshots_.empty(); }
  // Renders once more if a screenshot is still waiting (the run is ending).
  void finish(World& world);

  // The level of graphics quality (high until told). The automatic level
  // changes the 3D scene's resolution to hold 60 frames a second in a window;
  // drawing offscreen it keeps the full resolution, so runs repeat exactly.
  void setQuality(Quality quality);
  Quality quality() const { return quality_; }
  // The fraction of the screen's resolution the 3D scene is drawn at now.
  float resolutionScale() const { return scale_; }

  void toggleOverlay() { overlay_ = !overlay_; }
  bool overlayVisible() const { return overlay_; }

  void render(World& world) override;
  bool prepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots, bool first, double budgetMs) override;
  // The next frame first puts the new scene's meshes and pictures on the GPU;
  // the automatic level finds the new scene's resolution from its first frames.
  void sceneCleared(World&) override {
    prepared_ = false;
    dynamic_.startScene();
  }
  // The last rendered frame, top row first.
  Bitmap readPixels() const;

  RenderAssets& assets() { return *assets_; }
  SceneRenderer& scene() { return *scene_; }
  const Painter& painter() const { return painter_; }
  // Milliseconds of our own CPU work in the last frame (scene preparation and painters).
  double ownMs() const { return ownMs_; }

 private:
  void draw(World& world);
  void drawScene(World& world, unsigned framebuffer);
  void drawOverlay();
  void saveScreenshots();

  std::unique_ptr<RenderAssets> assets_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ScreenDrawer> drawer_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<RenderTarget> sceneTarget_;  // the 3D scene below full resolution
  Painter painter_;
  std::vector<ScreenPainter*> painters_;
  std::vector<std::string> screenshots_;
  glm::ivec2 screen_{1280, 720};
  bool onDemand_ = false;
  bool overlay_ = false;
  bool prepared_ = false;
  bool warmedUp_ = false;
  SceneManager::PreparerHandle preparer_;
  Quality quality_ = Quality::high;
  float scale_ = 1;
  DynamicResolution dynamic_;
  double ownMs_ = 0;
  double frameMs_ = 0;
  unsigned long long lastFrame_ = 0;
};

}  // namespace engine
