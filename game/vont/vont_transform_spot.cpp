/*
 * Registers Vont_TransformSpot with no fields or methods.
 */
#include "game/vont/vont_transform_spot.hpp"

#include "engine/data/registry.hpp"

namespace vont {

ENGINE_REGISTER(Vont_TransformSpot, engine::Behaviour, "Vont_TransformSpot") {}

}  // namespace vont
