#pragma once
// Puts a stranded player back into play. A player (vehicle or robot) that lies
// upside down, sinks below the water line or falls out of the world for
// `strandedSeconds` (a plane also when it stands still with its throttle open:
// held fast against a wall, in a street or on a wing tip) is faded out, set
// upright where it last stood safely (its pose from at least `rewindSeconds`
// before it got stranded) with its motion stopped, and faded back in; in a
// mission it loses `healthCost`. A plane goes back instead to where it first
// stood still on its wheels (the start of its take-off run), facing the way it
// stood, with its throttle closed: a pose from its flight would leave it in the
// air or facing off the airfield. The player is the running game's active
// player. Sits on any scene object of a gameplay scene.

#include <deque>
#include <optional>

#include "engine/anim/screen_fader.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"

namespace common {

class PlayerRecovery : public engine::Behaviour {
 public:
  float strandedSeconds = 3;   // how long a player may stay stranded
  float waterLevel = -2;       // world height below which a player is under water
  float worldFloor = -50;      // world height below which it has left the world
  float uprightCosine = 0.3f;  // its up axis must point at least this much upwards
  float healthCost = 10;       // taken in a mission, as a crash would
  float sampleSeconds = 0.5f;  // how often a safe pose is kept
  float rewindSeconds = 2;     // the pose used is at least this old
  float fadeSeconds = 0.25f;
  engine::Ref<engine::ScreenFader> fader;

  void onFrame() override;

  // Whether `player` stands as a player should (upright, above water and the floor;
  // a plane not standing still with its throttle open, held fast).
  bool isSafe(const engine::SceneObject& player) const;

 private:
  struct Pose {
    double time;
    engine::vec3 position;
    float yaw;
  };
  engine::SceneObject* player();
  void keepPose(const engine::SceneObject& p, double now);
  // The pose `p` is set back to after being stranded since `strandedSince_`.
  Pose putBackPose() const;
  engine::Routine recover(engine::Ref<engine::SceneObject> p, Pose pose);

  std::deque<Pose> poses_;
  std::optional<Pose> standing_;  // where a plane first stood still on its wheels
  engine::Ref<engine::SceneObject> tracked_;
  double strandedSince_ = -1;
  double lastSample_ = -1e9;
  double lastLookup_ = -1e9;
  bool recovering_ = false;
};

}  // namespace common
