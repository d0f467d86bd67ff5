/*
 * Turns a held nitrous button into a boost of the player's car: throttle, nitrous, sound, exhaust
 * flames and a wider or narrower camera range switch on together in _mouseDown and off in
 * _mouseUp. boosting_ pairs the two, and boosted_ remembers which car to switch off, even if the
 * player has changed cars since.
 */
#include "game/vont/free_roam/nos_controller.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "kits/car/car_exhaust.hpp"
#include "kits/car/car_gas_pedal.hpp"
#include "kits/common/active_player.hpp"

namespace vont {

ENGINE_REGISTER(NOS_Controller, engine::Behaviour, "NOS_Controller") {
  type.field("gas", &NOS_Controller::gas)
      .field("_nos", &NOS_Controller::_nos)
      .field("_tarvCamera", &NOS_Controller::_tarvCamera)
      .field("nosParticle", &NOS_Controller::nosParticle)
      .field("nosButton", &NOS_Controller::nosButton)
      .method("_mouseDown", &NOS_Controller::_mouseDown)
      .method("_mouseUp", &NOS_Controller::_mouseUp);
}

void NOS_Controller::onFirstFrame() {
  // A sound source on this object replaces the one set in the _nos field.
  if (auto* own = object().get<engine::AudioSource>()) _nos = own;
}

// Falls back to the camera's target when no active player is found. The result is null when that
// object is inactive or has no CarController, so no boost can start then.
kits::CarController* NOS_Controller::playerCar() const {
  engine::SceneObject* player = kits::findActivePlayer(world());
  if (!player && _tarvCamera) player = _tarvCamera->target.get();
  if (!player || !player->activeInHierarchy()) return nullptr;
  return player->get<kits::CarController>();
}

void NOS_Controller::onFrame() {
  const engine::VirtualInput& input = engine::VirtualInput::get();
  // Press is handled before release, so a tap that reports both in one frame does not leave the
  // boost on.
  if (input.pressed(nosButton)) _mouseDown();
  if (input.released(nosButton)) _mouseUp();
  // Ends the boost when the player leaves the boosted car or takes another one while the button is
  // still down.
  if (boosting_ && boosted_.get() != playerCar()) _mouseUp();
}

void NOS_Controller::onDeactivate() { _mouseUp(); }

void NOS_Controller::setGasPedal(bool pressed) {
  auto* pedal = gas ? gas->get<kits::CarGasPedal>() : nullptr;
  if (!pedal) return;
  if (pressed)
    pedal->press();
  else if (pedal->held())
    pedal->release();
}

// The scene's exhaust, or else the car's own.
void NOS_Controller::setFlames(kits::CarController& car, bool on) {
  kits::CarExhaust* exhaust = nosParticle ? nosParticle->get<kits::CarExhaust>() : nullptr;
  if (!exhaust) exhaust = car.object().getInChildren<kits::CarExhaust>(true);
  if (exhaust) exhaust->setFlames(on);
}

void NOS_Controller::_mouseDown() {
  kits::CarController* car = playerCar();
  if (!car || boosting_) return;
  boosting_ = true;
  boosted_ = car;
  setGasPedal(true);
  // The throttle is also set on the car itself, because the pedal is optional and setGasPedal does
  // nothing without one.
  car->setGas(true);
  if (_nos && !_nos->isPlaying()) _nos->play();
  car->setNitrous(true);
  if (_tarvCamera) {
    _tarvCamera->minFov = kBoostFovMin;
    _tarvCamera->maxFov = kBoostFovMax;
  }
  setFlames(*car, true);
}

void NOS_Controller::_mouseUp() {
  // Button release, a change of car and deactivation can all lead here, so a call without a
  // running boost must change nothing.
  if (!boosting_) return;
  boosting_ = false;
  kits::CarController* car = boosted_.get();  // gone if the car was removed meanwhile
  boosted_.reset();
  if (car) setFlames(*car, false);
  setGasPedal(false);
  if (car) car->setGas(false);
  if (_nos && _nos->isPlaying()) _nos->stop();
  if (car) car->setNitrous(false);
  if (_tarvCamera) {
    // The camera gets fixed values back, not the ones it had before the boost.
    _tarvCamera->minFov = kFovMin;
    _tarvCamera->maxFov = kFovMax;
  }
}

}  // namespace vont
