#pragma once
// A number kept within 0..1 however it is set: `fill += 0.1f` stops at 1.
// Scene files write it as a plain number; values outside are clamped on load.

#include <algorithm>

#include "engine/data/codec.hpp"

namespace engine {

class UnitFloat {
 public:
  UnitFloat(float v = 0) : v_(std::clamp(v, 0.0f, 1.0f)) {}
  operator float() const { return v_; }
  UnitFloat& operator=(float v) {
    v_ = std::clamp(v, 0.0f, 1.0f);
    return *this;
  }
  UnitFloat& operator+=(float d) { return *this = v_ + d; }
  UnitFloat& operator-=(float d) { return *this = v_ - d; }

 private:
  float v_;
};

template <>
struct Codec<UnitFloat> {
  static void read(UnitFloat& v, const json& j, LoadContext&) {
    if (!j.is_number()) throw FieldError("a number from 0 to 1");
    v = j.get<float>();
  }
  static json write(const UnitFloat& v) { return static_cast<float>(v); }
};

}  // namespace engine
