/*
 * Owns the loaded sounds and works out how loud they are. The master volume is read from the
 * settings at construction and written back at destruction; in between, channels read it whenever
 * they set their own level.
 */
#include "framework/audio/SoundSystem.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/AudioSettings.h"
#include "framework/audio/Sound.h"
#include "platform/AudioDevice.h"

namespace {
const char* const kVolumeSetting = "Sound Volume";
constexpr float kNoListenerDistance = 1e9f;
// Attenuations below this are not worth hearing and become silence.
constexpr int32_t kQuietestHeard = -2000;
}  // namespace

SoundSystem::SoundSystem(App* app, Registry* registry) : mApp(app), mRegistry(registry) {
    mDevice = platform::AudioDevice::Acquire();
    LoadVolume();
}

SoundSystem::~SoundSystem() {
    WriteVolumeSetting(Settings(), kVolumeSetting, mMasterVolume);
    // Done by hand because members are destroyed only after this body, when the device would
    // already be released.
    mSounds.clear();
    // Paired with the Acquire in the constructor, so a failed Acquire is not released.
    if (mDevice) platform::AudioDevice::Release();
}

Registry* SoundSystem::Settings() const { return AudioRegistry(mApp, mRegistry); }

void SoundSystem::LoadVolume() {
    mMasterVolume = ReadVolumeSetting(Settings(), kVolumeSetting, 1.0f);
}

// Every channel is set to the master volume squared, whatever it played at;
// the next play or volume change of a channel sets its own level again.
void SoundSystem::SetVolume(float volume) {
    mMasterVolume = volume;
    // A master of 0.5 is applied as 0.25, an attenuation of -1138.
    const int32_t attenuation = VolumeToAttenuation(mMasterVolume * mMasterVolume);
    for (auto& sound : mSounds)
        for (size_t i = 0; i < sound->ChannelCount(); ++i)
            if (auto* buffer = sound->Channel(i)->Buffer()) buffer->SetVolume(attenuation);
}

Sound* SoundSystem::LoadSound(const char* name, int copies) {
    mSounds.push_back(std::make_unique<Sound>(this));
    // The vector holds pointers, so this one stays valid as more sounds are added, until the
    // system is destroyed.
    Sound* sound = mSounds.back().get();
    sound->Load(name, copies);
    return sound;
}

void SoundSystem::StopAll() {
    for (auto& sound : mSounds) sound->StopAll();
}

void SoundSystem::Update() { platform::AudioDevice::Update(); }

float SoundSystem::DistanceFactor(float x, float y, float z) const {
    float nearest = kNoListenerDistance;
    // The count is set from outside, so it is held to the bounds of the array.
    const int count = std::clamp(mListenerCount, 0, kMaxListeners);
    for (int i = 0; i < count; ++i) {
        const float dx = x - mListeners[i].x;
        const float dy = y - mListeners[i].y;
        const float dz = z - mListeners[i].z;
        nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    if (nearest < mNearDistance) return 1.0f;
    // With no listeners the distance is still 1e9 and normally ends here. With the default range
    // of 0 to 6000, a distance of 1500 gives 0.75.
    if (nearest > mFarDistance) return 0.0f;
    float span = mFarDistance - mNearDistance;
    // Near and far are equal here and so is the distance; a span of 1 avoids 0/0 and the factor is
    // 1.
    if (span == 0.0f) span = 1.0f;
    return 1.0f - (nearest - mNearDistance) / span;
}

int32_t SoundSystem::VolumeToAttenuation(float volume) {
    // Volume 1 gives level 10 and attenuation 0; 0.5 gives 5.5 and -605; 0 gives 1 and -2333,
    // which counts as silence.
    const double level = 9.0 * double(volume) + 1.0;
    // Written as a negation so that NaN is caught too, along with volumes too negative for a
    // logarithm.
    if (!(level > 0.0)) return platform::kAttenuationSilent;
    // Louder than full is full: a buffer never plays above its samples.
    const int32_t a = int32_t(std::min((std::log10(level) - 1.0) * 2333.0, 0.0));
    return a < kQuietestHeard ? platform::kAttenuationSilent : a;
}
