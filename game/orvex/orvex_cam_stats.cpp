/*
 * Binds the follow camera's settings to their scene names; Orvex_GameManager::ChangeTarget copies
 * distance and height from this record to the camera.
 */
#include "game/orvex/orvex_cam_stats.hpp"

#include "engine/data/registry.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_CamStats, engine::Behaviour, "Orvex_CamStats") {
  type.field("distance", &Orvex_CamStats::distance)
      .field("height", &Orvex_CamStats::height)
      .field("rotationDamping", &Orvex_CamStats::rotationDamping)
      .field("heightDamping", &Orvex_CamStats::heightDamping);
}

}  // namespace orvex
