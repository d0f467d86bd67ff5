#pragma once
// The hub's car showroom: a walking character beside display cars, a get-in
// button that hands the current car to the player, and the cash counter.
//
// The display cars carry the car kit's controller ("CarController"); it is
// found by its registered name, and a car without one is only shown, not driven.
// Getting out stops the car where it is; the scene places the moved part of
// the figure so that the figure stands beside the car, and brings the get-in
// button back.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"

namespace launch {

class MainMenuHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> carsModel;
  std::vector<engine::Ref<engine::SceneObject>> particles;
  engine::Ref<engine::SceneObject> btnGetInCar;
  engine::Ref<engine::SceneObject> tpsPlayer;  // its second child is the part that moves
  std::vector<engine::Ref<engine::SceneObject>> TARVObjects;
  engine::Ref<engine::Text> cashCounter;
  int carID = 0;

  void onActivate() override;
  void BtnOnGetCarIN();
  void BtnOnGetCarOut();

 private:
  void enableCar(bool on);
};

}  // namespace launch
