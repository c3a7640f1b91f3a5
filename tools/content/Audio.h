#pragma once
// Sound effects synthesised from small recipes and written as 16-bit PCM
// WAVE files, and the music: a four-channel tracker module ("M.K." layout)
// holding every song the game names, each starting at its own order position
// and looping back to its own start with a position jump.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

constexpr int kSoundRate = 22050;

enum class Voice {
    Tone,     // a sine sweeping from f0 to f1
    Square,   // a square wave sweeping from f0 to f1
    Noise,    // noise through a low-pass filter around f0
    Thump,    // a falling low sine with a noisy click on top
    Chirp,    // a warbling rising whistle
    Buzz,     // a sawtooth sweep
    Bell,     // a few inharmonic sines ringing out
};

struct SoundRecipe {
    const char* name;  // the game's name, "sounds\..."
    Voice voice;
    float seconds;
    float f0, f1;     // Hz
    float decay;      // envelope: 0 holds, larger dies faster
    float noise;      // 0..1 of noise mixed in
    bool loop;        // the end runs seamlessly into the start
};

std::vector<int16_t> Synthesize(const SoundRecipe& recipe, int rate = kSoundRate);
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate, int channels = 1);

struct SongDef {
    std::string name;
    int order = 0;  // the order position the song starts at
};

struct MusicModule {
    std::vector<uint8_t> bytes;
    std::vector<SongDef> songs;
};

// The songs in jukebox order; "Main Theme - No Intro" starts inside "Main
// Theme", after its intro.
MusicModule BuildMusic(const std::vector<std::string>& songNames);

std::string JukeboxXml(const std::vector<SongDef>& songs);

}  // namespace content
