#include "kits/character/third_person_user_control.hpp"

#include "engine/data/registry.hpp"

namespace kits {

void ThirdPersonUserControl::onFrame() {}
void ThirdPersonUserControl::onDeactivate() {}

ENGINE_REGISTER(ThirdPersonUserControl, engine::Behaviour, "ThirdPersonUserControl") {
  type.field("horizontalInput", &ThirdPersonUserControl::horizontalInput)
      .field("cameraRig", &ThirdPersonUserControl::cameraRig)
      .field("walkByDefault", &ThirdPersonUserControl::walkByDefault);
}

}  // namespace kits
