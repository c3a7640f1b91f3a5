#pragma once
// Tracker modules played through the audio device, each player independent
// of the others (the game keeps three: menu, title and game music). A module
// is recognised by its content, whatever its file is called. A song is a run
// of the module's order list: playing starts at an order position and either
// loops (follows the module's own jumps for ever) or plays once (stops when
// the song would repeat or ends).
//
// Every player's output is scaled by its own volume and by the global music
// volume, both 0..100 and linear.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

namespace audio {
struct ModuleVoice;
}

enum class ModuleLoadResult {
    Ok,
    CannotOpen,     // the file could not be read
    UnknownFormat,  // not a module the player recognises
    OutOfMemory,
};

class ModulePlayer {
public:
    // Loads the module in the file at a real path. Null on failure, with the
    // reason in *result when given.
    static std::unique_ptr<ModulePlayer> LoadFile(const std::string& realPath,
                                                  ModuleLoadResult* result = nullptr);
    static std::unique_ptr<ModulePlayer> LoadMemory(const void* data, size_t size,
                                                    ModuleLoadResult* result = nullptr);
    ~ModulePlayer();
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;

    int OrderCount() const;
    // Restarts the module at the first row of the order position, with every
    // channel reset. False (and nothing changes) when the position is not in
    // the order list.
    bool Play(int orderPosition, bool loop);
    void Stop();
    // 0..100, clamped; 100 when loaded.
    void SetVolume(int volume);
    int Volume() const;
    bool IsPlaying() const;
    bool IsLooping() const;
    // The order position the module has reached.
    int CurrentOrder() const;

private:
    explicit ModulePlayer(std::unique_ptr<audio::ModuleVoice> voice);
    std::unique_ptr<audio::ModuleVoice> mVoice;
};

// The volume of all music, 0..100 (clamped); 100 at start.
void SetGlobalMusicVolume(int volume);
int GlobalMusicVolume();

}  // namespace platform
