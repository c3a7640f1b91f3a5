/*
 * Holds the audio device, the loaded modules and the music volume for as long as it lives. The
 * constructor takes the device, then loads and applies the stored volume; LoadModule adds modules
 * and Update steps their fades. The volume here is global, apart from each module's own fade
 * level. The destructor looks the registry up again to save the volume, so the registry must still
 * exist then.
 */
#include "framework/audio/MusicSystem.h"

#include <cstdio>
#include <string>

#include "framework/audio/AudioSettings.h"
#include "framework/audio/MusicModule.h"
#include "platform/AudioDevice.h"
#include "platform/AudioModulePlayer.h"
#include "platform/MessageBox.h"

namespace {
const char* const kVolumeSetting = "Music Volume";
constexpr float kDefaultVolume = 0.8f;
// The game's own update rate, for a music system without an application.
constexpr int kGameUpdateRate = 88;
// The reason given when no audio device opens.
constexpr int kNoDeviceDriver = 3;

void ShowInitError(int code) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "The BASS music interface could not initialize because:\n\n[%s]\n\n"
                  "Music will not play during the game.",
                  MusicSystem::InitErrorText(code));
    platform::ShowMessageBox("Music Interface Error", text);
}
}  // namespace

MusicSystem::MusicSystem(App* app, Registry* registry) : mApp(app), mRegistry(registry) {
    mDevice = platform::AudioDevice::Acquire();
    if (!mDevice) ShowInitError(kNoDeviceDriver);
    LoadVolume();
    ApplyVolume(mVolume);
}

MusicSystem::~MusicSystem() {
    WriteVolumeSetting(Settings(), kVolumeSetting, mVolume);
    // The modules and their players go while the device is still held.
    mModules.clear();
    // Only a successful Acquire is paired with a Release.
    if (mDevice) platform::AudioDevice::Release();
}

const char* MusicSystem::InitErrorText(int code) {
    switch (code) {
        case 1: return "There is insufficent memory.";
        case 3: return "There is no available device driver... the device may already be in use.";
        case 6: return "The specified format is not supported by the device.";
        case 14: return "BASS has already been initialized.";
        case 21: return "The device has no 3D support.";
        case 23: return "The device number specified is invalid.";
        default: return "Some other mystery problem!";
    }
}

Registry* MusicSystem::Settings() const { return AudioRegistry(mApp, mRegistry); }

void MusicSystem::ApplyVolume(float volume) { platform::SetGlobalMusicVolume(int(volume * 100.0f)); }

void MusicSystem::LoadVolume() { mVolume = ReadVolumeSetting(Settings(), kVolumeSetting, kDefaultVolume); }

// The value is stored and later saved as given; only reading it back from the registry brings it
// into 0 to 1.
void MusicSystem::SetVolume(float volume) {
    mVolume = volume;
    ApplyVolume(mVolume);
}

// mVolume is left alone, so the silence is not saved as the setting and the old level can come
// back.
void MusicSystem::Enable(bool on) { ApplyVolume(on ? mVolume : 0.0f); }

// A module that fails is not kept, so every module in the list is faded and
// freed.
MusicModule* MusicSystem::LoadModule(const char* file) {
    auto module = std::make_unique<MusicModule>(this);
    if (!module->Load(file)) return nullptr;
    mModules.push_back(std::move(module));
    // The list holds pointers, so a module keeps this address when the list grows. The system
    // still owns it.
    return mModules.back().get();
}

void MusicSystem::Update() {
    for (auto& module : mModules) module->Update();
}

int MusicSystem::UpdateRate() const { return AppUpdateRate(mApp, kGameUpdateRate); }
