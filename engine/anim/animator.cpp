/*
 * Runs an animator's state machine and blends its layers into one pose. Each frame, advance first
 * steps the layers, which takes transitions, moves time and fires events, and only then writes
 * poses, so event methods still see the previous pose. values_ runs parallel to the controller's
 * parameters and layers_ to its layers; both are rebuilt by reset when built_ no longer matches
 * the controller.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"

namespace engine {

// Discards all run-time state, including parameter values set earlier. Without a controller both
// vectors stay empty, so layerCount is 0.
void Animator::reset() {
  built_ = controller.get();
  values_.clear();
  layers_.clear();
  targets_.clear();
  if (!controller) return;
  for (auto& p : controller->parameters) values_.push_back(p.initial);
  for (auto& l : controller->layers) {
    Layer layer;
    layer.state = l.defaultState;
    layer.weight = l.weight;
    layers_.push_back(layer);
  }
}

// Gives an index into values_, or -1 after a warning when the name is unknown or has another type.
int Animator::parameter(std::string_view name, AnimParameter::Type type) const {
  int i = controller ? controller->parameterIndex(name) : -1;
  if (i < 0 || controller->parameters[i].type != type) {
    log::warning("animation controller " + (controller ? "'" + controller->path + "'" : std::string("(none)")) +
                 " on '" + (attached() ? object().path() : std::string("?")) + "' has no " +
                 (type == AnimParameter::Type::boolean ? "bool" : type == AnimParameter::Type::number ? "float" : "trigger") +
                 " parameter '" + std::string(name) + "'");
    return -1;
  }
  // After `controller` is replaced, values_ still has the old layout, so it must be rebuilt before
  // the index is used. Getters come through here as well, hence the const_cast.
  if (built_ != controller.get()) const_cast<Animator*>(this)->reset();
  return i;
}

// The value stays 1 until a transition using it is taken, resetTrigger clears it or the animator
// resets, so a trigger may be set well before a transition can use it.
void Animator::setTrigger(const std::string& name) {
  if (int i = parameter(name, AnimParameter::Type::trigger); i >= 0) values_[i] = 1;
}
void Animator::resetTrigger(const std::string& name) {
  if (int i = parameter(name, AnimParameter::Type::trigger); i >= 0) values_[i] = 0;
}
void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameter(name, AnimParameter::Type::boolean); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  int i = parameter(name, AnimParameter::Type::boolean);
  return i >= 0 && values_[i] != 0;
}
void Animator::setFloat(std::string_view name, float value) {
  if (int i = parameter(name, AnimParameter::Type::number); i >= 0) values_[i] = value;
}
float Animator::getFloat(std::string_view name) const {
  int i = parameter(name, AnimParameter::Type::number);
  return i >= 0 ? values_[i] : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
  // Rebuilding first keeps the new weight; otherwise the next advance would reset the layers and
  // lose it.
  if (built_ != controller.get()) reset();
  if (layer >= 0 && layer < layerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::getLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

// Restarts the state even if it is already current. A layer out of range is ignored silently,
// while an unknown state name is logged.
void Animator::play(const std::string& state, int layer) {
  if (built_ != controller.get()) reset();
  if (layer < 0 || layer >= layerCount()) return;
  auto& states = controller->layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return enter(layers_[layer], static_cast<int>(i), 0);
  log::warning("animation controller '" + controller->path + "' has no state '" + state + "'");
}

std::string Animator::currentState(int layer) const {
  if (!controller || layer < 0 || layer >= layerCount()) return {};
  return controller->layers[layer].states[layers_[layer].state].name;
}

float Animator::normalizedTime(int layer) const {
  if (!controller || layer < 0 || layer >= layerCount()) return 0;
  const Layer& l = layers_[layer];
  const AnimClip* clip = controller->layers[layer].states[l.state].clip.get();
  // A state with no clip or a zero-length one counts as finished, so a transition with an exitTime
  // up to 1 can leave it at once.
  return clip && clip->length > 0 ? l.time / clip->length : 1.0f;
}

bool Animator::inTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].previous >= 0;
}

// Only reads; step clears triggers once a whole transition has passed. Both comparisons are
// strict, so a value equal to the threshold meets neither.
bool Animator::holds(const AnimCondition& c) const {
  const float v = values_[c.parameter];
  switch (c.kind) {
    case AnimCondition::Kind::isTrue: return v != 0;
    case AnimCondition::Kind::isFalse: return v == 0;
    case AnimCondition::Kind::above: return v > c.threshold;
    case AnimCondition::Kind::below: return v < c.threshold;
    case AnimCondition::Kind::trigger: return v != 0;
  }
  return false;
}

// The old state and time are saved before they are overwritten. Only one outgoing state is kept,
// so entering during a fade drops the older one. `previous` is set only with a positive duration,
// which advance relies on when it divides by fadeDuration.
void Animator::enter(Layer& l, int state, float fadeDuration) {
  if (fadeDuration > 0) {
    l.previous = l.state;
    l.previousTime = l.time;
  } else {
    l.previous = -1;
  }
  l.fade = 0;
  l.fadeDuration = fadeDuration;
  l.state = state;
  l.time = 0;
  l.fresh = true;
}

// One layer's frame: a transition, then time and events. False when the
// object went away in an event.
bool Animator::step(Layer& l, const AnimLayerInfo& info, float dt) {
  for (const AnimTransition& t : info.transitions) {
    // A transition from any state is skipped when its target is already current; otherwise it
    // would restart that state every frame while its conditions hold.
    if (t.from >= 0 ? t.from != l.state : t.to == l.state) continue;
    // The index is worked out from the address, so `l` must be an element of layers_.
    if (t.exitTime >= 0 && normalizedTime(static_cast<int>(&l - layers_.data())) < t.exitTime) continue;
    if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return holds(c); })) continue;
    // Cleared only after every condition held, so a failed attempt keeps the trigger. Layers share
    // values_, so later layers see it as 0 in this same frame.
    for (auto& c : t.conditions)
      if (c.kind == AnimCondition::Kind::trigger) values_[c.parameter] = 0;
    enter(l, t.to, t.duration);
    break;
  }
  const AnimStateInfo& state = info.states[l.state];
  const float d = dt * speed * state.speed;
  // The outgoing state keeps moving but fires no events. The fade counts plain dt, unaffected by
  // either speed, and starts in the frame of entry: with a 0.2 second fade and dt 0.05 the new
  // pose already has a quarter of the weight.
  if (l.previous >= 0) {
    l.previousTime += dt * speed * info.states[l.previous].speed;
    l.fade += dt;
    if (l.fade >= l.fadeDuration) l.previous = -1;
  }
  const AnimClip* clip = state.clip.get();
  if (!clip || clip->length <= 0) return true;
  // Starting below 0 brings an event at time 0 into the half-open interval on the state's first
  // frame.
  float from = l.fresh ? -1.0f : l.time;
  l.fresh = false;
  float to = l.time + d;
  if (!clip->loop) {
    to = std::clamp(to, 0.0f, clip->length);
    // Stored before the events fire, so a method that calls play keeps the new state's time of 0.
    l.time = to;
    return fireEvents(*this, *clip, from, to);
  }
  // With length 1, time 0.9 and a step of 0.3, this fires (0.9, 1] and leaves (-1, 0.2] for the
  // call below.
  while (to >= clip->length) {
    if (!fireEvents(*this, *clip, from, clip->length)) return false;
    to -= clip->length;
    from = -1.0f;
  }
  l.time = to;
  return fireEvents(*this, *clip, from, to);
}

void Animator::advance(float dt) {
  if (built_ != controller.get()) reset();
  if (!controller || layers_.empty()) return;
  Ref<Animator> alive(this);
  for (size_t i = 0; i < layers_.size(); ++i) {
    // `alive` is tested before isActiveAndEnabled, which must not run on a destroyed component.
    // Leaving here writes no pose this frame.
    if (!step(layers_[i], controller->layers[i], dt) || !alive || !isActiveAndEnabled()) return;
  }
  SceneObject& root = object();
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& l = layers_[i];
    const AnimLayerInfo& info = controller->layers[i];
    // A layer at weight 0 writes no pose, yet it was stepped above, so its transitions and events
    // still run.
    const float w = i == 0 ? 1.0f : l.weight;
    if (w <= 0) continue;
    float currentWeight = w;
    if (l.previous >= 0) {
      if (const AnimClip* prev = info.states[l.previous].clip.get()) {
        // previousTime is not wrapped while fading: 2.3 in a clip of length 1 becomes 0.3 when
        // looping and 1 otherwise.
        const float t = prev->loop && prev->length > 0 ? std::fmod(l.previousTime, prev->length) : std::min(l.previousTime, prev->length);
        // The outgoing pose goes down at the full layer weight and the new one is blended over it
        // by the fade's progress; halfway through, at layer weight 1, the result is an even mix.
        applyPose(root, targets_, *prev, t, w);
      }
      currentWeight = w * std::clamp(l.fade / l.fadeDuration, 0.0f, 1.0f);
    }
    if (const AnimClip* clip = info.states[l.state].clip.get()) applyPose(root, targets_, *clip, l.time, currentWeight);
  }
}

void Animator::onActivate() {
  reset();
  AnimationSystem::of(world()).add(*this);
}

void Animator::onDeactivate() { AnimationSystem::of(world()).remove(*this); }

ENGINE_REGISTER(Animator, engine::Behaviour, "Animator") {
  type.field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .method("SetTrigger", &Animator::setTrigger)
      .method("ResetTrigger", &Animator::resetTrigger);
}

}  // namespace engine
