// The real audio output: one SDL device at 44100 Hz, 16-bit stereo, whose
// callback runs the mixer on SDL's audio thread. The configured driver is
// tried first, then SDL's "dummy" driver; when neither opens the game runs
// silently.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/AudioMixerCore.h"

namespace platform::audio::sdl {

namespace {
SDL_AudioDeviceID gDevice = 0;
bool gSubsystemStarted = false;  // SDL_InitSubSystem succeeded
bool gDriverStarted = false;     // SDL_AudioInit("dummy") ran outside it
constexpr Uint16 kBlockFrames = 1024;

void SDLCALL MixCallback(void*, Uint8* stream, int length) {
    const uint32_t frames = uint32_t(length) / (sizeof(int16_t) * kAudioOutputChannels);
    MixerCore::Instance().Mix(reinterpret_cast<int16_t*>(stream), frames);
}

bool OpenOnCurrentDriver() {
    SDL_AudioSpec want{};
    want.freq = int(kAudioOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(kAudioOutputChannels);
    want.samples = kBlockFrames;
    want.callback = MixCallback;
    SDL_AudioSpec have{};
    // No changes allowed: the mixer writes exactly this format.
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (gDevice == 0) return false;
    SDL_PauseAudioDevice(gDevice, 0);
    return true;
}

void StopDriver() {
    if (gSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (gDriverStarted) SDL_AudioQuit();
    gSubsystemStarted = false;
    gDriverStarted = false;
}
}  // namespace

bool OpenDevice() {
    if (gDevice != 0) return true;
    gSubsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (gSubsystemStarted && OpenOnCurrentDriver()) return true;
    std::fprintf(stderr, "Audio: %s; trying the dummy driver\n", SDL_GetError());
    // SDL_AudioInit replaces the driver the subsystem started with.
    if (SDL_AudioInit("dummy") == 0) {
        if (!gSubsystemStarted) gDriverStarted = true;
        if (OpenOnCurrentDriver()) return true;
    }
    std::fprintf(stderr, "Audio: no device (%s); sound is off\n", SDL_GetError());
    StopDriver();
    return false;
}

void CloseDevice() {
    if (gDevice == 0) return;
    SDL_CloseAudioDevice(gDevice);
    gDevice = 0;
    StopDriver();
}

std::string DriverName() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? std::string(name) : std::string();
}

}  // namespace platform::audio::sdl
