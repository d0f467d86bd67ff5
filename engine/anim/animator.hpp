#pragma once
// An animation controller on a scene object: parameters by name (bool, float,
// trigger), and per layer one current state whose clip poses the object's
// children. Each frame, in the animate phase, every layer takes the first
// transition whose conditions hold (consuming its triggers), cross-fades into
// the new state, advances its clip on scaled time and fires the events the
// playhead passed. Layers are applied in order, each over the ones below it
// by its weight; layer 0 always counts fully.
//
// Activating the object starts every layer in its default state with the
// parameters at their initial values.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_controller.hpp"
#include "engine/anim/anim_pose.hpp"
#include "engine/core/component.hpp"

namespace engine {

class Animator : public Behaviour {
 public:
  Animator() = default;
  Animator(const Animator& o) : Behaviour(o), controller(o.controller), speed(o.speed) {}

  AnimControllerRef controller;
  float speed = 1;

  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
  int getInteger(std::string_view name) const { return static_cast<int>(getFloat(name)); }

  int layerCount() const { return static_cast<int>(layers_.size()); }
  void setLayerWeight(int layer, float weight);
  float getLayerWeight(int layer) const;

  // Jumps to a state at once, without a cross-fade.
  void play(const std::string& state, int layer = 0);
  std::string currentState(int layer = 0) const;
  float normalizedTime(int layer = 0) const;  // 1 is the end of the clip's first run
  bool inTransition(int layer = 0) const;

  // Advances by `dt` scaled seconds; the animation system calls it.
  void advance(float dt);

  void onActivate() override;
  void onDeactivate() override;

 private:
  struct Layer {
    int state = 0;
    float time = 0;
    bool fresh = true;  // events at time 0 still to fire
    int previous = -1;
    float previousTime = 0;
    float fade = 0, fadeDuration = 0;
    float weight = 0;
  };
  void reset();
  int parameter(std::string_view name, AnimParameter::Type type) const;
  bool holds(const AnimCondition& c) const;
  void enter(Layer& layer, int state, float fadeDuration);
  bool step(Layer& layer, const AnimLayerInfo& info, float dt);

  const AnimController* built_ = nullptr;
  std::vector<float> values_;
  std::vector<Layer> layers_;
  PoseTargets targets_;
};

}  // namespace engine
