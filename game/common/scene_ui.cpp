/*
 * Free functions that keep no state of their own: what they change lives in the world, the
 * caller's panel and handle, or the stored reward.
 */
#include "game/common/scene_ui.hpp"

#include "engine/data/scene_manager.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "game/launch/catalogue.hpp"

namespace common {

void muteSceneAudio(engine::World& world, const AudioList& listed, bool mute) {
  for (auto& source : listed)
    if (source) source->mute = mute;
  // Unmuting clears the flag on every source found, including one that was muted for another
  // reason.
  for (auto* source : world.findObjectsOfType<engine::AudioSource>()) source->mute = mute;
}

void setScenePaused(engine::World& world, engine::SceneObject* panel, bool paused) {
  // Resuming sets the scale to 1 outright; a different scale from before the pause is not
  // restored.
  world.time.timeScale = paused ? 0.0f : 1.0f;
  if (panel) panel->setActive(paused);
}

// Panel and name are taken by value because the routine outlives the call; the caller must keep
// world and handle alive until it ends.
engine::Routine loadSceneBehind(engine::World& world, engine::Ref<engine::SceneObject> panel, std::string sceneName,
                                engine::AsyncHandle& handle) {
  if (panel) panel->setActive(true);
  handle = engine::SceneManager::of(world).loadSceneAsync(sceneName);
  co_await handle;
}

void bookReward(int points) {
  launch::keys::Reward.add(points);
  launch::flush();
}

void showInterstitialOnPhones(int placement) {
  if (engine::platform::isMobile()) engine::ads::showInterstitial(placement);
}

void progression(const std::string& text) {
  engine::analytics::progressionEvent(engine::analytics::Status::start, text);
}

}  // namespace common
