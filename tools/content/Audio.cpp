/*
 * Generates sound effects and music by arithmetic alone. Synthesize turns a recipe into 16-bit
 * samples, and EncodeWav puts a WAV header in front of such samples. The music path is separate:
 * BuildMusic composes patterns of cells, strings the songs together in one four-channel tracker
 * module and records the order position where each song starts, which JukeboxXml writes out as
 * hex. Both paths share the Noise generator, whose fixed seeds keep the output repeatable.
 */
#include "tools/content/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/content/Bytes.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A fixed pseudo-random sequence, so every build makes the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : mState(seed * 2654435761u + 1) {}
    // Steps a linear congruential generator, relying on unsigned wraparound, and maps 16 of its
    // middle bits to the range from -1 up to just below 1.
    float Next() {
        mState = mState * 1664525u + 1013904223u;
        return float((mState >> 8) & 0xFFFF) / 32768.0f - 1.0f;
    }

private:
    uint32_t mState;
};

// FNV-1a hash of the name, so each sound keeps its own noise from build to build; renaming a sound
// changes its noise.
uint32_t Seed(const char* name) {
    uint32_t h = 2166136261u;
    for (const char* p = name; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
    return h;
}

double Wave(Voice voice, double phase) {
    double f = phase - std::floor(phase);
    switch (voice) {
        case Voice::Square: return f < 0.5 ? 0.6 : -0.6;
        case Voice::Buzz: return (2.0 * f - 1.0) * 0.7;
        default: return std::sin(2 * kPi * f);
    }
}

}  // namespace

std::vector<int16_t> Synthesize(const SoundRecipe& r, int rate) {
    const int total = std::max(1, int(r.seconds * rate));
    // A loop renders up to 50 ms extra past its end, at most a quarter of its length. One second
    // at 22050 Hz gives 22050 samples plus 1102 for the crossfade below.
    const int fade = r.loop ? std::min(total / 4, rate / 20) : 0;
    const int n = total + fade;
    std::vector<double> out(size_t(n), 0.0);
    Noise noise(Seed(r.name));
    double phase = 0, phase2 = 0, low = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // Held at 1 through the extra loop samples, so the pitch stays at f1 there.
        double k = std::min(1.0, double(i) / total);
        double f = r.f0 + (r.f1 - r.f0) * k;
        double env = r.loop ? 1.0 : std::exp(-r.decay * t);
        // A 4 ms ramp from zero keeps the start from clicking.
        double attack = std::min(1.0, t / 0.004);
        double s = 0;
        // Drawn for every sample whatever the voice, so the noise depends only on the seed and the
        // sample index.
        double nz = noise.Next();
        switch (r.voice) {
            case Voice::Noise: {
                // One-pole low-pass with its cutoff near f: 1000 Hz at a rate of 22050 gives a =
                // 0.28. The cap at 1 passes the noise unfiltered and keeps the filter stable.
                double a = std::min(1.0, 2 * kPi * f / rate);
                low += (nz - low) * a;
                s = low * 1.6;
                break;
            }
            case Voice::Thump:
                s = std::sin(2 * kPi * phase) + (t < 0.02 ? nz * (1 - t / 0.02) : 0);
                break;
            case Voice::Chirp:
                s = std::sin(2 * kPi * phase) * (0.7 + 0.3 * std::sin(2 * kPi * 30 * t));
                break;
            case Voice::Bell:
                s = 0.6 * std::sin(2 * kPi * phase) + 0.3 * std::sin(2 * kPi * phase * 2.76) +
                    0.2 * std::sin(2 * kPi * phase2);
                break;
            default:
                s = Wave(r.voice, phase);
                break;
        }
        if (r.voice != Voice::Noise) s = s * (1.0 - r.noise) + nz * r.noise;
        out[size_t(i)] = s * env * attack;
        // Adding up f / rate keeps the wave continuous while the pitch sweeps. The phase is not
        // wrapped, because Bell multiplies it by 2.76 and a wrap would make that partial jump.
        phase += f / rate;
        phase2 += f * 5.4 / rate;
    }
    // A looping sound's tail is laid over its head, so the seam is not heard.
    for (int i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the first sample becomes the one that would have followed
        // the last, and playback runs on smoothly from end to start.
        double w = double(i) / fade;
        out[size_t(i)] = out[size_t(i)] * w + out[size_t(total + i)] * (1 - w);
    }
    out.resize(size_t(total));
    double peak = 0;
    for (double v : out) peak = std::max(peak, std::fabs(v));
    // Scales the loudest sample to 0.8 of full range, about 26214. An all-zero buffer, such as a
    // one-sample sound whose attack is still 0, skips the division.
    double gain = peak > 0 ? 0.8 / peak : 0;
    std::vector<int16_t> pcm(out.size());
    for (size_t i = 0; i < out.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp(out[i] * gain, -1.0, 1.0) * 32767));
    return pcm;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate, int channels) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    ByteWriter out;
    out.Text("RIFF");
    // RIFF size counts everything after its own field: 4 bytes for WAVE, 24 for the fmt chunk and
    // 8 for the data header, plus the samples.
    out.U32(36 + dataBytes);
    out.Text("WAVE");
    out.Text("fmt ");
    out.U32(16);
    out.U16(1);  // PCM
    out.U16(uint16_t(channels));
    out.U32(uint32_t(rate));
    out.U32(uint32_t(rate * channels * 2));
    out.U16(uint16_t(channels * 2));
    out.U16(16);
    out.Text("data");
    out.U32(dataBytes);
    for (int16_t s : samples) out.U16(uint16_t(s));
    return out.Take();
}

// --- Music -------------------------------------------------------------

namespace {

constexpr int kRows = 64;
constexpr int kChannels = 4;
// Note periods of three octaves, C to B.
constexpr uint16_t kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                   428, 404, 381, 360, 340, 320, 302, 285, 269, 254, 240, 226,
                                   214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

struct Cell {
    int note = -1;  // index into kPeriods
    // Counts from 1 in the order of MakeInstruments; 0 names no instrument.
    int sample = 0;
    int effect = 0, param = 0;
};

using Pattern = std::vector<Cell>;  // kRows x kChannels

// Row by row, four channels to a row, which is also the order the module stores cells in.
Cell& At(Pattern& p, int row, int channel) { return p[size_t(row) * kChannels + channel]; }

struct Instrument {
    const char* name;
    std::vector<int8_t> data;
    int loopStart = 0, loopLength = 0;  // bytes; 0 length: plays once
    int volume = 64;
};

// The list order is fixed by the sample numbers in ComposeSong: 1 lead, 2 bass, 3 drum, 4 pad.
// Data lengths must be even because the module counts them in 16-bit words. The bass cycle is 64
// samples against the lead's 32, so the same note sounds an octave lower.
std::vector<Instrument> MakeInstruments() {
    std::vector<Instrument> list;
    {
        Instrument lead{"lead", {}, 0, 32, 48};
        for (int i = 0; i < 32; ++i) lead.data.push_back(int8_t(i < 12 ? 90 : -90));
        list.push_back(lead);
    }
    {
        Instrument bass{"bass", {}, 0, 64, 60};
        for (int i = 0; i < 64; ++i) bass.data.push_back(int8_t(i < 32 ? -110 + i * 7 : 114 - (i - 32) * 7));
        list.push_back(bass);
    }
    {
        Instrument drum{"drum", {}, 0, 0, 50};
        Noise n(7);
        for (int i = 0; i < 2400; ++i) drum.data.push_back(int8_t(std::lround(n.Next() * 110 * std::exp(-i / 400.0))));
        list.push_back(drum);
    }
    {
        Instrument pad{"pad", {}, 0, 32, 32};
        for (int i = 0; i < 32; ++i) pad.data.push_back(int8_t(std::lround(100 * std::sin(2 * kPi * i / 32))));
        list.push_back(pad);
    }
    return list;
}

// A song's patterns, made from its number: key, mode, speed and melody vary
// from song to song so that each is told apart by ear.
std::vector<Pattern> ComposeSong(int index, int patterns, bool intro) {
    static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    static const int kProgressions[4][4] = {{0, 4, 5, 3}, {0, 3, 4, 4}, {5, 3, 0, 4}, {0, 5, 3, 4}};
    const int* scale = (index % 3 == 2) ? kMinor : kMajor;
    const int key = (index * 5) % 12;
    const int speed = 4 + index % 3;
    const int bpm = 110 + (index * 13) % 50;
    const int* prog = kProgressions[index % 4];
    std::vector<Pattern> out;
    for (int p = 0; p < patterns; ++p) {
        Pattern pat(size_t(kRows) * kChannels);
        for (int row = 0; row < kRows; ++row) {
            // The chord changes every 16 rows, and each further pattern starts one chord later in
            // the progression.
            int chord = prog[(row / 16 + p) % 4];
            int root = scale[chord % 7];
            if (intro) {
                if (row % 16 == 0) At(pat, row, 3) = Cell{12 + key % 12 + root, 4, 0, 0};
                continue;
            }
            if (row % 8 == 0) At(pat, row, 1) = Cell{key % 12 + root, 2, 0, 0};
            if (row % 4 == 0) At(pat, row, 2) = Cell{24, 3, 0, 0};
            int step = (row * (1 + index % 2) + p * 3 + index) % 7;
            if (row % 2 == 0) {
                // Steps of 0, 2 or 4 scale degrees from the chord pick one of its three triad
                // notes, wrapping within the scale.
                int degree = (chord + (step % 3) * 2) % 7;
                int octave = 12 + (step > 4 ? 12 : 0);
                // The cap matters for high keys: key 11, degree 11 and octave 24 would make 46,
                // past the last period at 35.
                int note = std::min(35, key % 12 + scale[degree] + octave);
                At(pat, row, 0) = Cell{note, 1, 0, 0};
            }
            if (row % 16 == 8) At(pat, row, 3) = Cell{12 + key % 12 + root, 4, 0, 0};
        }
        out.push_back(pat);
    }
    // Tempo on the first row: speed on one channel, beats a minute on another.
    Cell& s = At(out.front(), 0, 2);
    // Only effect and param are set, so a note already in the cell survives. Effect F reads values
    // below 32 as ticks a row and the rest as beats a minute; speed is 4 to 6 and bpm 110 to 159,
    // so each lands on its own side.
    s.effect = 0xF;
    s.param = speed;
    Cell& b = At(out.front(), 0, 3);
    b.effect = 0xF;
    b.param = bpm;
    return out;
}

// Packs a cell into four bytes, splitting the sample number across the first and third. Note 12
// with sample 4 has period 428, or 0x1AC, and becomes 01 AC 40 00. A cell without a note writes
// period 0.
void WriteCell(ByteWriter& out, const Cell& c) {
    uint16_t period = c.note >= 0 ? kPeriods[std::clamp(c.note, 0, 35)] : 0;
    out.U8(uint8_t((c.sample & 0xF0) | ((period >> 8) & 0x0F)));
    out.U8(uint8_t(period & 0xFF));
    out.U8(uint8_t(((c.sample & 0x0F) << 4) | (c.effect & 0x0F)));
    out.U8(uint8_t(c.param));
}

}  // namespace

MusicModule BuildMusic(const std::vector<std::string>& songNames) {
    MusicModule music;
    std::vector<Pattern> patterns;
    std::vector<int> orders;
    const std::string kNoIntro = "Main Theme - No Intro";
    int mainLoop = -1;
    for (size_t i = 0; i < songNames.size(); ++i) {
        const std::string& name = songNames[i];
        if (name == kNoIntro) continue;  // placed with its parent below
        const bool jingle = name == "Goal!" || name == "Game Over";
        const bool main = name == "Main Theme";
        music.songs.push_back(SongDef{name, int(orders.size())});
        int loopTo = int(orders.size());
        if (main) {
            std::vector<Pattern> intro = ComposeSong(int(i), 1, true);
            patterns.push_back(intro[0]);
            orders.push_back(int(patterns.size()) - 1);
            loopTo = int(orders.size());
            mainLoop = loopTo;
        }
        std::vector<Pattern> song = ComposeSong(int(i), jingle ? 1 : 2, false);
        // Effect B on the last row jumps to an order position, so each song loops instead of
        // running into the next. With Main Theme first, its intro is order 0 and its body orders 1
        // and 2, which jump back to 1. Row 63 of this channel never holds a bass note, so nothing
        // is overwritten.
        Cell& jump = At(song.back(), kRows - 1, 1);
        jump.effect = 0xB;
        jump.param = loopTo;
        for (Pattern& p : song) {
            patterns.push_back(p);
            orders.push_back(int(patterns.size()) - 1);
        }
    }
    // The version without intro adds no patterns; it starts at the main theme's loop point. If the
    // main theme is not in the list, it is left out.
    if (mainLoop >= 0) {
        for (const std::string& name : songNames)
            if (name == kNoIntro) music.songs.push_back(SongDef{kNoIntro, mainLoop});
    }
    // Keep the jukebox order of the names given.
    std::vector<SongDef> ordered;
    for (const std::string& name : songNames)
        for (const SongDef& s : music.songs)
            if (s.name == name) ordered.push_back(s);
    music.songs = ordered;

    std::vector<Instrument> instruments = MakeInstruments();
    ByteWriter out;
    out.Padded("trundlebowl tunes", 20);
    // The format has 31 fixed instrument slots, with lengths and loops in words. A loop length of
    // 1 is its way of saying that the sample does not loop.
    for (int i = 0; i < 31; ++i) {
        if (i < int(instruments.size())) {
            const Instrument& ins = instruments[size_t(i)];
            out.Padded(ins.name, 22);
            out.U16BE(uint16_t(ins.data.size() / 2));
            out.U8(0);  // finetune
            out.U8(uint8_t(ins.volume));
            out.U16BE(uint16_t(ins.loopStart / 2));
            out.U16BE(uint16_t(ins.loopLength > 0 ? ins.loopLength / 2 : 1));
        } else {
            out.Padded("", 22);
            out.U16BE(0);
            out.U8(0);
            out.U8(0);
            out.U16BE(0);
            out.U16BE(1);
        }
    }
    out.U8(uint8_t(orders.size()));
    out.U8(127);
    // The table always has 128 entries. Players take the number of stored patterns from its
    // highest entry, so unused slots stay 0.
    for (int i = 0; i < 128; ++i) out.U8(i < int(orders.size()) ? uint8_t(orders[size_t(i)]) : 0);
    out.Text("M.K.");
    for (const Pattern& p : patterns)
        for (const Cell& c : p) WriteCell(out, c);
    // Sample data follows the patterns with no separators, so it must keep the order and lengths
    // given in the headers.
    for (const Instrument& ins : instruments)
        for (int8_t s : ins.data) out.U8(uint8_t(s));
    music.bytes = out.Take();
    return music;
}

std::string JukeboxXml(const std::vector<SongDef>& songs) {
    std::string out;
    for (const SongDef& s : songs) {
        char hex[16];
        // Order 26 is written as 1a, without a prefix or padding.
        std::snprintf(hex, sizeof hex, "%x", s.order);
        out += "<SONG><NAME>" + s.name + "</NAME><HEX>" + hex + "</HEX></SONG>\n";
    }
    return out;
}

}  // namespace content
