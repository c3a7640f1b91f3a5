#pragma once
// One sound effect: a buffer and its copies, played in rotation, so the
// effect can overlap itself as often as it has copies. A sound whose file
// could not be loaded has no channels and plays nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/SoundChannel.h"

class SoundSystem;

class Sound {
public:
    explicit Sound(SoundSystem* system);
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // "<name>.ogg" when it exists, else "<name>.wav", with copies + 1
    // channels; with neither the sound stays silent.
    void Load(const char* name, int copies);
    // The game names of the files ("sounds\roll.ogg"); false when nothing
    // was loaded. An Ogg file that cannot be read or decoded is skipped
    // silently; a WAV file that fails shows why.
    bool LoadOgg(const std::string& fileName, int copies);
    bool LoadWav(const std::string& fileName, int copies);

    // The next channel in rotation plays once at the volume (0..1).
    void Play(float volume);
    // Play, scaled by the distance from the nearest listener.
    void PlayAt(float x, float y, float z, float volume);
    // The next channel of the rotation, for looped play. Never null: without
    // a device or without samples it is a channel that does nothing.
    SoundChannel* NextChannel();

    void StopAll();
    size_t ChannelCount() const { return mChannels.size(); }
    SoundChannel* Channel(size_t index) const;

private:
    SoundChannel* TakeNextChannel();
    bool AddChannels(std::unique_ptr<platform::SoundBuffer> first, int copies);

    SoundSystem* mSystem;
    std::vector<std::unique_ptr<SoundChannel>> mChannels;
    size_t mRotation = 0;
    SoundChannel mSilent;
};
