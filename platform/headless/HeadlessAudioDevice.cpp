// The headless audio output: no thread and no sound card. The mix is made on
// the game's own thread, whenever a voice is about to change or be read and
// at every update, for exactly the virtual time that passed since the last
// mix, so a sound stopped 100 ms after it started is heard for 100 ms.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/AudioMixerCore.h"
#include "platform/Clock.h"

namespace platform::audio::headless {

namespace {
constexpr uint32_t kChunkFrames = 1024;
// A jump of the virtual clock by more than this is mixed as this much, so a
// test that moves the clock by hours does not mix hours of silence.
constexpr int32_t kMaxCatchUpMs = 60000;
constexpr size_t kMaxCapturedFrames = size_t(kAudioOutputRate) * 120;

struct State {
    bool open = false;
    bool openFails = false;
    uint32_t lastTick = 0;
    uint64_t clockMs = 0;
    uint64_t clockFrames = 0;
    bool capturing = false;
    std::vector<int16_t> captured;
    std::vector<int16_t> scratch;
};

State& S() {
    static State state;
    return state;
}

void Mix(uint64_t frames) {
    State& s = S();
    s.scratch.resize(size_t(kChunkFrames) * kAudioOutputChannels);
    while (frames > 0) {
        const uint32_t n = uint32_t(std::min<uint64_t>(frames, kChunkFrames));
        MixerCore::Instance().Mix(s.scratch.data(), n);
        const size_t have = s.captured.size() / kAudioOutputChannels;
        if (s.capturing && have < kMaxCapturedFrames) {
            const size_t keep = std::min<size_t>(n, kMaxCapturedFrames - have);
            s.captured.insert(s.captured.end(), s.scratch.begin(),
                              s.scratch.begin() + keep * kAudioOutputChannels);
        }
        frames -= n;
    }
}
}  // namespace

bool OpenDevice() {
    State& s = S();
    if (s.openFails) return false;
    s.open = true;
    s.lastTick = virtualclock::Now();
    s.clockMs = 0;
    s.clockFrames = 0;
    MixerCore::Instance().SetSyncHook(&CatchUp);
    return true;
}

void CloseDevice() {
    State& s = S();
    if (!s.open) return;
    CatchUp();
    MixerCore::Instance().SetSyncHook(nullptr);
    s.open = false;
}

// Reads the clock without moving it: Ticks() may advance a polled clock.
void CatchUp() {
    State& s = S();
    if (!s.open) return;
    const uint32_t now = virtualclock::Now();
    int32_t elapsed = TicksSince(now, s.lastTick);
    s.lastTick = now;
    if (elapsed <= 0) return;
    elapsed = std::min(elapsed, kMaxCatchUpMs);
    s.clockMs += uint64_t(elapsed);
    const uint64_t target = s.clockMs * kAudioOutputRate / 1000u;
    Mix(target - s.clockFrames);
    s.clockFrames = target;
}

}  // namespace platform::audio::headless

namespace platform::headlessaudio {

using audio::headless::S;

void SetOpenFails(bool fails) { S().openFails = fails; }

void StartCapture() {
    audio::headless::CatchUp();
    S().captured.clear();
    S().capturing = true;
}

void StopCapture() {
    audio::headless::CatchUp();
    S().capturing = false;
}

const std::vector<int16_t>& Captured() {
    audio::headless::CatchUp();
    return S().captured;
}

void Render(uint32_t frames) {
    if (!S().open) return;
    audio::headless::CatchUp();
    audio::headless::Mix(frames);
}

}  // namespace platform::headlessaudio
