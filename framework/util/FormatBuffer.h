#pragma once
// The shared scratch text for short texts drawn on screen ("+%d" bonuses,
// times, scores). Each Format overwrites the previous result, so take a copy
// before formatting again, also within one expression. Output longer than
// the scratch text is cut, never written past it.

#include <cstddef>

class FormatBuffer {
public:
    static constexpr size_t kSize = 2048;  // bytes, terminator included

    constexpr FormatBuffer() = default;
    virtual ~FormatBuffer() = default;

    FormatBuffer(const FormatBuffer&) = delete;
    FormatBuffer& operator=(const FormatBuffer&) = delete;

    // The formatted text, valid until the next call.
    const char* Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    char mScratch[kSize] = {};
};

extern FormatBuffer gFormatBuffer;
