/*
 * Converts one score and name to and from fixed-size bytes, built by shifts so that the layout
 * does not depend on the machine's byte order.
 */
#include "framework/util/HighScoreRecord.h"

#include <cstring>

HighScoreRecord::HighScoreRecord(const char* name, int32_t score) : mScore(score) { SetName(name); }

void HighScoreRecord::SetName(const char* name) {
    std::memset(mName, 0, sizeof(mName));
    if (!name) return;
    std::memcpy(mName, name, strnlen(name, kNameSize - 1));
}

void HighScoreRecord::Write(uint8_t out[kRecordSize]) const {
    // Unsigned, so negative scores keep their bits: 1000 is written as E8 03 00 00, and -1 as four
    // FF bytes.
    const uint32_t v = uint32_t(mScore);
    out[0] = uint8_t(v);
    out[1] = uint8_t(v >> 8);
    out[2] = uint8_t(v >> 16);
    out[3] = uint8_t(v >> 24);
    // Bytes after the terminator are zeros, so equal tables give equal files.
    std::memset(out + 4, 0, kNameSize);
    std::memcpy(out + 4, mName, strnlen(mName, kNameSize - 1));
}

void HighScoreRecord::Read(const uint8_t* bytes, size_t size) {
    std::memset(mName, 0, sizeof(mName));
    mScore = 0;
    if (size < 4) return;
    mScore = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                     uint32_t(bytes[3]) << 24);
    // Leaves room for the terminator already zeroed in mName. A size of 10 gives at most 6 name
    // bytes.
    size_t nameBytes = size - 4 < kNameSize - 1 ? size - 4 : kNameSize - 1;
    std::memcpy(mName, bytes + 4, strnlen(reinterpret_cast<const char*>(bytes + 4), nameBytes));
}
