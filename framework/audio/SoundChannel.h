#pragma once
// One buffer of a sound effect. The buffers of a sound share their samples;
// each plays, stops and keeps its place on its own.

#include <memory>

#include "platform/AudioMixer.h"

class SoundSystem;

class SoundChannel {
public:
    // A channel without a buffer is silent: every call does nothing. Sounds
    // hand one out when they have nothing to play, so callers never meet a
    // null channel.
    SoundChannel(SoundSystem* system, std::unique_ptr<platform::SoundBuffer> buffer);
    virtual ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Plays once at the volume (0..1, times the master volume), from where
    // the buffer last stopped. Only while the sound system is enabled.
    void Play(float volume);
    // Plays looped at the volume. Only while the sound system is enabled.
    // Plays once at the volume from the start, whatever was playing.
    void Restart(float volume);
    void PlayLooping(float volume);
    void SetVolume(float volume);
    void Stop();

    platform::SoundBuffer* Buffer() const { return mBuffer.get(); }

private:
    int32_t Attenuation(float volume) const;

    std::unique_ptr<platform::SoundBuffer> mBuffer;
    SoundSystem* mSystem;
};
