#pragma once
// Builds the whole placeholder content set into a folder: fonts, pictures,
// meshes, worlds, sounds, the music with its song list and the race data.
// The same inputs always give the same bytes.

#include <string>
#include <vector>

#include "tools/content/ContentNames.h"
#include "tools/content/FontBuilder.h"

namespace content {

struct BuildOptions {
    std::string fontFile;    // a TrueType face; the default is looked for when empty
    std::string oggEncoder;  // a Vorbis encoder program; empty: every sound is WAV
    // Sounds written as Ogg Vorbis when the encoder is there.
    std::vector<std::string> oggSounds = {"sounds\\whistle"};
};

struct BuildResult {
    bool ok = false;
    std::vector<std::string> errors;
    std::vector<std::string> files;  // written, relative to the folder
};

BuildResult BuildContent(const std::string& folder, const BuildOptions& options);

// The free font the builder renders text with: DejaVu Sans Bold.
std::string FindDefaultFont();

struct RaceTimes {
    const char* key;
    const char* time;
    const char* par;
    const char* weasel;
    const char* gold;
    const char* silver;
    const char* bronze;
    const char* cam;
};
const std::vector<RaceTimes>& RaceData();
std::string RaceDataXml();

}  // namespace content
