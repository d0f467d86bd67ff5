/*
 * Registers Vont_LevelStats as a behaviour; its description comes from the shared
 * describeLevelStats.
 */
#include "game/vont/vont_level_stats.hpp"

namespace vont {

ENGINE_REGISTER(Vont_LevelStats, engine::Behaviour, "Vont_LevelStats") { common::describeLevelStats(type); }

}  // namespace vont
