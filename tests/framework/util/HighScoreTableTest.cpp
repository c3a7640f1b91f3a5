/*
 * Checks a high-score table in memory, as bytes and as a file: where a score lands, which rank it
 * would get, and what survives damaged files or a save that is cut off. Tests fill a table, save
 * or load it under one shared path, and compare the scores in order. As that file is common to all
 * of them, the fixture deletes it before and after each test and makes the path resolver forget
 * what it knew.
 */
#include "framework/util/HighScoreTable.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace {

constexpr const char* kFile = "DATA\\HS.CFG";

std::vector<int32_t> Scores(HighScoreTable& t) {
    std::vector<int32_t> out;
    for (int i = 0; i < t.Count(); ++i) out.push_back(t.ScoreAt(i));
    return out;
}

// The table the game starts with.
void FillBuiltIn(HighScoreTable& t) {
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    // Gives 5000, 4000, 3000, 2000 and 1000, the numbers the cases below are measured against.
    for (int i = 0; i < 5; ++i) t.Insert(names[i], 5000 - i * 1000);
}

class HighScoreTableTest : public testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }

    static void Remove() {
        std::string path = platform::PathResolver::Instance().ResolveRead(kFile);
        // The resolver gives an empty path when there is no such file, which is the usual case at
        // the start of a test.
        if (!path.empty()) std::remove(path.c_str());
        platform::PathResolver::Instance().InvalidateCache();
    }
    static void WriteBytes(const std::vector<uint8_t>& bytes) {
        std::string path = platform::PathResolver::Instance().ResolveWrite(kFile);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(platform::WriteFileAtomic(path, bytes.data(), bytes.size()));
    }
    static std::vector<uint8_t> Record(int32_t score, const std::string& name) {
        std::vector<uint8_t> r(HighScoreRecord::kRecordSize, 0);
        // The score takes four bytes, lowest first: 258 is 0x0102 and becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i) r[size_t(i)] = uint8_t(uint32_t(score) >> (8 * i));
        // The name field holds 256 bytes, so a name of that length fills it and leaves no
        // terminator, which the damaged-file cases use.
        for (size_t i = 0; i < name.size() && i < 256; ++i) r[4 + i] = uint8_t(name[i]);
        return r;
    }
};

TEST_F(HighScoreTableTest, InsertTable) {
    struct Case {
        int32_t score;
        std::vector<int32_t> expected;
        int32_t expectedAt;  // where the new name lands, -1 when not kept
    } cases[] = {
        {1000, {5000, 4000, 3000, 2000, 1000}, -1},  // equal to the last: no change
        {999, {5000, 4000, 3000, 2000, 1000}, -1},
        {9000, {9000, 5000, 4000, 3000, 2000}, 0},    // above the first: the last drops
        {3000, {5000, 4000, 3000, 3000, 2000}, 3},    // a tie goes behind
        {1001, {5000, 4000, 3000, 2000, 1001}, 4},
    };
    for (const Case& c : cases) {
        HighScoreTable t(5);
        FillBuiltIn(t);
        t.Insert("New", c.score);
        EXPECT_EQ(Scores(t), c.expected) << c.score;
        // Checks every place, so the new name must be at the expected index and nowhere else; -1
        // matches no index.
        for (int i = 0; i < t.Count(); ++i) EXPECT_EQ(std::string(t.NameAt(i)) == "New", i == c.expectedAt) << c.score;
    }
}

TEST_F(HighScoreTableTest, RankTable) {
    HighScoreTable full(5);
    FillBuiltIn(full);
    HighScoreTable equal(3);
    for (int i = 0; i < 3; ++i) equal.Insert("Same", 700);
    HighScoreTable partial(5);
    partial.Insert("One", 500);
    partial.Insert("Two", 300);
    // Ranks count from 1, and 0 means no place. 4500 falls behind 5000 only and is second. A score
    // has to beat an entry to rank before it, so 700 gets nothing among equals while 701 is first.
    struct Case {
        HighScoreTable* table;
        int32_t score;
        int32_t rank;
    } cases[] = {
        {&full, 9999, 1}, {&full, 4500, 2}, {&full, 1001, 5}, {&full, 1000, 0}, {&full, 0, 0},
        {&equal, 700, 0}, {&equal, 701, 1},
        {&partial, 100, 0},  // below all of a table that is not full
        {&partial, 400, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.table->RankOf(c.score), c.rank) << c.score;
}

TEST_F(HighScoreTableTest, OutOfRange) {
    HighScoreTable t(5);
    FillBuiltIn(t);
    for (int index : {-1, 5, 1000}) {
        EXPECT_EQ(t.ScoreAt(index), 0);
        EXPECT_STREQ(t.NameAt(index), "Bob");
    }
}

TEST_F(HighScoreTableTest, GoldenBytesOfTwoRecords) {
    HighScoreTable t(5);
    t.Insert("Ann", 258);
    t.Insert("Zed", -2);
    ASSERT_TRUE(t.Save(kFile));
    // Two records of 260 bytes: only filled places are written, although the table has room for
    // five. Unused name bytes must be zero.
    std::vector<uint8_t> expected(520, 0);
    const uint8_t first[] = {0x02, 0x01, 0x00, 0x00, 'A', 'n', 'n'};
    const uint8_t second[] = {0xFE, 0xFF, 0xFF, 0xFF, 'Z', 'e', 'd'};
    std::copy(std::begin(first), std::end(first), expected.begin());
    std::copy(std::begin(second), std::end(second), expected.begin() + 260);
    std::vector<uint8_t> bytes;
    // Other letter case than in the save, and the resolver must still find the same file.
    ASSERT_TRUE(platform::ReadWholeFile(platform::PathResolver::Instance().ResolveRead("data\\hs.cfg"), bytes));
    EXPECT_EQ(bytes, expected);
}

TEST_F(HighScoreTableTest, SaveAndLoadRoundTrip) {
    HighScoreTable t(5);
    FillBuiltIn(t);
    // 255 bytes is the longest name that fits with its terminator. The score puts it second and
    // pushes the last entry out.
    t.Insert(std::string(255, 'L').c_str(), 4500);
    ASSERT_TRUE(t.Save(kFile));
    HighScoreTable back(5);
    EXPECT_EQ(back.Load(kFile), 5);
    EXPECT_EQ(Scores(back), Scores(t));
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(back.NameAt(i), t.NameAt(i));
}

TEST_F(HighScoreTableTest, SevenRecordsStayUntilTheNextInsert) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 7; ++i) {
        auto r = Record(100 * (i % 3), "R" + std::to_string(i));  // unsorted on purpose
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    WriteBytes(bytes);
    HighScoreTable t(5);
    FillBuiltIn(t);
    EXPECT_EQ(t.Load(kFile), 7);
    // Load takes the file as it stands, neither sorting it nor cutting it to the table's five
    // places, so Count can exceed the size given to the constructor until an insert trims it.
    EXPECT_EQ(Scores(t), (std::vector<int32_t>{0, 100, 200, 0, 100, 200, 0}));
    t.Insert("X", -1);
    EXPECT_EQ(t.Count(), 5);
}

// Files a failed save, a full disk or a hand edit might leave.
TEST_F(HighScoreTableTest, DamagedFilesTable) {
    std::vector<uint8_t> unterminated = Record(777, std::string(256, 'U'));
    std::vector<uint8_t> twoAndShort = Record(900, "First");
    auto second = Record(800, "Second");
    twoAndShort.insert(twoAndShort.end(), second.begin(), second.end());
    std::vector<uint8_t> scoreOnly = twoAndShort;
    // Four more bytes make a score without any name; that tail is dropped and two records remain.
    scoreOnly.insert(scoreOnly.end(), {1, 0, 0, 0});
    std::vector<uint8_t> cutName = twoAndShort;
    // Here part of the name follows the score, which is enough: the third record is kept with the
    // name "Cu".
    cutName.insert(cutName.end(), {5, 0, 0, 0, 'C', 'u'});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t loaded;
        std::vector<int32_t> scores;
        std::string lastName;
    } cases[] = {
        {"empty", {}, -1, {5000, 4000, 3000, 2000, 1000}, "Echo"},
        {"score only", {1, 2, 3, 4}, -1, {5000, 4000, 3000, 2000, 1000}, "Echo"},
        {"one short record", std::vector<uint8_t>(259, 'a'), -1, {5000, 4000, 3000, 2000, 1000}, "Echo"},
        {"name without terminator", unterminated, 1, {777}, std::string(255, 'U')},
        {"ends after a score", scoreOnly, 2, {900, 800}, "Second"},
        {"last name cut short", cutName, 3, {900, 800, 5}, "Cu"},
    };
    for (const Case& c : cases) {
        WriteBytes(c.bytes);
        HighScoreTable t(5);
        FillBuiltIn(t);
        // With less than one whole record of 260 bytes, as with the 259 here, Load returns -1 and
        // must leave the built-in table untouched.
        EXPECT_EQ(t.Load(kFile), c.loaded) << c.what;
        EXPECT_EQ(Scores(t), c.scores) << c.what;
        EXPECT_EQ(std::string(t.NameAt(t.Count() - 1)), c.lastName) << c.what;
        // A built-in table kept after a bad file can still take a new score.
        if (c.loaded < 0) {
            EXPECT_EQ(t.RankOf(4500), 2) << c.what;
        }
    }
}

TEST_F(HighScoreTableTest, MissingFileKeepsTheTable) {
    HighScoreTable t(5);
    FillBuiltIn(t);
    EXPECT_EQ(t.Load(kFile), -1);
    EXPECT_EQ(t.Count(), 5);
    EXPECT_EQ(t.Load(nullptr), -1);
}

TEST_F(HighScoreTableTest, OverlongNamesAreCutAndTerminated) {
    HighScoreTable t(5);
    std::string huge(1000, 'H');
    t.Insert(huge.c_str(), 10);
    // A null name is stored as an empty one and the score still counts.
    t.Insert(nullptr, 5);
    EXPECT_EQ(std::string(t.NameAt(0)), std::string(255, 'H'));
    EXPECT_STREQ(t.NameAt(1), "");
    std::vector<uint8_t> bytes = t.ToBytes();
    ASSERT_EQ(bytes.size(), 520u);
    // Names start 4 bytes into a record, so the last letter is at 4 + 254 and the terminator at 4
    // + 255. The next record begins at 260 with the low byte of its score.
    EXPECT_EQ(bytes[4 + 254], 'H');
    EXPECT_EQ(bytes[4 + 255], 0);
    EXPECT_EQ(bytes[260], 5);
}

TEST_F(HighScoreTableTest, UnwritablePlaceFails) {
    HighScoreTable t(5);
    FillBuiltIn(t);
    // /dev/null is not a directory, so nothing can be created below it, whatever rights the test
    // runs with.
    EXPECT_FALSE(t.Save("/dev/null/HS.CFG"));
}

// A save killed at any moment leaves the old file or the new one, whole.
TEST_F(HighScoreTableTest, KilledSaveLeavesAWholeFile) {
    HighScoreTable a(5), b(5);
    FillBuiltIn(a);
    for (int i = 0; i < 5; ++i) b.Insert("Other", 900 - i);
    // Saved once before the loop, so a whole file exists even if the child is killed before its
    // first save.
    ASSERT_TRUE(a.Save(kFile));
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop and so never runs the rest of the test. It
            // alternates the two tables, so each save replaces different contents.
            for (int i = 0;; ++i) (i & 1 ? b : a).Save(kFile);
        }
        // The delay grows from 500 to 14800 microseconds over the 12 rounds, to hit different
        // moments of a save.
        usleep(useconds_t(500 + round * 1300));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes while the file is read, and no
        // dead process is left behind.
        waitpid(child, &status, 0);
        platform::PathResolver::Instance().InvalidateCache();
        HighScoreTable back(5);
        ASSERT_EQ(back.Load(kFile), 5) << "round " << round;
        // Both tables have five entries, so the count alone would not reveal a mixture; the scores
        // must match one table completely.
        EXPECT_TRUE(Scores(back) == Scores(a) || Scores(back) == Scores(b)) << "round " << round;
    }
}

}  // namespace
