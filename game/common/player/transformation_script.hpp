#pragma once
// On a transformation figure of a mission game: when one of the figure's clips
// ends (the animation events StopCarTransformation and StopBikeTransformation)
// the delayed call "Call" hands back to the game's manager after the game's
// delay, which puts the new form where the old one stood.
//
// A showing of the figure hands over once: a clip that ends again before the
// figure is put away (its trigger set a second time) schedules nothing more.

#include "engine/core/component.hpp"

namespace common {

class TransformationScript : public engine::Behaviour {
 public:
  void onActivate() override;

  void StopCarTransformation();
  void StopBikeTransformation();
  void Call();

 protected:
  TransformationScript() = default;
  TransformationScript(const TransformationScript&) = default;

  // Seconds from a car clip's or a bike clip's end to the hand-over.
  virtual float carHandOverDelay() const = 0;
  virtual float bikeHandOverDelay() const = 0;
  // Hands the finished transformation to the manager; false when the scene has
  // no manager to take it (nothing was handed over).
  virtual bool handOver() = 0;

 private:
  void scheduleHandOver(float delay);

  bool handedOver_ = false;
};

}  // namespace common
