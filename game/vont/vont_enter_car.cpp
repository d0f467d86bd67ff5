/*
 * Registers Vont's boarding trigger, with its fields described by the shared code.
 */
#include "game/vont/vont_enter_car.hpp"

namespace vont {

ENGINE_REGISTER(Vont_EnterCar, engine::Behaviour, "Vont_EnterCar") { common::describeEnterCar(type); }

}  // namespace vont
