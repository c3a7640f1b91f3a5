// "DATA\HS.CFG" over hostile bytes: a table read from any file gives names
// that end inside their record, keeps to the places it has, takes new
// scores, and writes bytes that read back to the same table.
#include <cstring>
#include <string>
#include <vector>

#include "framework/util/HighScoreTable.h"
#include "platform/Paths.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr const char* kFile = "DATA\\HS.CFG";
constexpr int32_t kCapacity = 10;

void CheckPlaces(HighScoreTable& table) {
    for (int32_t i = -1; i <= table.Count(); ++i) {
        const char* name = table.NameAt(i);
        FUZZ_CHECK(name != nullptr);
        FUZZ_CHECK(std::strlen(name) < HighScoreRecord::kNameSize);
        table.ScoreAt(i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = platform::PathResolver::Instance().ResolveWrite(kFile);
    FUZZ_CHECK(!path.empty());
    fuzz::WriteFile(path, data, size);

    HighScoreTable table(kCapacity);
    int32_t count = table.Load(kFile);
    if (count < 0) {
        FUZZ_CHECK(table.Count() == 0);
        return 0;
    }
    FUZZ_CHECK(count == table.Count());
    FUZZ_CHECK(size_t(count) == (size - 4 + HighScoreRecord::kRecordSize - 1) / HighScoreRecord::kRecordSize);
    CheckPlaces(table);

    // What the table writes is what it reads.
    std::vector<uint8_t> bytes = table.ToBytes();
    fuzz::WriteFile(path, bytes.data(), bytes.size());
    HighScoreTable reread(kCapacity);
    FUZZ_CHECK(reread.Load(kFile) == count);
    for (int32_t i = 0; i < count; ++i) {
        FUZZ_CHECK(reread.ScoreAt(i) == table.ScoreAt(i));
        FUZZ_CHECK(std::strcmp(reread.NameAt(i), table.NameAt(i)) == 0);
    }

    // A new score goes into whatever the file held.
    table.RankOf(table.ScoreAt(0));
    table.Insert(table.NameAt(count - 1), table.ScoreAt(count / 2));
    FUZZ_CHECK(table.Count() <= kCapacity);
    CheckPlaces(table);
    return 0;
}
