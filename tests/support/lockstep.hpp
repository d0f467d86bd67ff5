#pragma once
// Lockstep for the length of a test: background work steps with the frames
// (engine/core/async.hpp), as in a headless run.

#include "engine/core/async.hpp"

namespace testing_support {

class Lockstep {
 public:
  Lockstep() { engine::lockstep::setEnabled(true); }
  ~Lockstep() { engine::lockstep::setEnabled(false); }
  Lockstep(const Lockstep&) = delete;
  Lockstep& operator=(const Lockstep&) = delete;
};

}  // namespace testing_support
