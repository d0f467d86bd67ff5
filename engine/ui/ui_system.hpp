#pragma once
// The UI's part of the frame. Pointer events (mouse and touch, in screen
// pixels) queue up between frames and are handled in the input phase: the
// topmost element under the pointer gets it, and only when that element is,
// or sits inside, an interactable button or slider does anything happen. A
// button fires when the pointer is released over it; a slider follows the
// pointer while pressed. A pointer pressed on an element that is, or sits
// inside, one with a DragHandler behaviour (drag_handler.hpp) also drags that
// behaviour until it is released. As a screen painter it draws every canvas.
//
// On-screen controls (engine/input) that take their rectangles from the UI are
// placed at the start of each input phase, before any pointer reaches them:
// the UI system hooks itself into the world's InputSystem (until it has, for
// one frame, it places them in its own input phase).

#include <map>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

class Button;
class Slider;

class UiSystem : public System, public ScreenPainter, public ScenePreparer {
 public:
  static constexpr SystemOrder order = SystemOrder::kUi;
  explicit UiSystem(World& world);
  static UiSystem& of(World& world) { return world.system<UiSystem>(); }

  // The screen the UI is laid out on, in pixels (1280x720 until told).
  void setScreen(glm::ivec2 size) { screen_ = vec2(size); }
  vec2 screen() const { return screen_; }

  enum class PointerKind { down, move, up };
  void pointer(PointerKind kind, vec2 position, long long id = 0);

  // The button or slider object a pointer at `point` would reach; null when
  // something else is on top, or it is not interactable.
  SceneObject* controlAt(vec2 point);
  // A fresh layout of the UI (the system's own passes reuse their memory).
  std::vector<UiNode> layout() { return layoutUi(world_, screen_); }

  void input(World& world) override;
  void sceneCleared(World&) override {
    pressed_.clear();
    prepared_ = false;
  }
  void paint(Painter& painter, RenderAssets& assets, glm::ivec2 screen) override;
  // Puts a scene's UI pictures and fonts on the GPU before the scene is shown,
  // about `budgetMs` of them a call (at least one).
  bool prepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots, bool first, double budgetMs) override;

  // Adds the drawing of every canvas to `painter` (what paint() does).
  void build(Painter& painter, RenderAssets& assets, const std::vector<UiNode>& nodes);

 private:
  struct Press {
    Ref<Button> button;
    Ref<Slider> slider;
    Rect sliderRect;
    Ref<Behaviour> dragged;  // a DragHandler
    vec2 last{0};            // where the pointer was at the last drag event
    bool dragging = false;
  };
  struct Event {
    PointerKind kind;
    vec2 position;
    long long id;
  };
  void handle(const Event& e, const std::vector<UiNode>& nodes);
  static Press pressControl(SceneObject& control, vec2 position, const std::vector<UiNode>& nodes);
  static void drag(Press& press, const Event& e);
  void placeControls();

  World& world_;
  // A picture or font (`font` set) of the scene's UI, inactive parts included.
  struct Asset {
    std::string path;
    bool font;
  };
  static std::vector<Asset> assetsOf(const std::vector<std::unique_ptr<SceneObject>>& roots);
  static void load(RenderAssets& assets, const Asset& asset);
  void prepare(RenderAssets& assets, const std::vector<std::unique_ptr<SceneObject>>& roots);
  std::vector<Asset> toPrepare_;  // of a scene being loaded, last first
  SceneManager::PreparerHandle preparer_;

  bool hooked_ = false;
  bool prepared_ = false;  // the scene's pictures and fonts are on the GPU
  vec2 screen_{1280, 720};
  std::vector<Event> queue_, handling_;
  UiLayout layout_;
  std::map<long long, Press> pressed_;
};

}  // namespace engine
