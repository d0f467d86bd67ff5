#include "game/common/mission/trigger_detector_base.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace common {

namespace {

void triggerLeaves(engine::SceneObject& door, const char* trigger) {
  for (size_t i = 0; i < 2; ++i)
    if (auto* animator = door.child(i)->get<engine::Animator>()) animator->setTrigger(trigger);
}

}  // namespace

void TriggerDetectorBase::doorStay(engine::SceneObject& door) {
  if (door.childCount() <= 1 || !doorOnce) return;
  doorOnce = false;
  triggerLeaves(door, "OpenDoor");
}

void TriggerDetectorBase::doorExit(engine::SceneObject& door) {
  if (door.childCount() <= 1 || doorOnce) return;
  doorOnce = true;
  triggerLeaves(door, "CloseDoor");
}

void TriggerDetectorBase::passRing(engine::SceneObject& ring) {
  if (auto* sound = ring.get<engine::AudioSource>()) sound->play();
  if (auto* marker = ring.get<kits::MinimapMarker>()) marker->hide();
}

// Switched off at once, so that the player's other colliders in the same step
// cannot count the ring again, and removed at the end of the frame.
void TriggerDetectorBase::removeRing(engine::SceneObject& ring) {
  ring.setActive(false);
  world().destroy(ring);
}

}  // namespace common
