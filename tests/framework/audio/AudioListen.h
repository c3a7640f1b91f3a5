#pragma once
// Listening to the headless mix in tests: the pitch and loudness of a stretch
// of captured stereo output, and the small test module with its songs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/framework/audio/XmWriter.h"

namespace audiotest {

constexpr double kRate = 44100.0;

inline size_t FramesOfMs(double ms) { return size_t(ms * kRate / 1000.0); }

// Left-channel frames [begin, begin + count) of interleaved stereo, clipped
// to what was captured.
inline std::vector<int16_t> Left(const std::vector<int16_t>& stereo, size_t begin, size_t count) {
    std::vector<int16_t> out;
    const size_t frames = stereo.size() / 2;
    for (size_t i = begin; i < begin + count && i < frames; ++i) out.push_back(stereo[2 * i]);
    return out;
}

inline double Rms(const std::vector<int16_t>& mono) {
    if (mono.empty()) return 0.0;
    double sum = 0.0;
    for (int16_t s : mono) sum += double(s) * s;
    return std::sqrt(sum / double(mono.size()));
}

// The pitch in Hz, from the upward zero crossings of the stretch.
inline double Frequency(const std::vector<int16_t>& mono) {
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = 1; i < mono.size(); ++i) {
        if (mono[i - 1] < 0 && mono[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return double(crossings - 1) * kRate / double(last - first);
}

// Pitches of a looped 32-sample sine cycle at C-3, C-4 and C-5.
constexpr double kPitchC3 = 8363.0 / 2 / 32;
constexpr double kPitchC4 = 8363.0 / 32;
constexpr double kPitchC5 = 8363.0 * 2 / 32;

// Rows of every song pattern; a row lasts 20 ms (speed 1, tempo 125).
constexpr int kSongRows = 16;
constexpr double kSongMs = kSongRows * 20.0;

// Three songs at order positions 0, 1 and 2: a low tone that loops on
// itself, a middle tone that loops on itself, and a high tone at the end of
// the order list with no jump, so that a loop over it runs on into order 0.
inline std::vector<uint8_t> ThreeSongModule() {
    xmtest::Module m;
    m.orders = {0, 1, 2};
    m.patterns.push_back(xmtest::TonePattern(xmtest::kNoteC3, kSongRows,
                                             xmtest::kEffectPositionJump, 0));
    m.patterns.push_back(xmtest::TonePattern(xmtest::kNoteC4, kSongRows,
                                             xmtest::kEffectPositionJump, 1));
    m.patterns.push_back(xmtest::TonePattern(xmtest::kNoteC5, kSongRows));
    xmtest::Instrument tone;
    tone.pcm8 = xmtest::SineCycle();
    m.instruments.push_back(tone);
    return xmtest::Write(m);
}

inline bool Near(double value, double expected, double tolerance = 0.06) {
    return std::fabs(value - expected) <= expected * tolerance;
}

}  // namespace audiotest
