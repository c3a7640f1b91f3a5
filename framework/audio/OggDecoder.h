#pragma once
// Ogg Vorbis sound effects, decoded whole when a sound is loaded.

#include <cstdint>
#include <vector>

#include "platform/AudioMixer.h"

struct DecodedSound {
    platform::PcmFormat format;  // 16-bit, the stream's channels and rate
    std::vector<uint8_t> pcm;    // little-endian samples, interleaved
};

// Decodes a whole Ogg Vorbis file held in memory. False when it is not an Ogg
// Vorbis stream or holds no samples. The stream's declared length bounds
// what is kept: a stream that decodes to more keeps only the declared part,
// one that decodes to less keeps what it holds.
bool DecodeOggVorbis(const std::vector<uint8_t>& file, DecodedSound* out);
