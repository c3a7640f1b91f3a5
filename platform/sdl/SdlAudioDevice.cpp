// The real audio output: one SDL device at 44100 Hz, 16-bit stereo, whose
// callback runs the mixer on SDL's audio thread. The configured driver is
// tried first, then SDL's "dummy" driver; when neither opens the game runs
// silently.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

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

// The sound libraries under SDL report each device they fail to open on
// standard error, a burst of lines on a machine without sound; while the
// device is being opened they write nowhere, and the game says in one line
// what came of it.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        mSaved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (mSaved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (mSaved < 0) return;
        dup2(mSaved, STDERR_FILENO);
        close(mSaved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int mSaved = -1;
};

void StopDriver() {
    if (gSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (gDriverStarted) SDL_AudioQuit();
    gSubsystemStarted = false;
    gDriverStarted = false;
}
}  // namespace

bool OpenDevice() {
    if (gDevice != 0) return true;
    std::string reason;
    bool opened = false;
    {
        QuietStandardError quiet;
        gSubsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        opened = gSubsystemStarted && OpenOnCurrentDriver();
        if (!opened) {
            reason = SDL_GetError();
            // SDL_AudioInit replaces the driver the subsystem started with;
            // the game then runs on in silence.
            if (SDL_AudioInit("dummy") == 0) {
                if (!gSubsystemStarted) gDriverStarted = true;
                opened = OpenOnCurrentDriver();
            }
        }
    }
    if (!reason.empty()) std::fprintf(stderr, "Audio: no sound device (%s); sound is off\n", reason.c_str());
    if (!opened) StopDriver();
    return opened;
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
