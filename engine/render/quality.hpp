#pragma once
// Graphics quality: what a level of quality costs the GPU, and the automatic
// level that keeps a frame rate by changing the resolution of the 3D scene.
//
// The 3D scene is drawn at `resolutionScale` of the window (into an offscreen
// target, then scaled up); the UI is always drawn at the window's full
// resolution. Shadows get a map of `shadowMapSize` texels over
// `shadowDistanceScale` of each light's distance, with faces turned away from
// the light left out of the shadow pass. Built-in spheres, capsules,
// cylinders and cones have `nearSegments` around, and `farSegments` beyond
// `lodDistance` metres from the camera; nothing is drawn beyond `drawDistance`
// metres (0: as far as the camera sees).

#include <optional>
#include <string_view>

namespace engine {

enum class Quality { low, medium, high, automatic };

struct QualitySettings {
  float resolutionScale = 1;
  int shadowMapSize = 2048;
  float shadowDistanceScale = 1;
  int nearSegments = 32, farSegments = 16;
  float lodDistance = 40;
  float drawDistance = 0;
};

QualitySettings settingsFor(Quality quality);
// "low", "medium", "high", "auto".
std::string_view qualityName(Quality quality);
std::optional<Quality> parseQuality(std::string_view text);

// The preference store's key for the player's choice, and the level used
// when there is none: "auto" on phones and tablets, "high" on desktops.
inline constexpr std::string_view kQualityKey = "GraphicsQuality";
Quality defaultQuality();
// The stored choice, or the default when none (or an unknown one) is stored.
Quality storedQuality();
void storeQuality(Quality quality);

// The automatic level's resolution: the average frame time of each window of
// `kWindow` frames is held against the target. Well over it (by a tenth) the
// scale steps down; well under it (below three quarters) it steps up; in
// between it stays, so that it does not flicker. After a change the next
// window starts afresh. Below three quarters the automatic level also takes
// the low level's shadow map.
class DynamicResolution {
 public:
  static constexpr int kWindow = 30;
  static constexpr float kMin = 0.4f, kMax = 1.0f, kStep = 0.1f;

  // After a change of scene, one short window of kSettleWindow frames.
  static constexpr int kSettleWindow = 5;

  explicit DynamicResolution(float targetFps = 60) : targetMs_(1000.0f / targetFps) {}
  // The frame that just ended took `ms`; returns the scale for the next one.
  float frame(double ms);
  float scale() const { return scale_; }
  void reset(float scale = kMax);
  // A new scene, whose cost the scale of the last one says nothing about: the
  // next frame (which holds the change of scene itself) is left out, the
  // kSettleWindow after it are averaged, and the scale goes at once to where
  // that average puts it if it is well away from the target, taking the
  // scene's cost to grow with its pixels (the square of the scale) and
  // rounding down to a step. Then the windows go on as above.
  void startScene();

 private:
  float targetMs_;
  float scale_ = kMax;
  double sum_ = 0;
  int count_ = 0;
  int framesToSkip_ = 0;
  bool settling_ = false;
};

}  // namespace engine
