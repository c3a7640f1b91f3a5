#pragma once
// One place of the high-score table, and its 260-byte record in
// "DATA\HS.CFG": the score as int32 little-endian at offset 0, then the name
// in 256 bytes, zero-terminated and padded with zeros.

#include <cstddef>
#include <cstdint>

struct HighScoreRecord {
    static constexpr size_t kNameSize = 256;  // terminator included
    static constexpr size_t kRecordSize = 4 + kNameSize;

    char mName[kNameSize] = {};
    int32_t mScore = 0;

    HighScoreRecord() = default;
    HighScoreRecord(const char* name, int32_t score);

    // Copies at most kNameSize - 1 characters and always terminates, so a
    // name that would not fit its record is cut rather than spilled.
    void SetName(const char* name);

    void Write(uint8_t out[kRecordSize]) const;
    // Reads a record that may be cut short: the name is what the bytes hold,
    // up to its terminator or the end. `size` counts from the score.
    void Read(const uint8_t* bytes, size_t size);
};
