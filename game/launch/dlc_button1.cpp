/*
 * Registers the button for scene data and words the size-check log lines of DLCButton's hooks,
 * while its empty bundle-load hook writes nothing for that step.
 */
#include "game/launch/dlc_button1.hpp"

#include "engine/core/log.hpp"
#include "engine/data/registry.hpp"

namespace launch {

ENGINE_REGISTER(DLCButton1, DLCButton, "DLCButton1") {}

void DLCButton1::logFailedCheck() const { engine::log::info("not valid size"); }

void DLCButton1::logSizes(const std::string& stored, int64_t length) const {
  engine::log::info("the size " + stored + " and size  " + std::to_string(length));
}

void DLCButton1::logBundleLoad(const engine::BundleLoad&) const {}

}  // namespace launch
