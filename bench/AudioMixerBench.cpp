// The cost of the audio mix: one second of output with many looping sound
// effects and one module playing. The time of one iteration is the share
// of one core the mix takes ("core_share": 0.01 is 1 %).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"
#include "platform/AudioModulePlayer.h"
#include "tests/framework/audio/AudioListen.h"

namespace {

std::vector<uint8_t> SineBytes(uint32_t rate, double hz, double seconds) {
    std::vector<uint8_t> bytes;
    const uint32_t frames = uint32_t(rate * seconds);
    for (uint32_t i = 0; i < frames; ++i) {
        const int16_t v = int16_t(8000 * std::sin(2 * M_PI * hz * i / rate));
        bytes.push_back(uint8_t(v & 0xFF));
        bytes.push_back(uint8_t(uint16_t(v) >> 8));
    }
    return bytes;
}

void BM_MixVoicesAndOneModule(benchmark::State& state) {
    if (!platform::AudioDevice::Acquire()) {
        state.SkipWithError("no audio device");
        return;
    }
    platform::headlessaudio::StopCapture();
    // Half the effects at the output rate, half resampled from 22050 Hz.
    const auto full = SineBytes(44100, 440, 0.7);
    const auto half = SineBytes(22050, 660, 0.9);
    auto a = platform::SoundBuffer::Create({1, 44100, 16}, full.data(), full.size());
    auto b = platform::SoundBuffer::Create({1, 22050, 16}, half.data(), half.size());
    std::vector<std::unique_ptr<platform::SoundBuffer>> voices;
    for (int i = 0; i < state.range(0); ++i) {
        voices.push_back((i % 2 ? b : a)->Duplicate());
        voices.back()->SetVolume(-600);
        voices.back()->Play(true);
    }
    const auto moduleBytes = audiotest::ThreeSongModule();
    auto module = platform::ModulePlayer::LoadMemory(moduleBytes.data(), moduleBytes.size());
    module->Play(1, true);

    for (auto _ : state) platform::headlessaudio::Render(platform::kAudioOutputRate);

    state.counters["core_share"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    voices.clear();
    module.reset();
    a.reset();
    b.reset();
    platform::AudioDevice::Release();
}

}  // namespace

BENCHMARK(BM_MixVoicesAndOneModule)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);
