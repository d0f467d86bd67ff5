#pragma once
// The steps every in-level UI of the games shares, whichever manager it serves:
// muting the scene's sounds around a pause or an end, the pause itself, the loading routine of a
// scene change behind its panel, the booking of earned points into "Reward"
// with the flush that keeps them, adverts on phones and progression events.

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/async.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace common {

using AudioList = std::vector<engine::Ref<engine::AudioSource>>;

// Mutes (or unmutes) the listed sources and then every sound source in the scene.
void muteSceneAudio(engine::World& world, const AudioList& listed, bool mute);

// Paused: time scale 0 with `panel` shown; resumed: time scale 1, panel hidden.
void setScenePaused(engine::World& world, engine::SceneObject* panel, bool paused);

// Shows `panel`, loads `sceneName` asynchronously into `handle` and waits until
// the load is done.
engine::Routine loadSceneBehind(engine::World& world, engine::Ref<engine::SceneObject> panel, std::string sceneName,
                                engine::AsyncHandle& handle);

// "Reward" += points, then the flush: a kill right after keeps them.
void bookReward(int points);

// An interstitial advert, on phones only.
void showInterstitialOnPhones(int placement);
// An analytics progression event with status start.
void progression(const std::string& text);

}  // namespace common
