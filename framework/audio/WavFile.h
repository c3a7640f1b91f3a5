#pragma once
// The RIFF WAVE files of the sound effects, read as the game has always read
// them: "RIFF" at 0, "WAVE" at 8, the format fields at their fixed places
// (tag 20, channels 22, rate 24, block align 32, bits 34), and the samples
// after the first "data" found from byte 34 on. Every length is checked
// against the file: a data length that runs past the end is cut to what is
// there.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/AudioMixer.h"

enum class WavError {
    None = 0,
    NoRiff = 1,         // "Could not load sound (1)"
    NoWave = 2,         // "Could not load sound (2)"
    NoData = 3,         // "Could not load sound (3)"
    BadBuffer = 4,      // "Could not load sound (4)": no buffer can hold it
};

struct WavSamples {
    uint16_t formatTag = 0;
    platform::PcmFormat format;
    uint16_t blockAlign = 0;
    const uint8_t* data = nullptr;  // into the file's bytes
    size_t size = 0;
};

// Finds the samples of a whole WAVE file. BadBuffer when the format is not
// plain PCM the mixer can play (tag 1, 8 or 16 bits, mono or stereo, a block
// align that matches) or there is not one whole frame.
WavError ParseWav(const std::vector<uint8_t>& file, WavSamples* out);
