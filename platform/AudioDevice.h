#pragma once
// The game's one audio output: 44100 Hz, 16-bit stereo. Sound effects and
// music share it: the first user opens it, the last one to let go closes it.
// The real backend opens an SDL audio device (the configured driver, then
// "dummy"); the headless backend mixes into memory on the virtual clock, so
// tests can listen to what a player would hear.
//
// What plays through the device is described by the mixer (AudioMixer.h)
// and the module player (AudioModulePlayer.h); both work whether a device
// is open or not, they are simply not heard without one.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr uint32_t kAudioOutputRate = 44100;
constexpr int kAudioOutputChannels = 2;

class AudioDevice {
public:
    // Opens the device for one more user. True when it is open; a failed
    // open takes no reference and the next Acquire tries again.
    static bool Acquire();
    // Lets go of one successful Acquire; the last one closes the device.
    static void Release();
    static bool IsOpen();
    // The driver in use ("pulseaudio", "dummy", "headless"); empty when closed.
    static std::string DriverName();
    // Brings the headless mix up to the virtual clock; nothing on a real device.
    static void Update();
};

// Controls of the headless device, for tests.
namespace headlessaudio {
// While set, opening the headless device fails, as on a machine without sound.
void SetOpenFails(bool fails);
// Clears the captured mix and keeps everything mixed from now on (up to two
// minutes; later audio is mixed but not kept).
void StartCapture();
void StopCapture();
// Interleaved stereo frames captured so far, brought up to the clock first.
const std::vector<int16_t>& Captured();
// Mixes frames at once, whatever the clock says; they are captured when
// capture is on. Does nothing while the device is closed.
void Render(uint32_t frames);
}  // namespace headlessaudio

}  // namespace platform
