/*
 * Loads a sound effect into one or more channels and plays them in turn, so that it can overlap
 * itself. Load picks the file, LoadOgg or LoadWav makes the first buffer, and AddChannels
 * duplicates it. Play and NextChannel draw on the same rotation. Without a system or a device
 * nothing is loaded or played.
 */
#include "framework/audio/Sound.h"

#include <cstdio>

#include "framework/audio/OggDecoder.h"
#include "framework/audio/SoundSystem.h"
#include "framework/audio/WavFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace {

const char* const kWavErrorTitle = "HEY";

void ShowWavError(WavError error) {
    char text[64];
    std::snprintf(text, sizeof text, "Could not load sound (%d)", int(error));
    platform::ShowMessageBox(kWavErrorTitle, text);
}

std::string Resolve(const std::string& fileName) {
    return platform::PathResolver::Instance().ResolveRead(fileName);
}

}  // namespace

// mSilent has no buffer; NextChannel returns it in place of null, so its callers need no check.
Sound::Sound(SoundSystem* system) : mSystem(system), mSilent(system, nullptr) {}

Sound::~Sound() = default;

void Sound::Load(const char* name, int copies) {
    if (!name) return;
    const std::string ogg = std::string(name) + ".ogg";
    // The .ogg wins by being there: if it then fails to decode, the .wav is not tried.
    if (!Resolve(ogg).empty()) {
        LoadOgg(ogg, copies);
        return;
    }
    const std::string wav = std::string(name) + ".wav";
    if (!Resolve(wav).empty()) LoadWav(wav, copies);
}

bool Sound::LoadOgg(const std::string& fileName, int copies) {
    if (!mSystem || !mSystem->HasDevice()) return false;
    std::vector<uint8_t> file;
    if (!platform::ReadWholeFile(Resolve(fileName), file)) return false;
    DecodedSound decoded;
    // Failures here are quiet, while LoadWav shows a message box once it has a device.
    if (!DecodeOggVorbis(file, &decoded)) return false;
    return AddChannels(
        platform::SoundBuffer::Create(decoded.format, decoded.pcm.data(), decoded.pcm.size()),
        copies);
}

bool Sound::LoadWav(const std::string& fileName, int copies) {
    if (!mSystem || !mSystem->HasDevice()) return false;
    std::vector<uint8_t> file;
    const std::string path = Resolve(fileName);
    if (path.empty() || !platform::ReadWholeFile(path, file)) {
        platform::ShowMessageBox(fileName.c_str(), "Could not load sound");
        return false;
    }
    WavSamples samples;
    WavError error = ParseWav(file, &samples);
    if (error == WavError::None) {
        if (AddChannels(platform::SoundBuffer::Create(samples.format, samples.data, samples.size),
                        copies))
            return true;
        // The file parsed, but no buffer could be made from its samples.
        error = WavError::BadBuffer;
    }
    ShowWavError(error);
    return false;
}

// The first buffer and `copies` duplicates of it: copies + 1 channels.
bool Sound::AddChannels(std::unique_ptr<platform::SoundBuffer> first, int copies) {
    // This frees the earlier channels, so pointers got from NextChannel or Channel must not be
    // used after a reload.
    mChannels.clear();
    mRotation = 0;
    if (!first) return false;
    std::vector<std::unique_ptr<platform::SoundBuffer>> buffers;
    // The duplicates must be made before the first buffer is moved into its channel. 3 copies give
    // 4 channels; 0 or a negative count gives one.
    for (int i = 0; i < copies; ++i) buffers.push_back(first->Duplicate());
    mChannels.push_back(std::make_unique<SoundChannel>(mSystem, std::move(first)));
    for (auto& buffer : buffers)
        mChannels.push_back(std::make_unique<SoundChannel>(mSystem, std::move(buffer)));
    return true;
}

SoundChannel* Sound::TakeNextChannel() {
    if (mChannels.empty()) return nullptr;
    // With three channels the calls give 0, 1, 2, then 0 again.
    if (mRotation >= mChannels.size()) mRotation = 0;
    return mChannels[mRotation++].get();
}

void Sound::Play(float volume) {
    // At master volume 0 the rotation does not advance either.
    if (!mSystem || !mSystem->HasDevice() || mSystem->mMasterVolume == 0.0f) return;
    SoundChannel* channel = TakeNextChannel();
    if (!channel) return;
    // A sound with no copies restarts itself on every play; with copies, a
    // channel the rotation comes back to carries on from where it was.
    if (mChannels.size() == 1)
        channel->Restart(volume);
    else
        channel->Play(volume);
}

void Sound::PlayAt(float x, float y, float z, float volume) {
    if (!mSystem) return;
    Play(volume * mSystem->DistanceFactor(x, y, z));
}

SoundChannel* Sound::NextChannel() {
    // Unlike Play, this does not look at the master volume, so a muted system still hands out real
    // channels.
    if (!mSystem || !mSystem->HasDevice()) return &mSilent;
    SoundChannel* channel = TakeNextChannel();
    return channel ? channel : &mSilent;
}

void Sound::StopAll() {
    for (auto& channel : mChannels) channel->Stop();
}

SoundChannel* Sound::Channel(size_t index) const {
    // An index past the end gives null, not mSilent, and the rotation stays where it is.
    return index < mChannels.size() ? mChannels[index].get() : nullptr;
}
