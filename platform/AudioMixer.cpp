/*
 * Mixes sound effects and module music into 16-bit stereo. A SoundBuffer owns one Voice, registers
 * it with the single MixerCore and changes it under the core's mutex; Mix holds the mutex while it
 * adds the playing voices and modules into a float accumulator and clips the sum. A voice's
 * position and step are 32.32 fixed point in source frames, which also converts the sample rate.
 * Calls that change playback or read its progress run Sync first, before they take the lock.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioDevice.h"
#include "platform/AudioMixerCore.h"

namespace platform {

namespace {
constexpr uint32_t kMinSampleRate = 100;
constexpr uint32_t kMaxSampleRate = 200000;
constexpr uint64_t kOne = uint64_t(1) << 32;

// Eight-bit samples are unsigned with silence at 128, so 255 becomes 127 * 256 = 32512 and 0
// becomes -32768. Sixteen-bit ones are little-endian: bytes 0x34, 0x12 give 0x1234.
int16_t ReadSample(const uint8_t* p, uint16_t bits) {
    if (bits == 8) return int16_t((int(p[0]) - 128) << 8);
    return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}
}  // namespace

float AttenuationToGain(int32_t hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= kAttenuationSilent) return 0.0f;
    if (hundredthsOfDecibel >= kAttenuationFull) return 1.0f;
    // Dividing by 2000 turns hundredths of a decibel into a power of ten for amplitude: -2000, or
    // -20 dB, gives 0.1.
    return float(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

bool PcmFormat::IsSupported() const {
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate;
}

// --- SoundBuffer ---

std::unique_ptr<SoundBuffer> SoundBuffer::Create(const PcmFormat& format, const uint8_t* bytes,
                                                 size_t size) {
    if (!format.IsSupported() || !bytes) return nullptr;
    const uint32_t align = format.BlockAlign();
    // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    const size_t frames = size / align;
    // MixVoice relies on at least one frame, for its last index and its modulo by the length; the
    // count must also fit the upper 32 bits of a position.
    if (frames == 0 || frames > UINT32_MAX) return nullptr;

    auto block = std::make_shared<audio::SampleBlock>();
    block->format = format;
    block->frames = uint32_t(frames);
    const size_t count = frames * format.channels;
    block->samples.resize(count);
    const size_t bytesPerSample = format.bitsPerSample / 8u;
    for (size_t i = 0; i < count; ++i)
        block->samples[i] = ReadSample(bytes + i * bytesPerSample, format.bitsPerSample);

    auto voice = std::make_unique<audio::Voice>();
    // Source frames per output frame in 32.32 form: 22050 Hz gives one half, so each source frame
    // spans two output frames.
    voice->step = (uint64_t(format.sampleRate) << 32) / kAudioOutputRate;
    voice->block = std::move(block);
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(std::move(voice)));
}

SoundBuffer::SoundBuffer(std::unique_ptr<audio::Voice> voice) : mVoice(std::move(voice)) {
    audio::MixerCore::Instance().AddVoice(mVoice.get());
}

// The core holds a bare pointer to the voice, so it is taken off the list before mVoice frees it.
// RemoveVoice waits for the mutex, and so for a Mix in progress.
SoundBuffer::~SoundBuffer() {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    core.RemoveVoice(mVoice.get());
}

// The copy shares the sample block and takes over pitch and volume, but not the position or the
// playing and looping state.
std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() const {
    auto voice = std::make_unique<audio::Voice>();
    {
        // The lock ends with this block because the constructor below calls AddVoice, which locks
        // the mutex again; a std::mutex held by the same thread would deadlock.
        std::lock_guard<std::mutex> lock(audio::MixerCore::Instance().Mutex());
        voice->block = mVoice->block;
        voice->step = mVoice->step;
        voice->volume = mVoice->volume;
        voice->gain = mVoice->gain;
    }
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(std::move(voice)));
}

// The position is left alone: after Stop the sound resumes where it was, while one that ran out
// starts over, since MixVoice resets it.
void SoundBuffer::Play(bool looping) {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    mVoice->playing = true;
    mVoice->looping = looping;
}

void SoundBuffer::Stop() {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    mVoice->playing = false;
}

void SoundBuffer::Rewind() {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    mVoice->position = 0;
}

void SoundBuffer::SetVolume(int32_t hundredthsOfDecibel) {
    const int32_t volume = std::clamp(hundredthsOfDecibel, kAttenuationSilent, kAttenuationFull);
    const float gain = AttenuationToGain(volume);
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    mVoice->volume = volume;
    mVoice->gain = gain;
}

// No Sync is needed here, as mixing does not change the volume; the same holds for IsLooping.
int32_t SoundBuffer::Volume() const {
    std::lock_guard<std::mutex> lock(audio::MixerCore::Instance().Mutex());
    return mVoice->volume;
}

bool SoundBuffer::IsPlaying() const {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    return mVoice->playing;
}

bool SoundBuffer::IsLooping() const {
    std::lock_guard<std::mutex> lock(audio::MixerCore::Instance().Mutex());
    return mVoice->looping;
}

uint32_t SoundBuffer::Position() const {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    // The upper half is the whole source frame, counted at the sound's own rate and not at the
    // output's.
    return uint32_t(mVoice->position >> 32);
}

uint32_t SoundBuffer::Frames() const { return mVoice->block->frames; }
PcmFormat SoundBuffer::Format() const { return mVoice->block->format; }
// Duplicates return the same pointer as their source, which shows that they share samples.
const void* SoundBuffer::SampleBlockId() const { return mVoice->block.get(); }

// --- MixerCore ---

namespace audio {

MixerCore& MixerCore::Instance() {
    // Never destroyed: the audio thread may still be draining a block while
    // the program's statics go away.
    static MixerCore* core = new MixerCore();
    return *core;
}

void MixerCore::AddVoice(Voice* voice) {
    std::lock_guard<std::mutex> lock(mMutex);
    mVoices.push_back(voice);
}

// The last voice takes the freed place, so the list's order changes; that is harmless because
// voices are simply summed. An unknown voice is ignored.
void MixerCore::RemoveVoice(Voice* voice) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = std::find(mVoices.begin(), mVoices.end(), voice);
    if (it == mVoices.end()) return;
    *it = mVoices.back();
    mVoices.pop_back();
}

void MixerCore::AddModule(ModuleVoice* module) {
    std::lock_guard<std::mutex> lock(mMutex);
    mModules.push_back(module);
}

void MixerCore::RemoveModule(ModuleVoice* module) {
    std::lock_guard<std::mutex> lock(mMutex);
    mModules.erase(std::remove(mModules.begin(), mModules.end(), module), mModules.end());
}

void MixerCore::SetMusicVolume(int volume) {
    std::lock_guard<std::mutex> lock(mMutex);
    mMusicVolume = std::clamp(volume, 0, 100);
}

int MixerCore::MusicVolume() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mMusicVolume;
}

void MixerCore::Mix(int16_t* out, uint32_t frames) {
    std::lock_guard<std::mutex> lock(mMutex);
    const size_t count = size_t(frames) * kAudioOutputChannels;
    // The buffer grows but does not shrink, so the part in use is cleared on each call.
    if (mAccumulator.size() < count) mAccumulator.resize(count);
    std::fill(mAccumulator.begin(), mAccumulator.begin() + count, 0.0f);
    float* acc = mAccumulator.data();
    for (Voice* voice : mVoices)
        if (voice->playing) MixVoice(*voice, acc, frames);
    for (ModuleVoice* module : mModules)
        if (module->playing) MixModule(*module, acc, frames);
    for (size_t i = 0; i < count; ++i) {
        // Clipping waits until everything is summed: two voices at 30000 reach 60000 and come out
        // as 32767. Without it the conversion to int16_t could wrap.
        const float v = std::clamp(acc[i], -32768.0f, 32767.0f);
        out[i] = int16_t(std::lrint(v));
    }
}

// A voice that is silent still moves on, so a sound faded to nothing and back
// is heard at the place it would have reached.
void MixerCore::MixVoice(Voice& voice, float* acc, uint32_t frames) {
    const SampleBlock& block = *voice.block;
    const uint64_t length = uint64_t(block.frames) << 32;
    if (voice.gain == 0.0f) {
        voice.position += voice.step * frames;
    } else {
        const int16_t* s = block.samples.data();
        const uint32_t channels = block.format.channels;
        const uint32_t last = block.frames - 1;
        const float gain = voice.gain;
        for (uint32_t i = 0; i < frames; ++i) {
            if (voice.position >= length) {
                if (!voice.looping) break;
                // Modulo keeps the fraction, so loops stay in time, and copes with a step longer
                // than the whole sound.
                voice.position %= length;
            }
            const uint32_t index = uint32_t(voice.position >> 32);
            // The last frame blends into frame 0 when looping and otherwise into itself, so
            // nothing is read past the block.
            const uint32_t next = index < last ? index + 1 : (voice.looping ? 0 : index);
            // The lower 32 bits as a fraction from 0 to 1: halfway between samples 100 and 200 the
            // result is 150.
            const float frac = float(voice.position & (kOne - 1)) * (1.0f / 4294967296.0f);
            const int16_t* a = s + size_t(index) * channels;
            const int16_t* b = s + size_t(next) * channels;
            const float left = a[0] + (b[0] - a[0]) * frac;
            const float right = channels == 2 ? a[1] + (b[1] - a[1]) * frac : left;
            acc[2 * i] += left * gain;
            acc[2 * i + 1] += right * gain;
            voice.position += voice.step;
        }
    }
    // Catches an end reached on the last step or by the silent jump above.
    if (voice.position >= length) {
        if (voice.looping) {
            voice.position %= length;
        } else {
            voice.playing = false;
            voice.position = 0;
        }
    }
}

void MixerCore::MixModule(ModuleVoice& module, float* acc, uint32_t frames) {
    const size_t count = size_t(frames) * kAudioOutputChannels;
    if (mModuleScratch.size() < count) mModuleScratch.resize(count);
    float* scratch = mModuleScratch.data();
    // Rendering comes before the gain test, so muted music still moves on. A short count ends the
    // module, but the frames it did deliver are mixed.
    const size_t got = module.Render(scratch, frames);
    if (got < frames) module.playing = false;
    // Both volumes are percentages and multiply: 50 and 50 leave a quarter of full scale.
    const float gain = 32767.0f * (module.volume / 100.0f) * (mMusicVolume / 100.0f);
    if (gain == 0.0f) return;
    for (size_t i = 0; i < got * kAudioOutputChannels; ++i) acc[i] += scratch[i] * gain;
}

}  // namespace audio

}  // namespace platform
