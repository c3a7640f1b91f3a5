#pragma once
// Inside the platform layer only: the mixer's state, shared by the sound
// buffers, the module players and the two device backends. One mutex guards
// it; the audio thread holds it while mixing a block, the game's thread while
// changing a voice.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"

namespace platform::audio {

// One sound's samples, converted to signed 16-bit, interleaved.
struct SampleBlock {
    std::vector<int16_t> samples;
    uint32_t frames = 0;
    PcmFormat format;  // as the sound was given (8 or 16 bits)
};

// One playing or idle buffer. Positions are frames in 32.32 fixed point.
struct Voice {
    std::shared_ptr<const SampleBlock> block;
    uint64_t position = 0;
    uint64_t step = 0;  // source frames per output frame
    float gain = 1.0f;
    int32_t volume = kAttenuationFull;
    bool playing = false;
    bool looping = false;
};

// One loaded module as the mixer sees it.
struct ModuleVoice {
    virtual ~ModuleVoice() = default;
    // Renders up to `frames` stereo float frames at the output rate; fewer
    // when the song ended. Called with the mixer's lock held.
    virtual size_t Render(float* interleaved, size_t frames) = 0;
    bool playing = false;
    bool looping = false;
    int volume = 100;
};

class MixerCore {
public:
    static MixerCore& Instance();

    std::mutex& Mutex() { return mMutex; }

    // The headless device brings its mix up to the clock here, before the
    // game's thread changes or reads any voice.
    void SetSyncHook(void (*hook)()) { mSyncHook.store(hook); }
    void Sync() {
        if (auto hook = mSyncHook.load()) hook();
    }

    void AddVoice(Voice* voice);
    void RemoveVoice(Voice* voice);
    void AddModule(ModuleVoice* module);
    void RemoveModule(ModuleVoice* module);

    // Mixes `frames` stereo frames into out; takes the lock.
    void Mix(int16_t* out, uint32_t frames);

    // 0..100; read by the audio thread while the lock is held.
    void SetMusicVolume(int volume);
    int MusicVolume();

private:
    void MixVoice(Voice& voice, float* acc, uint32_t frames);
    void MixModule(ModuleVoice& module, float* acc, uint32_t frames);

    std::mutex mMutex;
    std::atomic<void (*)()> mSyncHook{nullptr};
    std::vector<Voice*> mVoices;
    std::vector<ModuleVoice*> mModules;
    std::vector<float> mAccumulator;
    std::vector<float> mModuleScratch;
    int mMusicVolume = 100;
};

// The device backends behind AudioDevice.
namespace sdl {
bool OpenDevice();
void CloseDevice();
std::string DriverName();
}  // namespace sdl
namespace headless {
bool OpenDevice();
void CloseDevice();
void CatchUp();
}  // namespace headless

}  // namespace platform::audio
