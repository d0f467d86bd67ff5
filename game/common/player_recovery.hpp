#pragma once
// Puts a stranded player back into play. A player (vehicle or robot) that lies
// upside down, sinks below the water line or falls out of the world for
// `strandedSeconds` is faded out, set upright where it last stood safely (its
// pose from at least `rewindSeconds` before it got stranded) with its motion
// stopped, and faded back in; in a mission it loses `healthCost`. The player is
// the running game's active player. Sits on any scene object of a gameplay scene.

#include <deque>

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

  // Whether `player` stands as a player should (upright, above water and the floor).
  bool isSafe(const engine::SceneObject& player) const;

 private:
  struct Pose {
    double time;
    engine::vec3 position;
    float yaw;
  };
  engine::SceneObject* player();
  void keepPose(const engine::SceneObject& p, double now);
  engine::Routine recover(engine::Ref<engine::SceneObject> p, Pose pose);

  std::deque<Pose> poses_;
  engine::Ref<engine::SceneObject> tracked_;
  double strandedSince_ = -1;
  double lastSample_ = -1e9;
  double lastLookup_ = -1e9;
  bool recovering_ = false;
};

}  // namespace common
