#pragma once
// One loaded instance of the music module: its table of named songs, its
// player and its own fade. Three instances of one module play the menu, the
// title and the game music independently.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/Song.h"
#include "platform/AudioModulePlayer.h"

class MusicSystem;

class MusicModule {
public:
    explicit MusicModule(MusicSystem* system);
    virtual ~MusicModule();
    MusicModule(const MusicModule&) = delete;
    MusicModule& operator=(const MusicModule&) = delete;

    // The game name of the module file; false when it cannot be played.
    bool Load(const char* file);
    // Appends a song for every SONG element of the song list file.
    void ReadSongTable(const char* file);
    void AddSong(const char* name, int32_t order);
    // Another instance of the same module with the same songs; null when it
    // cannot be loaded.
    MusicModule* Clone();

    // The first song of that name, whatever its letter case, from its start
    // at full volume; looped or played once. An unknown name plays nothing.
    void PlaySong(const char* name, bool loop);
    // Fades the song in over `time` seconds.
    void FadeInSong(const char* name, float time, bool loop);
    // Fades out over `time` seconds, then stops.
    void FadeOut(float time);
    void Stop();
    // One step of the fade.
    void Update();
    // The level change of one update step for a fade over `time` seconds; a
    // time of 0 or less fades in a single step.
    float FadeStep(float time) const;

    const std::vector<Song>& Songs() const { return mSongs; }
    const std::string& FileName() const { return mFileName; }
    platform::ModulePlayer* Player() const { return mPlayer.get(); }

    float mLevel = 1.0f;
    float mFadeStep = 0.0f;
    bool mFadingOut = false;
    bool mFadingIn = false;

private:
    const Song* FindSong(const char* name) const;
    void SetChannelVolume(float level);

    MusicSystem* mSystem;
    std::unique_ptr<platform::ModulePlayer> mPlayer;
    std::vector<Song> mSongs;
    std::string mFileName;
};
