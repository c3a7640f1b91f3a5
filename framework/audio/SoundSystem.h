#pragma once
// The owner of the sound effects: the audio device, the master volume (the
// "Sound Volume" setting), every loaded sound, and the listener points the
// race boards keep current for positional play.

#include <cstdint>
#include <memory>
#include <vector>

class App;
class Registry;
class Sound;

// A point the game is heard from: a racing player's ball.
struct SoundListener {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class SoundSystem {
public:
    static constexpr int kMaxListeners = 16;

    // Opens the audio device (none: the game runs silently) and reads the
    // master volume. The settings come from the registry given, else from
    // the application's.
    explicit SoundSystem(App* app, Registry* registry = nullptr);
    // Saves the master volume, frees every sound, lets the device go.
    virtual ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    void LoadVolume();
    void SetVolume(float volume);
    // Always returns a sound, silent when nothing could be loaded.
    Sound* LoadSound(const char* name, int copies);
    void StopAll();
    // Once per update step.
    void Update();

    // 1 near a listener, falling to 0 at the far distance; 0 with no listeners.
    float DistanceFactor(float x, float y, float z) const;
    // 0..1 to hundredths of a decibel: 0 at 1, -10000 (silence) below about 0.043.
    static int32_t VolumeToAttenuation(float volume);

    bool HasDevice() const { return mDevice; }
    size_t SoundCount() const { return mSounds.size(); }

    App* mApp;
    float mMasterVolume = 1.0f;
    // While false every play is ignored.
    bool mEnabled = true;
    // Set directly by the race boards and the balls.
    int32_t mListenerCount = 0;
    SoundListener mListeners[kMaxListeners];
    float mNearDistance = 0.0f;
    float mFarDistance = 6000.0f;

private:
    Registry* Settings() const;

    Registry* mRegistry;
    bool mDevice = false;
    std::vector<std::unique_ptr<Sound>> mSounds;
};
