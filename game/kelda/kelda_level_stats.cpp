#include "game/kelda/kelda_level_stats.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_LevelStats, engine::Behaviour, "Kelda_LevelStats") {
  common::describeLevelStats(type);
  type.field("healthBar", &Kelda_LevelStats::healthBar);
}

}  // namespace kelda
