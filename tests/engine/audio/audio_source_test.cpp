// Sound sources on the silent backend: what plays, for how long, how loud.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr float kDt = 0.01f;

// The sample value is of no interest; the number of samples sets the length, 8000 for one second.
engine::SoundClipRef clipOfSeconds(float seconds) {
  auto c = std::make_shared<engine::SoundClip>();
  c->sampleRate = 8000;
  c->samples.assign(static_cast<size_t>(seconds * 8000), 100);
  return c;
}

// The source starts with a one-second clip, which the timings below count on. The constructor body
// may use it because the members are already built.
class AudioSourceTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::SceneObject& object = world.create("Speaker");
  engine::AudioSource& source = object.add<engine::AudioSource>();
  engine::AudioSystem& audio = engine::AudioSystem::of(world);

  AudioSourceTest() { source.clip = clipOfSeconds(1.0f); }
  // The cast to a reference throws if the backend is some other kind, so a test cannot carry on
  // with the wrong one.
  engine::SilentBackend& silent() { return dynamic_cast<engine::SilentBackend&>(audio.backend()); }
  // Call this while the source's main clip has a voice, after play and before it ends or is
  // stopped, because the result of the lookup is dereferenced unchecked.
  const engine::SilentBackend::Voice& mainVoice() { return *silent().voice(audio.voiceOf(source)); }
  void run(double seconds) { world.advance(seconds, kDt); }
};

TEST_F(AudioSourceTest, TestsAndHeadlessRunsUseTheSilentBackend) {
  EXPECT_TRUE(audio.silent());
  EXPECT_STREQ(audio.backend().name(), "silent");
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthDividedByThePitch) {
  struct Case {
    float pitch;
    bool loop;
    // Seconds since play. One second of clip at pitch 2 lasts 0.5 s and at pitch 0.5 it lasts 2 s,
    // and the limits lie 0.05 s to either side. A negative stoppedBy marks the looping case, which
    // has no end to check.
    double stillPlayingAt, stoppedBy;
  } cases[] = {{1, false, 0.95, 1.05}, {2, false, 0.45, 0.55}, {0.5f, false, 1.95, 2.05}, {1, true, 5.0, -1}};
  for (auto& c : cases) {
    source.pitch = c.pitch;
    source.loop = c.loop;
    source.play();
    const double start = world.time.unscaledTime;
    run(c.stillPlayingAt);
    EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch << " loop " << c.loop;
    if (c.stoppedBy > 0) {
      // Runs just the rest of the way: at pitch 1, 0.95 s have gone by, so about 0.1 s more
      // reaches 1.05.
      run(c.stoppedBy - (world.time.unscaledTime - start));
      EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
    }
    // Needed for the looping case, which would otherwise play on.
    source.stop();
  }
}

TEST_F(AudioSourceTest, PitchChangesWhilePlayingMoveTheCursorAtTheNewRate) {
  source.play();
  world.frames(20, kDt);
  // 20 frames at pitch 1 move the cursor 0.2 s and 20 at pitch 3 move it 0.6 s. The sum stays
  // below the one-second clip, so the voice is still there to inspect.
  source.pitch = 3;
  world.frames(20, kDt);
  EXPECT_NEAR(source.time(), 0.2f + 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(mainVoice().settings.pitch, 3);
}

TEST_F(AudioSourceTest, MuteAndVolumeSetTheGainWhileTheClipRunsOn) {
  source.volume = 0.5f;
  source.play();
  run(0.1);
  EXPECT_FLOAT_EQ(mainVoice().settings.gain, 0.5f);
  // Muting brings the gain to 0 but leaves volume alone, so unmuting returns to 0.5 without
  // setting it again.
  source.mute = true;
  run(0.1);
  EXPECT_FLOAT_EQ(mainVoice().settings.gain, 0);
  EXPECT_TRUE(source.isPlaying());
  source.mute = false;
  run(0.1);
  EXPECT_FLOAT_EQ(mainVoice().settings.gain, 0.5f);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysAgainWhenPlayOnAwake) {
  source.play();
  run(0.1);
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.play();  // a disabled source does not start
  EXPECT_FALSE(source.isPlaying());
  // playOnAwake has not been touched yet, so enabling the source also starts it.
  source.setEnabled(true);
  EXPECT_TRUE(source.isPlaying());
  // Deactivating the object stops the source just as disabling the component does.
  object.setActive(false);
  EXPECT_FALSE(source.isPlaying());
  // Cleared before the object comes back, so that reactivating it starts nothing.
  source.playOnAwake = false;
  object.setActive(true);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheCursorAndUnpauseGoesOn) {
  source.play();
  run(0.3);
  source.pause();
  run(0.5);
  // A paused source still counts as playing; what shows the pause is the cursor, which stays near
  // 0.3 s.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.3f, 0.02f);
  source.unPause();
  run(0.2);
  EXPECT_NEAR(source.time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, OneShotsSoundBesideTheClipAndAreLetGoWhenDone) {
  source.play();
  source.playOneShot(clipOfSeconds(0.2f));
  source.playOneShot(clipOfSeconds(0.4f), 0.5f);
  // One voice for the clip and one for each one-shot. At 0.3 s the 0.2 s shot has gone, and at 0.5
  // s the 0.4 s shot has too, which leaves the clip.
  EXPECT_EQ(audio.voiceCount(), 3u);
  run(0.3);
  EXPECT_EQ(audio.voiceCount(), 2u);
  run(0.2);
  EXPECT_EQ(audio.voiceCount(), 1u);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  source.playOneShot(clipOfSeconds(0.2f));
  EXPECT_TRUE(source.isPlaying());  // a one-shot alone counts as playing
}

TEST_F(AudioSourceTest, AnEmptyClipStaysSilentWithoutFailing) {
  source.clip = std::make_shared<engine::SoundClip>();
  source.play();
  source.playOneShot(std::make_shared<engine::SoundClip>());
  run(0.1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceFreesItsVoices) {
  source.play();
  source.playOneShot(clipOfSeconds(0.5f));
  world.destroy(object);
  run(0.05);
  // Checked on both sides: the system could forget a voice that the backend still holds.
  EXPECT_EQ(audio.voiceCount(), 0u);
  EXPECT_EQ(silent().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, SpatialSourcesSoundFromTheirObjectAndTheListenerHearsFromItsOwn) {
  source.spatial = true;
  source.play();
  // Moved after play, so the voice has to follow its object and not keep the position it started
  // at.
  object.setPosition({3, 0, 4});
  auto& ears = world.create("Camera").add<engine::AudioListener>();
  ears.object().setPosition({0, 2, 0});
  run(0.05);
  EXPECT_EQ(mainVoice().settings.position, engine::vec3(3, 0, 4));
  EXPECT_TRUE(mainVoice().settings.spatial);
  EXPECT_EQ(silent().listenerPosition(), engine::vec3(0, 2, 0));
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverythingAndOutlivesTheScene) {
  engine::AudioListener::setVolume(0);
  run(0.05);
  EXPECT_FLOAT_EQ(silent().listenerGain(), 0);
  // The volume is a static setting, so it is still 0 once the scene's objects are gone.
  world.clearScene();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
  // Also leaves the shared volume at 1 for the tests that follow.
  engine::AudioListener::setVolume(2);  // held to 0..1
  run(0.05);
  EXPECT_FLOAT_EQ(silent().listenerGain(), 1);
}

TEST(AudioDevice, WithoutADeviceTheSystemSaysSoAndPlaysSilently) {
  // OpenAL Soft opens no backend at all when told to use one that does not exist.
  ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  // Asked for before the world below exists, so that its audio system tries to open a device.
  engine::AudioSystem::useDevice(true);
  engine::log::Capture log;
  {
    // The inner scope ends the world and its audio system before the device setting and the
    // environment are put back.
    engine::World world;
    EXPECT_TRUE(engine::AudioSystem::of(world).silent());
  }
  engine::AudioSystem::useDevice(false);
  ::unsetenv("ALSOFT_DRIVERS");
  EXPECT_TRUE(log.contains("playing silently"));
  // Going without a device is reported, but not as an error.
  EXPECT_FALSE(log.hasError());
}

}  // namespace
