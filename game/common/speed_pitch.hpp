#pragma once
// Engine sounds that rise with speed: the pitch is the straight line through
// (minVelocity, minPitch) and (maxVelocity, maxPitch), not clamped, so speeds
// outside the range give pitches outside it.

#include <string>

namespace common {

struct SpeedPitch {
  float minPitch = 0, maxPitch = 0;
  float minVelocity = 0, maxVelocity = 0;

  // The range has two different speeds; an engine sound with one speed has no line.
  bool valid() const { return maxVelocity != minVelocity; }
  float at(float speed) const {
    return minPitch + (speed - minVelocity) * (maxPitch - minPitch) / (maxVelocity - minVelocity);
  }
  // The content rule for a sound's range: "" when it is good.
  std::string problem() const {
    return valid() ? std::string() : "minVelocity and maxVelocity must differ (the pitch line needs two speeds)";
  }
};

}  // namespace common
