#pragma once
// Every name the game loads, as the game spells it: the resources queued at
// start-up (in queue order), what start-up loads outside the queue, the
// pictures the screens load themselves, the race keys and the songs. The
// builder writes these and the checker looks for them.

#include <string>
#include <vector>

#include "tools/content/FontBuilder.h"

namespace content {

struct QueuedTexture {
    const char* name;
    bool shared;  // false: the loader's own copy
};

struct QueuedSound {
    const char* name;  // without extension: ".ogg" or ".wav"
    int copies;
};

const std::vector<const char*>& QueuedFonts();            // 5 font folders
const std::vector<QueuedTexture>& QueuedTextures();        // 39
const std::vector<const char*>& FloorTextures();           // the 20 of them, index order
const std::vector<const char*>& QueuedSprites();           // 63 (one name twice)
const std::vector<const char*>& QueuedMeshes();            // 25, without ".mesh"
const std::vector<const char*>& QueuedWorlds();            // 7, without ".meshworld"
const std::vector<const char*>& QueuedCollisionWorlds();   // 4, built from worlds
const std::vector<QueuedSound>& QueuedSounds();            // 61

// Loaded at start-up outside the queue.
constexpr const char* kShadowTexture = "shadow.png";
constexpr const char* kLogoSprite = "zklogo.png";
constexpr const char* kMusicModule = "music\\music.mo3";
constexpr const char* kJukebox = "jukebox.xml";
constexpr const char* kRaceData = "racedata.xml";

// Pictures the screens load by themselves (loading screen, pickers,
// overlays and the hub).
const std::vector<std::string>& ScreenPictures();

const std::vector<const char*>& RaceKeys();  // 15, tournament order
const std::vector<const char*>& SongNames(); // every song the game plays

// The arena worlds every arena loads.
constexpr const char* kSpawnPlatformWorld = "levels\\arena-spawnplatform";
constexpr const char* kStandsWorld = "levels\\arena-stands";

// A picture named by the game lives under "textures/" unless its name
// already begins with that folder; the game searches "textures\" first and
// then the name itself.
std::string TextureDiskName(const std::string& name);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

struct GameFont {
    const char* name;  // the game's font folder
    FontStyle style;
};
const std::vector<GameFont>& GameFonts();

}  // namespace content
