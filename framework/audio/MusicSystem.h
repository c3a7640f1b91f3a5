#pragma once
// The owner of the music: the audio device for the modules, the global music
// volume (the "Music Volume" setting) and every loaded module.

#include <memory>
#include <vector>

class App;
class Registry;
class MusicModule;

class MusicSystem {
public:
    // Opens the audio device; when none opens, says so once in a message box
    // and the game runs without music. The settings come from the registry
    // given, else from the application's.
    explicit MusicSystem(App* app, Registry* registry = nullptr);
    // Saves the music volume, frees every module, lets the device go.
    virtual ~MusicSystem();
    MusicSystem(const MusicSystem&) = delete;
    MusicSystem& operator=(const MusicSystem&) = delete;

    void LoadVolume();
    void SetVolume(float volume);
    // Off silences all music (while the game is in the background); on
    // restores the stored volume.
    void Enable(bool on);
    // Null when the module could not be loaded.
    MusicModule* LoadModule(const char* file);
    // Once per update step: every module's fade.
    void Update();

    bool HasDevice() const { return mDevice; }
    // Update steps per second, which the fades count in.
    int UpdateRate() const;
    size_t ModuleCount() const { return mModules.size(); }
    // The reason shown when the music interface cannot start.
    static const char* InitErrorText(int code);

    App* mApp;
    float mVolume = 0.8f;

private:
    Registry* Settings() const;
    void ApplyVolume(float volume);

    Registry* mRegistry;
    bool mDevice = false;
    std::vector<std::unique_ptr<MusicModule>> mModules;
};
