/*
 * Runs the render phase of a frame. Both render and finish lead to draw, which times the frame,
 * warms up the GPU once, prepares a new scene, draws the 3D view through drawScene and then the
 * painters' flat drawing over it, and saves waiting screenshots last so that they hold the
 * finished picture. A null target_ means framebuffer 0, the window's.
 */
#include "engine/render/render_system.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
// A steady clock never runs backwards, so the unsigned difference of two readings cannot wrap.
unsigned long long nowMicros() {
  return static_cast<unsigned long long>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
}
}  // namespace

// Members are initialised in order of declaration, so assets_ has to stay declared before scene_,
// which is built from it.
RenderSystem::RenderSystem(World& world)
    : assets_(std::make_unique<RenderAssets>()),
      scene_(std::make_unique<SceneRenderer>(*assets_)),
      drawer_(std::make_unique<ScreenDrawer>()) {
  if (auto* scenes = world.findSystem<SceneManager>()) preparer_ = scenes->addPreparer(*this);
}

// Only the first call queues the scene's assets; later calls carry on with the same queue, each
// within its own budget.
bool RenderSystem::prepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots, bool first, double budgetMs) {
  if (first) scene_->queueAssets(roots);
  return scene_->uploadQueued(budgetMs);
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::ok() const { return scene_->ok() && drawer_->ok(); }

// On failure target_ is empty while screen_ and onDemand_ keep their old values.
bool RenderSystem::useOffscreenTarget(glm::ivec2 size, bool onDemand) {
  target_ = std::make_unique<RenderTarget>();
  if (!target_->create(size)) {
    log::error("renderer: cannot make an offscreen target of " + std::to_string(size.x) + "x" + std::to_string(size.y));
    target_.reset();
    return false;
  }
  screen_ = size;
  onDemand_ = onDemand;
  return true;
}

// Resetting dynamic_ drops frame times measured under the old level and starts it from the new
// level's scale.
void RenderSystem::setQuality(Quality quality) {
  quality_ = quality;
  const QualitySettings s = settingsFor(quality);
  scene_->setQuality(s);
  scale_ = s.resolutionScale;
  dynamic_.reset(scale_);
}

void RenderSystem::removePainter(ScreenPainter* painter) {
  painters_.erase(std::remove(painters_.begin(), painters_.end(), painter), painters_.end());
}

void RenderSystem::requestScreenshot(std::string file) { screenshots_.push_back(std::move(file)); }

void RenderSystem::finish(World& world) {
  if (screenshotPending()) draw(world);
}

void RenderSystem::render(World& world) {
  if (onDemand_ && !screenshotPending()) return;
  draw(world);
}

void RenderSystem::draw(World& world) {
  unsigned long long now = nowMicros();
  // Measured from the start of one draw to the start of the next, so it includes everything
  // between them. It stays 0 in the first frame, which drawScene and the overlay check for.
  if (lastFrame_) frameMs_ = static_cast<double>(now - lastFrame_) / 1000.0;
  lastFrame_ = now;
  if (!warmedUp_) {
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->framebuffer() : 0);
    scene_->warmUp(screen_);
    // The UI's pictures of every shape, for the same reason.
    std::vector<GpuTexture> pictures = SceneRenderer::warmUpPictures();
    painter_.clear();
    for (const GpuTexture& p : pictures) painter_.rect({{0, 0}, {4, 4}}, {1, 1, 1, 0.5f}, p.id);
    glViewport(0, 0, screen_.x, screen_.y);
    drawer_->draw(painter_, screen_);
    // Empties the batches that name these textures before the textures are released.
    painter_.clear();
    for (GpuTexture& p : pictures) releaseTexture(p);
    // glClear respects the scissor box, so a test left on could leave part of the warm-up drawing
    // visible.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    warmedUp_ = true;
  }
  // sceneCleared resets this flag, so each new scene is prepared once, before its first drawing.
  if (!prepared_) {
    scene_->prepare(world);
    prepared_ = true;
  }
  const unsigned framebuffer = target_ ? target_->framebuffer() : 0;
  drawScene(world, framebuffer);
  // After drawScene has scaled up a smaller picture, the read binding is still the scene target;
  // this points both bindings at the output.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  auto start = Clock::now();
  painter_.clear();
  for (ScreenPainter* p : painters_) p->paint(painter_, *assets_, screen_);
  // Taken before the overlay is built, so the overlay can show this frame's value; its own cost
  // and the sending to GL are not counted.
  ownMs_ = scene_->stats().prepareMs + std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (overlay_) drawOverlay();
  glViewport(0, 0, screen_.x, screen_.y);
  drawer_->draw(painter_, screen_);
  saveScreenshots();
}

void RenderSystem::drawScene(World& world, unsigned framebuffer) {
  if (quality_ == Quality::automatic && !target_ && frameMs_ > 0) {
    // A scale of 0.7 takes the low level's 512 map and 0.8 the middle level's 1024. The small
    // margin keeps a 0.75 that is slightly off from rounding on the larger map, and setQuality is
    // called only when the size changes.
    scale_ = dynamic_.frame(frameMs_);
    // Far down, the shadow map's fill costs as much as the scene's: it shrinks too.
    const int map = scale_ < 0.75f - 1e-4f ? settingsFor(Quality::low).shadowMapSize : settingsFor(Quality::automatic).shadowMapSize;
    if (scene_->quality().shadowMapSize != map) {
      QualitySettings q = scene_->quality();
      q.shadowMapSize = map;
      scene_->setQuality(q);
    }
  }
  // A 1280x720 screen at 0.7 gives 896x504. The lower bound of 1 keeps a tiny screen from rounding
  // to an empty target.
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(vec2(screen_) * scale_)), glm::ivec2(1));
  if (size == screen_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    scene_->render(world, screen_);
    return;
  }
  // The target is reused until the size changes.
  if (!sceneTarget_ || sceneTarget_->size() != size) {
    sceneTarget_ = std::make_unique<RenderTarget>();
    if (!sceneTarget_->create(size)) {
      log::error("renderer: cannot make a scene target of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                 "; drawing at full resolution");
      sceneTarget_.reset();
      // Makes resolutionScale and the overlay report what was really drawn. With a fixed level,
      // later frames then take the direct path above instead of trying again.
      scale_ = 1;
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      scene_->render(world, screen_);
      return;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_->framebuffer());
  scene_->render(world, size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_->framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // Copies colour only, with linear filtering to smooth the change of size. The scene's depth
  // stays behind in its own target.
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, screen_.x, screen_.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void RenderSystem::drawOverlay() {
  const auto& s = scene_->stats();
  char line[160];
  std::snprintf(line, sizeof line, "%.1f ms  %.0f fps   ours %.2f ms   %d draws  %d meshes  %s %.0f%%", frameMs_,
                frameMs_ > 0 ? 1000.0 / frameMs_ : 0.0, ownMs_, s.drawCalls, s.instancesDrawn,
                std::string(qualityName(quality_)).c_str(), scale_ * 100);
  // Added after the painters have run, so it lies on top of the UI; the text follows its dark
  // backing for the same reason.
  painter_.rect({{8, 8}, {600, 36}}, {0, 0, 0, 0.6f}, assets_->white().id);
  painter_.text(assets_->font(""), line, {{16, 8}, {600, 36}}, 18, {0.9f, 1, 0.6f, 1}, TextAlign::middleLeft, false);
}

Bitmap RenderSystem::readPixels() const { return readFramebuffer(target_ ? target_->framebuffer() : 0, screen_); }

// One readback serves every waiting request. The list is emptied even when a write fails, so a bad
// path is reported once and does not keep on-demand drawing going. A folder that cannot be made
// shows up as a failed write.
void RenderSystem::saveScreenshots() {
  if (screenshots_.empty()) return;
  Bitmap frame = readPixels();
  for (const std::string& file : screenshots_) {
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (writePng(file, frame))
      trace::emit("screenshot", {{"file", file}});
    else
      log::error("screenshot '" + file + "': the file cannot be written");
  }
  screenshots_.clear();
}

}  // namespace engine
