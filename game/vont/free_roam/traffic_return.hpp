#pragma once
// Keeps a traffic loop's cars on the road in free roam. It watches the cars
// below its object (those carrying Vont_WayPoints) and puts back in service
// every car that has been out of it for `returnAfter` seconds:
// - a car that finished its lap (its driver switched itself off) drives on
//   from where it stopped;
// - a car the player touched (stopped for good) drives on once the player is
//   `unseenDistance` away;
// - a destroyed car (hidden and parked far away) comes back just past the
//   first waypoint of its loop that stands `unseenDistance` or more from the
//   player and has no other car near it, heading for the next one, with its
//   damage health back.
// So the streets never empty however many cars are destroyed or stopped.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace vont {

class Vont_WayPoints;

class TrafficReturn : public engine::Behaviour {
 public:
  static constexpr float kPastWaypoint = 6;  // metres past the waypoint a returning car starts (outside its trigger)
  static constexpr float kCarGap = 10;       // no car returns this close to another

  float returnAfter = 5;      // seconds out of service before a car returns
  float unseenDistance = 60;  // metres from the player where a car may reappear or drive on
  float carHealth = 40;       // damage health of a returning destroyed car

  void onFirstFrame() override;
  void onFrame() override;

  // How many cars came back (any of the three ways) since the scene loaded.
  int returned() const { return returned_; }

 private:
  struct Watched {
    engine::Ref<engine::SceneObject> car;
    double outSince = -1;  // when it went out of service, -1 while it drives
  };
  bool inService(const engine::SceneObject& car, const Vont_WayPoints& driver) const;
  bool bringBack(engine::SceneObject& car, Vont_WayPoints& driver);
  bool farFromPlayer(engine::vec3 at) const;
  bool clearOfCars(engine::vec3 at, const engine::SceneObject& self) const;

  std::vector<Watched> cars_;
  int returned_ = 0;
};

}  // namespace vont
