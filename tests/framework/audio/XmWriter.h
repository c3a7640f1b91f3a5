#pragma once
// Writes small FastTracker 2 modules (XM 1.04) for the audio tests: a few
// channels, patterns given cell by cell, and instruments of one sample each,
// either 8-bit PCM or an Ogg Vorbis stream (the compressed-sample variant of
// the format: the sample data is the decoded byte count, then the Ogg pages).
// Header-only, so the platform and the framework tests can both use it.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace xmtest {

// Notes: 1 is C-0, 49 C-4 (8363 Hz for an untransposed sample), 61 C-5.
constexpr uint8_t kNoteC3 = 37;
constexpr uint8_t kNoteC4 = 49;
constexpr uint8_t kNoteC5 = 61;
constexpr uint8_t kEffectPositionJump = 0x0B;  // Bxx
constexpr uint8_t kEffectPatternBreak = 0x0D;  // Dxx

struct Cell {
    uint8_t note = 0;
    uint8_t instrument = 0;
    uint8_t volume = 0;  // 0x10..0x50 sets the volume, 0 none
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct Pattern {
    int rows = 16;
    // cells[row][channel]; rows and channels not given are empty.
    std::vector<std::vector<Cell>> cells;
};

struct Instrument {
    std::vector<int8_t> pcm8;     // plain 8-bit sample, or
    std::vector<uint8_t> ogg;     // an Ogg Vorbis stream
    uint32_t oggDecodedBytes = 0; // 16-bit mono bytes the stream decodes to
    bool loop = true;             // forward loop over the whole sample
    uint8_t volume = 64;
    int8_t relativeNote = 0;
};

struct Module {
    int channels = 2;
    int speed = 1;    // ticks per row
    int tempo = 125;  // BPM: a tick is 2.5 / tempo seconds (20 ms at 125)
    int restart = 0;
    std::vector<uint8_t> orders;
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;
};

// One cycle of a sine wave, so a looped sample of it sounds at
// sample rate / length.
inline std::vector<int8_t> SineCycle(int length = 32, int amplitude = 100) {
    std::vector<int8_t> s(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        s[size_t(i)] = int8_t(std::lround(amplitude * std::sin(2.0 * M_PI * i / length)));
    return s;
}

namespace detail {
inline void U8(std::vector<uint8_t>& o, unsigned v) { o.push_back(uint8_t(v)); }
inline void U16(std::vector<uint8_t>& o, unsigned v) {
    U8(o, v & 0xFF);
    U8(o, (v >> 8) & 0xFF);
}
inline void U32(std::vector<uint8_t>& o, uint32_t v) {
    U16(o, v & 0xFFFF);
    U16(o, v >> 16);
}
inline void Text(std::vector<uint8_t>& o, const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) U8(o, i < s.size() ? uint8_t(s[i]) : 0);
}
inline void Zeros(std::vector<uint8_t>& o, size_t n) { o.insert(o.end(), n, 0); }

inline void WritePattern(std::vector<uint8_t>& o, const Pattern& p, int channels) {
    std::vector<uint8_t> packed;
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < channels; ++c) {
            Cell cell;
            if (size_t(r) < p.cells.size() && size_t(c) < p.cells[size_t(r)].size())
                cell = p.cells[size_t(r)][size_t(c)];
            // Every cell packed: a flag byte naming the fields that follow.
            uint8_t flags = 0x80;
            if (cell.note) flags |= 0x01;
            if (cell.instrument) flags |= 0x02;
            if (cell.volume) flags |= 0x04;
            if (cell.effect) flags |= 0x08;
            if (cell.param) flags |= 0x10;
            packed.push_back(flags);
            if (cell.note) packed.push_back(cell.note);
            if (cell.instrument) packed.push_back(cell.instrument);
            if (cell.volume) packed.push_back(cell.volume);
            if (cell.effect) packed.push_back(cell.effect);
            if (cell.param) packed.push_back(cell.param);
        }
    }
    U32(o, 9);
    U8(o, 0);
    U16(o, unsigned(p.rows));
    U16(o, unsigned(packed.size()));
    o.insert(o.end(), packed.begin(), packed.end());
}

inline void WriteInstrument(std::vector<uint8_t>& o, const Instrument& ins) {
    const bool compressed = !ins.ogg.empty();
    std::vector<uint8_t> data;
    uint32_t loopBytes = 0;
    uint8_t type = 0;
    if (compressed) {
        U32(data, ins.oggDecodedBytes);
        data.insert(data.end(), ins.ogg.begin(), ins.ogg.end());
        type = 0x10;  // the decoded sample is 16-bit
        loopBytes = ins.loop ? ins.oggDecodedBytes : 0;
    } else {
        int8_t previous = 0;  // plain samples are stored as deltas
        for (int8_t s : ins.pcm8) {
            U8(data, uint8_t(int8_t(s - previous)));
            previous = s;
        }
        loopBytes = ins.loop ? uint32_t(ins.pcm8.size()) : 0;
    }
    if (ins.loop) type |= 0x01;

    U32(o, 263);                 // instrument header size
    Text(o, "tone", 22);
    U8(o, 0);                    // type
    U16(o, 1);                   // one sample
    U32(o, 40);                  // sample header size
    Zeros(o, 96);                // every note plays sample 0
    Zeros(o, 48 + 48);           // no envelopes
    Zeros(o, 2 + 3 + 3 + 2 + 4); // envelope counts, sustain/loops, types, vibrato
    U16(o, 0);                   // fade-out
    Zeros(o, 22);                // reserved
    U32(o, uint32_t(data.size()));
    U32(o, 0);                   // loop start
    U32(o, loopBytes);
    U8(o, ins.volume);
    U8(o, 0);                    // finetune
    U8(o, type);
    U8(o, 128);                  // centre panning
    U8(o, uint8_t(ins.relativeNote));
    U8(o, 0);
    Text(o, "tone", 22);
    o.insert(o.end(), data.begin(), data.end());
}
}  // namespace detail

inline std::vector<uint8_t> Write(const Module& m) {
    using namespace detail;
    std::vector<uint8_t> o;
    Text(o, "Extended Module: ", 17);
    Text(o, "test", 20);
    U8(o, 0x1A);
    Text(o, "audio tests", 20);
    U16(o, 0x0104);
    U32(o, 276);
    U16(o, unsigned(m.orders.size()));
    U16(o, unsigned(m.restart));
    U16(o, unsigned(m.channels));
    U16(o, unsigned(m.patterns.size()));
    U16(o, unsigned(m.instruments.size()));
    U16(o, 1);  // linear frequencies
    U16(o, unsigned(m.speed));
    U16(o, unsigned(m.tempo));
    for (size_t i = 0; i < 256; ++i) U8(o, i < m.orders.size() ? m.orders[i] : 0);
    for (const Pattern& p : m.patterns) WritePattern(o, p, m.channels);
    for (const Instrument& ins : m.instruments) WriteInstrument(o, ins);
    return o;
}

// A pattern that starts a note on channel 0 and ends with an effect on its
// last row (channel 1), e.g. a jump back to its own order to make a loop.
inline Pattern TonePattern(uint8_t note, int rows, uint8_t lastEffect = 0, uint8_t lastParam = 0) {
    Pattern p;
    p.rows = rows;
    p.cells.resize(size_t(rows));
    p.cells[0] = {Cell{note, 1, 0, 0, 0}};
    if (lastEffect || lastParam)
        p.cells[size_t(rows - 1)] = {Cell{}, Cell{0, 0, 0, lastEffect, lastParam}};
    return p;
}

}  // namespace xmtest
