#pragma once
// One coin trail of free roam, laid along a waypoint path one coin at a time:
// waypoint 0 is the start and gets none, the coin of waypoint k appears when
// the coin before it is collected, and collecting the coin of the last
// waypoint completes the mission. A path of W waypoints makes a trail of
// W - 1 coins. A trail that failed on the clock keeps its place and goes on
// from its next waypoint when it is accepted again.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"
#include "game/vont/free_roam/pickup_placement.hpp"
#include "kits/waypoints/waypoint_path.hpp"

namespace vont {

class CoinMissionController : public engine::Behaviour {
 public:
  engine::TemplateRef coin;
  engine::Ref<kits::WaypointPath> pathmanager;
  int count = 0;    // waypoint of the last placed coin
  int counter = 0;  // the trail's total, shown in the manager's total counter
  float placeHeight = kPickupHeight;

  void onFirstFrame() override;

  // Starts or advances the trail: places the next coin, or completes the mission.
  void coinInitializer();
  void resetCoins();

  // The waypoints of the path (0 without one).
  int waypoints() const;
  // What is wrong with the trail's set-up, or empty.
  std::string problem() const;
};

}  // namespace vont
