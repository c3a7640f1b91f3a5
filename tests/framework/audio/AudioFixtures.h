#pragma once
// Files the sound and music tests write into the test's private home
// folder, where the game finds them like its content.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace audiotest {

inline bool WriteGameFile(const std::string& gameName, const std::vector<uint8_t>& bytes) {
    auto& resolver = platform::PathResolver::Instance();
    const std::string path = resolver.ResolveWrite(gameName);
    const bool ok = !path.empty() && platform::WriteFileAtomic(path, bytes.data(), bytes.size());
    resolver.InvalidateCache();
    return ok;
}

inline bool WriteGameFile(const std::string& gameName, const std::string& text) {
    return WriteGameFile(gameName, std::vector<uint8_t>(text.begin(), text.end()));
}

inline void RemoveGameFile(const std::string& gameName) {
    auto& resolver = platform::PathResolver::Instance();
    const std::string path = resolver.ResolveRead(gameName);
    if (!path.empty()) std::remove(path.c_str());
    resolver.InvalidateCache();
}

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(std::string(TB_SOURCE_DIR) + "/tests/framework/audio/data/" + name, bytes);
    return bytes;
}

struct WavSpec {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    int blockAlign = -1;       // -1: channels x bits / 8
    int64_t declaredData = -1; // -1: the real length
    std::vector<uint8_t> samples;
};

inline void PutU16(std::vector<uint8_t>& o, unsigned v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& o, uint32_t v) {
    PutU16(o, v & 0xFFFF);
    PutU16(o, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& o, const char* tag) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(tag[i]));
}

// The 44-byte header of a plain PCM WAVE file and its samples.
inline std::vector<uint8_t> MakeWav(const WavSpec& w) {
    const unsigned align = w.blockAlign >= 0 ? unsigned(w.blockAlign) : w.channels * w.bits / 8u;
    std::vector<uint8_t> o;
    PutTag(o, "RIFF");
    PutU32(o, uint32_t(36 + w.samples.size()));
    PutTag(o, "WAVE");
    PutTag(o, "fmt ");
    PutU32(o, 16);
    PutU16(o, w.formatTag);
    PutU16(o, w.channels);
    PutU32(o, w.rate);
    PutU32(o, w.rate * align);
    PutU16(o, align);
    PutU16(o, w.bits);
    PutTag(o, "data");
    PutU32(o, w.declaredData >= 0 ? uint32_t(w.declaredData) : uint32_t(w.samples.size()));
    o.insert(o.end(), w.samples.begin(), w.samples.end());
    return o;
}

// 16-bit mono samples 10, 20, 30, ...
inline std::vector<uint8_t> RampSamples16(int frames) {
    std::vector<uint8_t> o;
    for (int i = 1; i <= frames; ++i) PutU16(o, unsigned(int16_t(i * 10)) & 0xFFFF);
    return o;
}

}  // namespace audiotest
