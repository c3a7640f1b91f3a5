#pragma once
// The high-score table: (name, score) places, best first, at most
// `capacity` of them after each insert, stored in "DATA\HS.CFG" as one
// 260-byte record per place (see HighScoreRecord.h). A file read in is taken
// as it stands, neither sorted nor cut, until the next insert.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/util/HighScoreRecord.h"

class HighScoreTable {
public:
    explicit HighScoreTable(int32_t capacity);
    virtual ~HighScoreTable();

    // Replaces the places with the file's records and gives their count.
    // -1, with the table unchanged, when the file cannot be read or holds no
    // whole record: the built-in scores then stay. A last record cut short
    // keeps the part of its name that is there.
    virtual int32_t Load(const char* name);
    // Writes every place through a temporary file and a rename, so the old
    // file stays whole if the save is cut short. False when it failed.
    virtual bool Save(const char* name);
    // The 1-based place of the first entry scoring lower; 0 when none does.
    virtual int32_t RankOf(int32_t score);
    // A tie goes behind the scores already there.
    virtual void Insert(const char* name, int32_t score);
    // 0 and "Bob" outside the table.
    virtual int32_t ScoreAt(int32_t index);
    virtual const char* NameAt(int32_t index);

    int32_t Count() const { return int32_t(mEntries.size()); }
    int32_t Capacity() const { return mCapacity; }

    // The file's bytes for the current places.
    std::vector<uint8_t> ToBytes() const;

private:
    int32_t mCapacity;
    std::vector<std::unique_ptr<HighScoreRecord>> mEntries;
};
