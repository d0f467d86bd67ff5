/*
 * Carries pointer events from a queue to buttons, sliders and drag handlers, and draws the
 * laid-out elements in layout order. pointer() only queues; input() lays the UI out once and
 * handles the whole batch against it, keeping one Press per pointer id from down to up. paint()
 * stores the screen size that later layouts use, loads the scene's pictures and fonts on the first
 * paint after a clearing, and then draws. These passes share layout_, so each update replaces the
 * nodes an earlier one returned.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drag_handler.hpp"
#include "engine/ui/control_placement.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine {
namespace {
Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The control a hit element belongs to: itself or its nearest ancestor with a button or slider.
SceneObject* controlOf(SceneObject* o) {
  // The first active button or slider on the way up decides. One that is not interactable ends the
  // search with null, so a press on it never falls through to a control further up.
  for (; o; o = o->parent()) {
    if (auto* b = o->get<Button>(); b && b->isActiveAndEnabled()) return b->interactable ? o : nullptr;
    if (auto* s = o->get<Slider>(); s && s->isActiveAndEnabled()) return s->interactable ? o : nullptr;
  }
  return nullptr;
}

// The drag handler a hit element belongs to: the first active, enabled one on
// itself or its nearest ancestor that has one.
Behaviour* dragHandlerOf(SceneObject* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled() && dynamic_cast<DragHandler*>(b))
        return b;
  return nullptr;
}

// Asked again before each callback: the behaviour may have gone or been switched off since the
// press, and null then ends the dragging quietly.
DragHandler* liveHandler(const Ref<Behaviour>& dragged) {
  Behaviour* b = dragged.get();
  return b && b->isActiveAndEnabled() ? dynamic_cast<DragHandler*>(b) : nullptr;
}

// A bar from x 100 to 300 gives 0.25 for a pointer at 150. Points beyond the ends clamp to 0 or 1,
// and a bar without width gives 0 instead of dividing by zero.
float sliderFraction(const Rect& r, vec2 p) {
  float w = r.size().x;
  return w > 0 ? std::clamp((p.x - r.min.x) / w, 0.0f, 1.0f) : 0.0f;
}

// Three ways to draw, tried in order: a window of the picture, nine slices, then one plain or
// partly filled rectangle. Each of the first two returns when it applies, so a fill method rules
// out slicing.
void drawImage(Painter& painter, RenderAssets& assets, const Image& image, const Button* button, const Rect& rect,
               float scale) {
  Color color = image.color;
  const Picture* sprite = &image.shownSprite();
  if (button) {
    bool disabled = !button->interactable;
    color = tint(color, disabled ? button->disabledColor : button->pressed() ? button->pressedColor : button->normalColor);
    // A state picture replaces the image's own only when one is set; otherwise the tint alone
    // shows the state.
    if (disabled && !button->disabledSprite.empty()) sprite = &button->disabledSprite;
    if (!disabled && button->pressed() && !button->pressedSprite.empty()) sprite = &button->pressedSprite;
  }
  const GpuTexture& texture = assets.texture(sprite->path());
  // The turn is about the centre of the whole rectangle, so slices and a partly filled image
  // rotate together with it and not each about its own middle.
  const ScreenTurn turn{image.rotation, (rect.min + rect.max) * 0.5f};
  if (!image.showsWholePicture()) {  // a window of the picture: no slices, no fill
    vec2 uvs[4];
    image.cornerUvs(vec2(texture.width, texture.height), uvs);
    painter.rect(rect, color, texture.id, uvs, turn, true);
    return;
  }
  // The slices are cut by the picture's size in pixels, so a placeholder texture or an empty
  // sprite falls through to plain stretching.
  if (image.border != vec4(0) && image.fillMethod == FillMethod::none && !sprite->empty() && !texture.placeholder) {
    static thread_local std::vector<ImagePiece> pieces;  // kept from frame to frame
    nineSlice(rect, vec2(texture.width, texture.height), image.border, scale, pieces);
    for (const ImagePiece& p : pieces) painter.rect(p.rect, color, texture.id, p.uvMin, p.uvMax, turn);
    return;
  }
  Rect r = rect;
  vec2 uvMin{0, 0}, uvMax{1, 1};
  const float f = image.fillAmount;
  // Rectangle and texture coordinates shrink together, so a fill crops the picture and does not
  // squeeze it. A fill of 0.25 from the end over x 0 to 200 draws 150 to 200 with u from 0.75 to
  // 1.
  if (image.fillMethod == FillMethod::horizontal) {
    if (image.fillFromEnd) {
      r.min.x = rect.max.x - rect.size().x * f;
      uvMin.x = 1 - f;
    } else {
      r.max.x = rect.min.x + rect.size().x * f;
      uvMax.x = f;
    }
  } else if (image.fillMethod == FillMethod::vertical) {
    if (image.fillFromEnd) {  // from the top
      r.max.y = rect.min.y + rect.size().y * f;
      uvMax.y = f;
    } else {  // from the bottom
      r.min.y = rect.max.y - rect.size().y * f;
      uvMin.y = 1 - f;
    }
  }
  painter.rect(r, color, texture.id, uvMin, uvMax, turn);
}

// Painted back to front: track, fill, handle. At a height of 40 the track is 14 pixels thick and
// the handle 24 wide; centred on the value, the handle reaches 12 pixels past the rectangle at
// either end.
void drawSlider(Painter& painter, RenderAssets& assets, const Slider& s, const Rect& rect) {
  const unsigned white = assets.white().id;
  const float h = rect.size().y, t = s.normalized();
  const float mid = (rect.min.y + rect.max.y) * 0.5f, track = std::max(2.0f, h * 0.35f);
  Color dim = s.interactable ? Color{1, 1, 1, 1} : Color{0.6f, 0.6f, 0.6f, 0.7f};
  Rect bar{{rect.min.x, mid - track * 0.5f}, {rect.max.x, mid + track * 0.5f}};
  painter.rect(bar, tint(s.backgroundColor, dim), white);
  float x = rect.min.x + rect.size().x * t;
  painter.rect({bar.min, {x, bar.max.y}}, tint(s.fillColor, dim), white);
  float half = h * 0.5f;
  painter.rect({{x - half * 0.6f, rect.min.y}, {x + half * 0.6f, rect.max.y}}, tint(s.handleColor, dim), white);
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  if (auto* scenes = world.findSystem<SceneManager>()) preparer_ = scenes->addPreparer(*this);
  // Without an InputSystem yet, hooked_ stays false and input() looks for one again.
  if (auto* input = world.findSystem<InputSystem>()) {
    input->setPlacement([this] { placeControls(); });
    hooked_ = true;
  }
}

void UiSystem::placeControls() {
  auto* input = world_.findSystem<InputSystem>();
  // Saves a layout pass when no control takes its place from the UI.
  if (input && !input->anyPlacedByUi()) return;
  placeOnScreenControls(layout_.update(world_, screen_));
}

void UiSystem::pointer(PointerKind kind, vec2 position, long long id) { queue_.push_back({kind, position, id}); }

SceneObject* UiSystem::controlAt(vec2 point) {
  // A layout of its own, so that a call made while input() is handling events leaves the nodes
  // being walked there untouched.
  auto nodes = layout();
  const UiNode* hit = topmostTarget(nodes, point);
  return hit ? controlOf(hit->object) : nullptr;
}

void UiSystem::input(World& world) {
  if (!hooked_) {
    placeControls();
    if (auto* input = world.findSystem<InputSystem>()) {
      input->setPlacement([this] { placeControls(); });
      hooked_ = true;
    }
  }
  if (queue_.empty()) return;
  // Handling may queue more (a button's action); those wait for the next frame.
  handling_.swap(queue_);
  queue_.clear();
  const std::vector<UiNode>& nodes = layout_.update(world_, screen_);
  for (const Event& e : handling_) handle(e, nodes);
  handling_.clear();
}

void UiSystem::handle(const Event& e, const std::vector<UiNode>& nodes) {
  if (e.kind == PointerKind::down) {
    // Control and drag handler are looked up separately, so one press can hold both, such as a
    // slider inside a draggable panel. A press that finds neither leaves no entry, and the moves
    // and release of that pointer are then ignored.
    const UiNode* hit = topmostTarget(nodes, e.position);
    SceneObject* control = hit ? controlOf(hit->object) : nullptr;
    Behaviour* dragged = hit ? dragHandlerOf(hit->object) : nullptr;
    if (!control && !dragged) return;
    Press press;
    if (control) press = pressControl(*control, e.position, nodes);
    press.dragged = dragged;
    press.last = e.position;
    pressed_[e.id] = press;
    return;
  }
  auto it = pressed_.find(e.id);
  if (it == pressed_.end()) return;
  Press& p = it->second;
  if (e.kind == PointerKind::move) {
    // Uses the rectangle taken at the press, so the slider keeps following a pointer that has left
    // it.
    if (Slider* s = p.slider.get(); s && s->interactable) s->setNormalized(sliderFraction(p.sliderRect, e.position));
    drag(p, e);
    return;
  }
  // Released: a drag ends; a button fires when the pointer is still over it.
  Press done = p;
  // Copied and erased before any callback runs, so that the steps below do not depend on a map
  // entry that sceneCleared() may remove.
  pressed_.erase(it);
  drag(done, e);
  if (Button* b = done.button.get()) {
    // The pressed look ends wherever the release happens, but the tap needs the topmost target
    // there to lead back to the same button. Sliding off before letting go cancels it.
    b->setPressed(false);
    const UiNode* hit = topmostTarget(nodes, e.position);
    if (hit && controlOf(hit->object) == &b->object()) b->tap();
  }
}

UiSystem::Press UiSystem::pressControl(SceneObject& control, vec2 position, const std::vector<UiNode>& nodes) {
  Press press;
  if (auto* b = control.get<Button>(); b && b->isActiveAndEnabled()) {
    press.button = b;
    b->setPressed(true);
  } else if (auto* s = control.get<Slider>()) {
    press.slider = s;
    // The element hit may be a child of the slider, such as an image on it, so the slider's own
    // rectangle is looked up among the nodes.
    for (auto& n : nodes)
      if (n.object == &control) press.sliderRect = n.rect;
    s->setNormalized(sliderFraction(press.sliderRect, position));
  }
  return press;
}

// The beginning waits for the first real movement, so a press and release on the spot calls no
// handler method at all. On release the remaining movement goes to onEndDrag() without an onDrag()
// before it.
void UiSystem::drag(Press& press, const Event& e) {
  DragHandler* handler = liveHandler(press.dragged);
  if (!handler) return;
  const vec2 moved = e.position - press.last;
  // Screen y grows downwards but the movement handed on counts upwards: 10 pixels down the screen
  // become -10.
  PointerDrag d{e.id, e.position, {moved.x, -moved.y}};
  press.last = e.position;
  if (e.kind == PointerKind::up) {
    if (press.dragging) handler->onEndDrag(d);
    return;
  }
  if (moved == vec2(0)) return;
  if (!press.dragging) {
    press.dragging = true;
    handler->onBeginDrag(d);
    if (!(handler = liveHandler(press.dragged))) return;  // the beginning switched it off
  }
  handler->onDrag(d);
}

void UiSystem::build(Painter& painter, RenderAssets& assets, const std::vector<UiNode>& nodes) {
  for (const UiNode& n : nodes) {
    const SceneObject& o = *n.object;
    const Button* button = o.get<Button>();
    // A switched-off button lends its image neither tint nor state picture.
    if (button && !button->isActiveAndEnabled()) button = nullptr;
    for (auto& c : o.components()) {
      if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->isActiveAndEnabled())
        drawImage(painter, assets, *image, button, n.rect, n.scale);
      else if (auto* slider = dynamic_cast<const Slider*>(c.get()); slider && slider->isActiveAndEnabled())
        drawSlider(painter, assets, *slider, n.rect);
      else if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->isActiveAndEnabled())
        painter.text(assets.font(text->font.path()), text->text, n.rect, text->fontSize * n.scale, text->color,
                     text->alignment, text->wrap);
    }
  }
}

// Every picture and font of the scene's UI, inactive parts included, so that
// none is loaded when a panel first opens.
std::vector<UiSystem::Asset> UiSystem::assetsOf(const std::vector<std::unique_ptr<SceneObject>>& roots) {
  std::vector<Asset> found;
  // Path and kind together form the key, so an asset used by many elements is listed once.
  std::set<std::pair<std::string, bool>> seen;
  auto add = [&](const std::string& path, bool font) {
    if (path.empty() && !font) return;  // no picture: drawn in plain white
    if (seen.insert({path, font}).second) found.push_back({path, font});
  };
  auto visit = [&](auto& self, const SceneObject& o) -> void {
    for (auto& c : o.components()) {
      if (auto* image = dynamic_cast<const Image*>(c.get())) {
        add(image->sprite.path(), false);
        add(image->overrideSprite.path(), false);
      } else if (auto* button = dynamic_cast<const Button*>(c.get())) {
        add(button->pressedSprite.path(), false);
        add(button->disabledSprite.path(), false);
      } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
        add(text->font.path(), true);
      }
    }
    for (auto& child : o.children()) self(self, *child);
  };
  for (auto& root : roots) visit(visit, *root);
  return found;
}

void UiSystem::load(RenderAssets& assets, const Asset& asset) {
  if (asset.font)
    assets.font(asset.path);
  else
    assets.texture(asset.path);
}

void UiSystem::prepare(RenderAssets& assets, const std::vector<std::unique_ptr<SceneObject>>& roots) {
  for (const Asset& a : assetsOf(roots)) load(assets, a);
}

bool UiSystem::prepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots, bool first, double budgetMs) {
  RenderSystem* render = RenderSystem::of(world_);
  // With no render system there is nothing to load into, so the scene counts as ready.
  if (!render) return true;
  if (first) {
    toPrepare_ = assetsOf(roots);
    // Reversed so that pop_back() takes the assets in the order they were found, without shifting
    // the rest.
    std::reverse(toPrepare_.begin(), toPrepare_.end());
  }
  const auto start = std::chrono::steady_clock::now();
  while (!toPrepare_.empty()) {
    load(render->assets(), toPrepare_.back());
    toPrepare_.pop_back();
    // The time is checked after a load, so even a budget of 0 moves one asset on and repeated
    // calls come to an end.
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= budgetMs) break;
  }
  return toPrepare_.empty();
}

void UiSystem::paint(Painter& painter, RenderAssets& assets, glm::ivec2 screen) {
  // sceneCleared() resets the flag, so this runs once for each scene.
  if (!prepared_) {
    prepare(assets, world_.roots());
    prepared_ = true;
  }
  screen_ = vec2(screen);
  // When the placement returns true the layout is made a second time, into the same nodes that
  // build() draws.
  if (placeOnScreenControls(layout_.update(world_, screen_))) layout_.update(world_, screen_);
  build(painter, assets, layout_.nodes());
}

}  // namespace engine
