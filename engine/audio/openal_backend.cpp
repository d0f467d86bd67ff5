/*
 * Implements the audio backend on OpenAL, where voices are OpenAL sources and the ids are OpenAL's
 * own names. open() is the way in: it sets up the device and context or undoes its steps and tells
 * why it failed. An id of 0 stands for a voice or buffer that could not be made, and the methods
 * taking one treat it as nothing to do, so callers needn't check.
 */
#include "engine/audio/openal_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace engine {

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "no audio device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    why = "the audio device gave no context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = device;
  backend->context_ = context;
  // Set after the context is current, since it belongs to that context. At OpenAL's default
  // rolloff and a minDistance of 1, a source 4 units away is heard at a quarter of its gain; past
  // maxDistance it gets no quieter.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return backend;
}

OpenAlBackend::~OpenAlBackend() {
  // OpenAL wants a context released before it is destroyed, and destroyed before its device is
  // closed.
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

BufferId OpenAlBackend::upload(const SoundClip& clip) {
  if (clip.empty()) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void OpenAlBackend::release(BufferId buffer) {
  ALuint b = buffer;
  if (b) alDeleteBuffers(1, &b);
}

VoiceId OpenAlBackend::createVoice() {
  ALuint source = 0;
  alGenSources(1, &source);
  // With 0 returned, playing() reports false, so the audio system drops such a one-shot in its
  // next frame.
  return alGetError() == AL_NO_ERROR ? source : 0;
}

void OpenAlBackend::destroyVoice(VoiceId voice) {
  ALuint s = voice;
  if (!s) return;
  alSourceStop(s);
  alDeleteSources(1, &s);
}

void OpenAlBackend::play(VoiceId voice, BufferId buffer, float offset) {
  if (!voice) return;
  // OpenAL rejects a change of buffer on a source that is playing or paused.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  if (!buffer) return;
  alSourcef(voice, AL_SEC_OFFSET, std::max(0.0f, offset));
  alSourcePlay(voice);
}

void OpenAlBackend::stop(VoiceId voice) {
  if (voice) alSourceStop(voice);
}

void OpenAlBackend::setPaused(VoiceId voice, bool paused) {
  if (!voice) return;
  ALint state = 0;
  // The state decides because alSourcePlay starts a playing or stopped source from the beginning;
  // only a paused one resumes.
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(voice);
  if (!paused && state == AL_PAUSED) alSourcePlay(voice);
}

void OpenAlBackend::configure(VoiceId voice, const VoiceSettings& s) {
  if (!voice) return;
  alSourcef(voice, AL_GAIN, std::max(0.0f, s.gain));
  // OpenAL takes only positive pitches; a still voice is held at the smallest.
  alSourcef(voice, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.0f));
  alSourcei(voice, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  // A relative source at the origin sits on the listener and so moves with it.
  alSourcei(voice, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
  if (s.spatial) {
    // Z is negated to match OpenAL's axes, so a z of 5 is passed as -5. setListener() flips its
    // vectors the same way; changing just one of them would swap front and back.
    alSource3f(voice, AL_POSITION, s.position.x, s.position.y, -s.position.z);
    alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
    alSourcef(voice, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
  } else {
    alSource3f(voice, AL_POSITION, 0, 0, 0);
  }
}

bool OpenAlBackend::playing(VoiceId voice) const {
  if (!voice) return false;
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // A source that runs out turns to AL_STOPPED, which is how finished one-shots are noticed.
  return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenAlBackend::cursor(VoiceId voice) const {
  ALfloat seconds = 0;
  if (voice) alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::setListener(vec3 p, vec3 f, vec3 u, float gain) {
  alListener3f(AL_POSITION, p.x, p.y, -p.z);
  // OpenAL expects the forward vector first, then up.
  ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, std::max(0.0f, gain));
}

}  // namespace engine
