/*
 * Only builds and logs the message; going inert is left to the kit that calls it.
 */
#include "kits/common/required_parts.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace kits {

void reportMissingPart(std::string_view kit, const engine::SceneObject& object, std::string_view what) {
  engine::log::error(std::string(kit) + " on '" + object.path() + "': " + std::string(what) + "; it stays inert");
}

}  // namespace kits
