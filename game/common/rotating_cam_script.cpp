/*
 * Runs a camera shot in two parts that share rotatingCamera: a routine times its end while onFrame
 * aims and turns it.
 */
#include "game/common/rotating_cam_script.hpp"

#include "engine/core/world.hpp"

namespace common {

void RotatingCamScript::onFirstFrame() {
  if (rotatingCamera) rotatingCamera->setActive(true);
  target = &object();
  startRoutine(endShot());
}

engine::Routine RotatingCamScript::endShot() {
  co_await engine::seconds(5);
  co_await engine::seconds(1);
  if (rotatingCamera) rotatingCamera->setActive(false);
}

void RotatingCamScript::cut() {
  // Stops the pending endShot as well; clearing target below then makes onFrame return early.
  stopAllRoutines();
  if (rotatingCamera) rotatingCamera->setActive(false);
  target = {};
}

void RotatingCamScript::onFrame() {
  if (!rotatingCamera || !target) return;
  rotatingCamera->lookAt(target->position());
  rotatingCamera->rotate(engine::vec3(0, -40 * world().time.deltaTime, 0));
}

}  // namespace common
