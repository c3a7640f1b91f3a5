/*
 * Checks a WAVE file held in memory and describes its samples without copying them. The result
 * points into the caller's vector, which must stay alive and unchanged while the samples are in
 * use.
 */
#include "framework/audio/WavFile.h"

#include <cstring>

namespace {

constexpr size_t kFormatEnd = 36;   // the format fields end after bits per sample
constexpr size_t kDataSearchFrom = 34;
constexpr uint16_t kTagPcm = 1;

// Little-endian and without a bounds check: ParseWav must first know that the bytes are there.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

bool TagAt(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

// The offset of the first "data" whose length field is in the file, or 0.
size_t FindData(const std::vector<uint8_t>& b) {
    for (size_t at = kDataSearchFrom; at + 8 <= b.size(); ++at)
        if (TagAt(b, at, "data")) return at;
    // Free to mean "not found", since the search starts at byte 34.
    return 0;
}

}  // namespace

WavError ParseWav(const std::vector<uint8_t>& file, WavSamples* out) {
    if (!TagAt(file, 0, "RIFF")) return WavError::NoRiff;
    if (!TagAt(file, 8, "WAVE")) return WavError::NoWave;
    // The size test also covers the fixed fields read below, the last of which ends at byte 36.
    const size_t data = file.size() >= kFormatEnd ? FindData(file) : 0;
    if (data == 0) return WavError::NoData;

    WavSamples s;
    s.formatTag = U16(file, 20);
    s.format.channels = U16(file, 22);
    s.format.sampleRate = U32(file, 24);
    s.blockAlign = U16(file, 32);
    s.format.bitsPerSample = U16(file, 34);
    const size_t start = data + 8;
    const size_t declared = U32(file, data + 4);
    // FindData guarantees the 8 header bytes, so the subtraction cannot wrap. In a 1000-byte file
    // with "data" at 36, a declared 2000 becomes 956.
    s.size = declared < file.size() - start ? declared : file.size() - start;
    s.data = file.data() + start;

    if (s.formatTag != kTagPcm || !s.format.IsSupported() ||
        s.blockAlign != s.format.BlockAlign() || s.size < s.blockAlign)
        return WavError::BadBuffer;
    // Drops a partial last frame: with a block align of 4, 958 bytes become 956.
    s.size -= s.size % s.blockAlign;
    if (out) *out = s;
    return WavError::None;
}
