/*
 * Keeps the score places in memory and moves them to and from a file as back-to-back records.
 * RankOf and Insert both search from the top and count on the best score coming first, an order
 * that Insert keeps but Load does not check. The records sit behind pointers, so they stay in
 * place in memory when the table shifts.
 */
#include "framework/util/HighScoreTable.h"

#include <string>

#include "framework/util/DebugLog.h"
#include "platform/Paths.h"

HighScoreTable::HighScoreTable(int32_t capacity) : mCapacity(capacity) {}

HighScoreTable::~HighScoreTable() = default;

int32_t HighScoreTable::Load(const char* name) {
    if (!name) return -1;
    std::string path = platform::PathResolver::Instance().ResolveRead(name);
    std::vector<uint8_t> bytes;
    if (path.empty() || !platform::ReadWholeFile(path, bytes)) return -1;
    // An empty or cut-short file is what a failed save leaves; reading it as
    // an empty table would leave no place that any score could take.
    if (bytes.size() < HighScoreRecord::kRecordSize) return -1;
    mEntries.clear();
    // A record needs its score and at least one byte of its name.
    for (size_t at = 0; at + 4 < bytes.size(); at += HighScoreRecord::kRecordSize) {
        auto record = std::make_unique<HighScoreRecord>();
        // A file of 530 bytes gives three places, the last with 10 bytes left and so up to 6 of
        // its name. One of 524 gives two, as a score alone is no record.
        size_t left = bytes.size() - at;
        record->Read(bytes.data() + at, left < HighScoreRecord::kRecordSize ? left : HighScoreRecord::kRecordSize);
        mEntries.push_back(std::move(record));
    }
    return Count();
}

std::vector<uint8_t> HighScoreTable::ToBytes() const {
    std::vector<uint8_t> bytes(mEntries.size() * HighScoreRecord::kRecordSize);
    for (size_t i = 0; i < mEntries.size(); ++i) mEntries[i]->Write(bytes.data() + i * HighScoreRecord::kRecordSize);
    return bytes;
}

bool HighScoreTable::Save(const char* name) {
    std::string path = name ? platform::PathResolver::Instance().ResolveWrite(name) : std::string();
    std::vector<uint8_t> bytes = ToBytes();
    if (path.empty() || !platform::WriteFileAtomic(path, bytes.data(), bytes.size())) {
        gDebugLog.Print("HighScoreTable: could not save %s", name ? name : "(null)");
        return false;
    }
    return true;
}

// With 500, 300 and 100 in the table, 300 ranks 3 and 100 gives 0, even if there is room below.
int32_t HighScoreTable::RankOf(int32_t score) {
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i]->mScore < score) return int32_t(i) + 1;
    }
    return 0;
}

void HighScoreTable::Insert(const char* name, int32_t score) {
    size_t position = 0;
    while (position < mEntries.size() && mEntries[position]->mScore >= score) ++position;
    // In a full table a score that beats nobody lands at position == capacity and is dropped. A
    // negative capacity lets nothing in.
    if (int64_t(position) < mCapacity)
        mEntries.insert(mEntries.begin() + ptrdiff_t(position), std::make_unique<HighScoreRecord>(name, score));
    // Drops the lowest place after an insert, and also trims a longer table that Load took in.
    if (mCapacity >= 0 && mEntries.size() > size_t(mCapacity)) mEntries.resize(size_t(mCapacity));
}

int32_t HighScoreTable::ScoreAt(int32_t index) {
    if (index < 0 || index >= Count()) return 0;
    return mEntries[size_t(index)]->mScore;
}

// The pointer leads into the record itself, so it is good only until that place is dropped by
// Insert or replaced by Load.
const char* HighScoreTable::NameAt(int32_t index) {
    if (index < 0 || index >= Count()) return "Bob";
    return mEntries[size_t(index)]->mName;
}
