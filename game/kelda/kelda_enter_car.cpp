/*
 * Registers Kelda's boarding trigger by name, described by the shared describeEnterCar.
 */
#include "game/kelda/kelda_enter_car.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnterCar, engine::Behaviour, "Kelda_EnterCar") { common::describeEnterCar(type); }

}  // namespace kelda
