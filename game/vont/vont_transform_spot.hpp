#pragma once
// Marks a transformation zone in a level; it carries no logic of its own.

#include "engine/core/component.hpp"

namespace vont {

class Vont_TransformSpot : public engine::Behaviour {};

}  // namespace vont
