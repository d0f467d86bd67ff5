#pragma once
// Marks a transformation zone in a Kelda level; it carries no logic of its own.

#include "engine/core/component.hpp"

namespace kelda {

class Kelda_TransformSpot : public engine::Behaviour {};

}  // namespace kelda
