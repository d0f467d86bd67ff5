#pragma once
// A launcher that throws an object into the water: LaunchSlow and LaunchNormal
// set the global time scale to 0.5 or 1 (it stays so until something sets it
// back) and launch the low- or high-quality object from the launcher with one
// push of Dir x thrust. The launcher's splash or intro animation is hidden
// 2.5 s after its first frame.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace kelda {

class Kelda_LaunchEffect : public engine::Behaviour {
 public:
  static constexpr float kHideSplashAfter = 2.5f;
  // The launched object's local rotation on the launcher, in degrees.
  static constexpr engine::vec3 kLaunchAngles{320, -90, 0};

  float thrust = 0;
  engine::vec3 Dir{0};
  engine::Ref<engine::Rigidbody> rb;  // of the last launched object
  engine::TemplateRef FxPrefabLOW, FxPrefabHIGH;
  engine::Ref<engine::SceneObject> Anim;
  engine::Ref<engine::MeshRenderer> mh;  // of the last launched object
  engine::Ref<engine::SceneObject> Ps;   // kept for scene files; nothing reads it

  void onFirstFrame() override;

  void LaunchSlow(int _Quality);
  void LaunchNormal(int _Quality);
  void HideSplash();

 private:
  void Launch(int _Quality);
  void LaunchFX();
};

}  // namespace kelda
