/*
 * Turns a volume into calls on one buffer, scaled by the system's master volume. The play calls
 * need a buffer and an enabled system, while SetVolume and Stop need only the buffer, so a sound
 * already playing can still be changed or stopped after the system is disabled.
 */
#include "framework/audio/SoundChannel.h"

#include "framework/audio/SoundSystem.h"

SoundChannel::SoundChannel(SoundSystem* system, std::unique_ptr<platform::SoundBuffer> buffer)
    : mBuffer(std::move(buffer)), mSystem(system) {}

SoundChannel::~SoundChannel() = default;

// Without a system the master counts as 1. A volume of 0.5 under a master of 0.5 gives 0.25, which
// becomes -1138.
int32_t SoundChannel::Attenuation(float volume) const {
    const float master = mSystem ? mSystem->mMasterVolume : 1.0f;
    return SoundSystem::VolumeToAttenuation(volume * master);
}

// The position is not reset: a channel the rotation interrupts carries on
// from where it was stopped.
void SoundChannel::Play(float volume) {
    if (!mBuffer || !mSystem || !mSystem->mEnabled) return;
    mBuffer->Stop();
    mBuffer->SetVolume(Attenuation(volume));
    mBuffer->Play(false);
}

void SoundChannel::Restart(float volume) {
    if (!mBuffer || !mSystem || !mSystem->mEnabled) return;
    mBuffer->Stop();
    // This step is the one difference from Play, which goes on from the old position.
    mBuffer->Rewind();
    mBuffer->SetVolume(Attenuation(volume));
    mBuffer->Play(false);
}

void SoundChannel::PlayLooping(float volume) {
    if (!mBuffer || !mSystem || !mSystem->mEnabled) return;
    mBuffer->SetVolume(Attenuation(volume));
    mBuffer->Play(true);
}

void SoundChannel::SetVolume(float volume) {
    if (mBuffer) mBuffer->SetVolume(Attenuation(volume));
}

void SoundChannel::Stop() {
    if (mBuffer) mBuffer->Stop();
}
