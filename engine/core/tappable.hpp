#pragma once
// Something on screen that can be tapped: UI buttons implement it, and the
// runner's "tap PATH" command finds it on the object at PATH.

namespace engine {

class Tappable {
 public:
  virtual ~Tappable() = default;
  // Performs the tap as a pointer would; false when it is not interactable now.
  virtual bool tap() = 0;
};

}  // namespace engine
