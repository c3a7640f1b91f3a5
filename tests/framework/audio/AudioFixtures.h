#pragma once
// Files the sound and music tests write into the test's private home
// folder, where the game finds them like its content.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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

struct WavLayout {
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
inline std::vector<uint8_t> MakeWav(const WavLayout& w) {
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

// 16-bit interleaved sines, one pitch per channel, at half of full scale.
inline std::vector<uint8_t> SineSamples16(int frames, uint32_t rate, const std::vector<double>& hz) {
    std::vector<uint8_t> o;
    for (int i = 0; i < frames; ++i)
        for (double f : hz) {
            const double s = 16384.0 * std::sin(2.0 * M_PI * f * double(i) / double(rate));
            PutU16(o, unsigned(int16_t(std::lround(s))) & 0xFFFF);
        }
    return o;
}

// Runs the Vorbis encoder on a WAV file written into the test's private
// folder and reads back what it made. The encoder is started with its own
// argument vector, never through a shell.
inline ::testing::AssertionResult EncodeOgg(const std::string& stem, const std::vector<uint8_t>& wav,
                                            std::vector<uint8_t>* ogg) {
    const char* home = std::getenv("TRUNDLEBOWL_HOME");
    if (!home || !*home) return ::testing::AssertionFailure() << "TRUNDLEBOWL_HOME is not set";
    const std::string folder = std::string(home) + "/encoded";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return ::testing::AssertionFailure() << "cannot make " << folder << ": " << std::strerror(errno);
    const std::string wavPath = folder + "/" + stem + ".wav";
    const std::string oggPath = folder + "/" + stem + ".ogg";
    if (!platform::WriteFileAtomic(wavPath, wav.data(), wav.size()))
        return ::testing::AssertionFailure() << "cannot write " << wavPath;

    std::vector<std::string> args = {"oggenc", "-Q", "-q", "0", "-o", oggPath, wavPath};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const char* const missing =
        "the Vorbis encoder oggenc (package vorbis-tools) is not installed: run scripts/setup.sh";
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "oggenc", nullptr, nullptr, argv.data(), environ);
    if (spawned == ENOENT) return ::testing::AssertionFailure() << missing;
    if (spawned != 0)
        return ::testing::AssertionFailure() << "cannot start oggenc: " << std::strerror(spawned);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return ::testing::AssertionFailure() << "lost oggenc: " << std::strerror(errno);
    // A C library that reports a failed exec only through the child's status.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return ::testing::AssertionFailure() << missing;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "oggenc failed on " << wavPath << " (status " << status << ")";
    ogg->clear();
    if (!platform::ReadWholeFile(oggPath, *ogg) || ogg->empty())
        return ::testing::AssertionFailure() << "oggenc made no " << oggPath;
    return ::testing::AssertionSuccess();
}

// Each encoded file is made once per test program.
inline ::testing::AssertionResult EncodedOnce(const std::string& stem, const WavLayout& layout,
                                              std::vector<uint8_t>* ogg) {
    static std::map<std::string, std::vector<uint8_t>> made;
    auto found = made.find(stem);
    if (found != made.end()) {
        *ogg = found->second;
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult result = EncodeOgg(stem, MakeWav(layout), ogg);
    if (result) made[stem] = *ogg;
    return result;
}

constexpr uint32_t kToneFrames = 5512;
constexpr uint32_t kChordFrames = 4410;

// A quarter second of 440 Hz: mono, 22050 Hz, kToneFrames frames.
inline ::testing::AssertionResult ToneOgg(std::vector<uint8_t>* ogg) {
    return EncodedOnce("tone", {.channels = 1, .rate = 22050, .samples = SineSamples16(kToneFrames, 22050, {440.0})},
                       ogg);
}

// A tenth of a second in stereo at 44100 Hz, kChordFrames frames: 660 Hz on
// the left, 330 Hz on the right.
inline ::testing::AssertionResult ChordOgg(std::vector<uint8_t>* ogg) {
    return EncodedOnce("chord",
                       {.channels = 2, .rate = 44100, .samples = SineSamples16(kChordFrames, 44100, {660.0, 330.0})},
                       ogg);
}

}  // namespace audiotest
