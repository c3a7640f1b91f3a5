// AudioDevice: the shared opening of whichever backend is in force.
#include "platform/AudioDevice.h"

#include "platform/AudioMixerCore.h"
#include "platform/Backend.h"

namespace platform {

namespace {
int gUsers = 0;
// Remembers which backend was opened, so that Release closes that same one even if the selection
// changes while the device is held.
bool gHeadlessOpen = false;
}  // namespace

// Opens the device only for the first user; a failed open leaves the count at zero, so the next
// call tries again.
bool AudioDevice::Acquire() {
    if (gUsers > 0) {
        ++gUsers;
        return true;
    }
    const bool headless = IsHeadless();
    const bool opened = headless ? audio::headless::OpenDevice() : audio::sdl::OpenDevice();
    if (!opened) return false;
    gHeadlessOpen = headless;
    gUsers = 1;
    return true;
}

void AudioDevice::Release() {
    // Surplus calls are ignored, which keeps the count from going negative.
    if (gUsers <= 0) return;
    if (--gUsers > 0) return;
    if (gHeadlessOpen)
        audio::headless::CloseDevice();
    else
        audio::sdl::CloseDevice();
}

bool AudioDevice::IsOpen() { return gUsers > 0; }

std::string AudioDevice::DriverName() {
    if (gUsers == 0) return {};
    return gHeadlessOpen ? std::string("headless") : audio::sdl::DriverName();
}

void AudioDevice::Update() {
    if (gUsers > 0 && gHeadlessOpen) audio::headless::CatchUp();
}

}  // namespace platform
