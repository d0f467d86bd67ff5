/*
 * Registers a marker without fields; the trigger detector recognises zones by tag instead.
 */
#include "game/kelda/kelda_transform_spot.hpp"

#include "engine/data/registry.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_TransformSpot, engine::Behaviour, "Kelda_TransformSpot") {}

}  // namespace kelda
