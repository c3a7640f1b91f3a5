// The game object before it starts: what its constructor sets, the high
// scores it reads from and writes back to "DATA\HS.CFG", and its settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/util/HighScoreTable.h"
#include "framework/util/Registry.h"
#include "game/core/GameApp.h"
#include "../GameHarness.h"

namespace {

using gametest::PlatformFixture;

// Checks a constructed GameApp without running its main loop, and follows its data out to disk and
// back. The constructor alone is enough for identity, screen and high scores, while settings need
// the extra Load step of GameSettingsTest. Tests that need earlier state prepare it first, as a
// file below the user folder or as registry values, and construct the game afterwards. Where one
// run must hand over to the next, the first game lives in its own block, so its destructor has
// finished before the second is built. The record size is 4 score bytes plus 256 name bytes.
constexpr size_t kRecordSize = 260;

// One HS.CFG record: the score, then the name in a 256-byte field.
std::vector<uint8_t> Record(int32_t score, const char* name) {
    // The zero fill supplies the name's terminator and padding, because the copy below takes the
    // characters without their closing zero. A name must therefore stay under 256 characters to
    // remain terminated.
    std::vector<uint8_t> bytes(kRecordSize, 0);
    const uint32_t v = uint32_t(score);
    // Stores the score lowest byte first whatever the host's byte order: 500 is 0x1F4 and becomes
    // F4 01 00 00.
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(v >> (8 * i));
    std::memcpy(bytes.data() + 4, name, std::strlen(name));
    return bytes;
}

std::vector<std::pair<std::string, int32_t>> Places(HighScoreTable& table) {
    std::vector<std::pair<std::string, int32_t>> places;
    for (int32_t i = 0; i < table.Count(); ++i) places.emplace_back(table.NameAt(i), table.ScoreAt(i));
    return places;
}

std::vector<int32_t> Scores(HighScoreTable& table) {
    std::vector<int32_t> scores;
    for (int32_t i = 0; i < table.Count(); ++i) scores.push_back(table.ScoreAt(i));
    return scores;
}

// Highest first, and five entries, which fills the table's capacity. A better score therefore
// pushes out the 18 at the end.
const std::vector<int32_t> kBuiltInScores = {70045, 45322, 26424, 16877, 18};

class GameAppTest : public PlatformFixture {
protected:
    // Must return void because the ASSERT macros return from the function they stand in. A failure
    // here ends this helper but not the calling test, which goes on to its next statement.
    void WriteUserFile(const char* relative, const std::vector<uint8_t>& bytes) {
        const std::string path = platform::PathResolver::Instance().ResolveWrite(relative);
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(platform::WriteFileAtomic(path, bytes.data(), bytes.size()));
        // The file was written past the resolver, so a lookup it remembers from before must be
        // dropped or the game might not find the new file.
        platform::PathResolver::Instance().InvalidateCache();
    }
};

TEST_F(GameAppTest, ConstructorSetsTheGamesIdentityAndScreen) {
    GameApp game;
    EXPECT_EQ(Game, &game);
    EXPECT_EQ(App::Instance, &game);
    EXPECT_STREQ(game.mTitle, "Trundlebowl");
    EXPECT_EQ(game.mVersionText, "V3.6.b");
    EXPECT_FLOAT_EQ(game.mVersionNumber, 3.6f);
    EXPECT_EQ(game.mRegistrySubKey, "Quillvane\\Trundlebowl");
    EXPECT_TRUE(game.mFullscreen);
    EXPECT_EQ(game.mWidth, 800);
    EXPECT_EQ(game.mHeight, 600);
    EXPECT_EQ(game.mUpdateRate, 88);
    EXPECT_EQ(game.mDrawRate, 75);
    EXPECT_STREQ(App::mCurrentStep, "Startup(Constructor OK)");
    // Copied into a vector so that one comparison covers the four slots and a failure prints them
    // together. The settings tests expect the same four numbers when nothing valid is stored.
    EXPECT_EQ(std::vector<int32_t>(game.mControllerCode, game.mControllerCode + 4),
              (std::vector<int32_t>{1, 0, 100, 100}));
    EXPECT_EQ(game.mRun, nullptr);
    EXPECT_EQ(game.mCurrentGhost, nullptr);
    EXPECT_EQ(game.mBestGhost, nullptr);
    EXPECT_EQ(game.mGadgetManager->Count(), 0);
}

TEST_F(GameAppTest, GameIsClearedWhenTheObjectGoes) {
    { GameApp game; }
    // The block above has already destroyed the game, so this reads the global pointer after the
    // destructor has run.
    EXPECT_EQ(Game, nullptr);
}

TEST_F(GameAppTest, MakesTheDataFolderOnAFirstRun) {
    // Without this precondition, a folder left in place beforehand would let the last check pass
    // even if the constructor made nothing.
    ASSERT_TRUE(UserFile("DATA").empty());
    GameApp game;
    EXPECT_FALSE(UserFile("DATA").empty());
}

// "Data" and "DATA" are one folder: an existing one in any spelling is used
// and no second one appears.
TEST_F(GameAppTest, KeepsAnExistingDataFolderWhateverItsCase) {
    ASSERT_TRUE(platform::MakeDirectories(mUserRoot + "/data"));
    // The folder was made directly on disk, so any cached answer that it does not exist has to go
    // before the game looks for it.
    platform::PathResolver::Instance().InvalidateCache();
    { GameApp game; }
    // The lookup asks for upper case but must return the lower-case path, which shows that the
    // existing folder was taken.
    EXPECT_EQ(UserFile("DATA"), mUserRoot + "/data");
    EXPECT_TRUE(platform::PathResolver::ResolveBelow(mUserRoot, "DATA\\HS.CFG").find("/data/") !=
                std::string::npos);
}

struct HighScoreCase {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file at all
    // Tells a missing file from one of zero bytes, since both cases carry an empty byte list.
    bool writeFile;
    std::vector<int32_t> scores;
};

class HighScoreFileTest : public GameAppTest, public ::testing::WithParamInterface<HighScoreCase> {};

// The built-in table shows unless the file holds at least one whole record.
TEST_P(HighScoreFileTest, BuiltInScoresUnlessTheFileHoldsARecord) {
    const HighScoreCase& c = GetParam();
    if (c.writeFile) WriteUserFile("DATA\\HS.CFG", c.file);
    GameApp game;
    ASSERT_NE(game.mHighScores, nullptr);
    EXPECT_EQ(game.mHighScores->Capacity(), 5);
    // Compares the whole list, so a file with one record must give a table of one entry; the
    // built-in scores do not fill the remaining places.
    EXPECT_EQ(Scores(*game.mHighScores), c.scores);
}

std::vector<uint8_t> Join(std::vector<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The short file has 100 bytes against the 260 of a record, so it counts as holding none. The last
// two cases are 260 and 520 bytes long and replace the built-in table completely.
INSTANTIATE_TEST_SUITE_P(
    Files, HighScoreFileTest,
    ::testing::Values(HighScoreCase{"Missing", {}, false, kBuiltInScores},
                      HighScoreCase{"Empty", {}, true, kBuiltInScores},
                      HighScoreCase{"ShortOfOneRecord", std::vector<uint8_t>(100, 7), true, kBuiltInScores},
                      HighScoreCase{"OneRecord", Record(500, "ZED"), true, {500}},
                      HighScoreCase{"TwoRecords", Join({Record(900, "AMY"), Record(300, "BO")}), true, {900, 300}}),
    [](const ::testing::TestParamInfo<HighScoreCase>& info) { return std::string(info.param.name); });

TEST_F(GameAppTest, BuiltInScoresKeepTheirOrderAndHaveNames) {
    GameApp game;
    const auto places = Places(*game.mHighScores);
    // An assertion that stops the test, because the loop indexes kBuiltInScores by the size of
    // this list.
    ASSERT_EQ(places.size(), 5u);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].second, kBuiltInScores[i]);
        EXPECT_FALSE(places[i].first.empty());
    }
}

// The table goes back to the file when the game ends, and the next start
// reads it.
TEST_F(GameAppTest, HighScoresAreWrittenBackAtExitAndReadAtTheNextStart) {
    {
        GameApp game;
        // 50000 belongs between 70045 and 45322. The table is already full, so the lowest score,
        // 18, drops out.
        game.mHighScores->Insert("NEWBIE", 50000);
    }
    const std::string file = UserFile("DATA\\HS.CFG");
    ASSERT_FALSE(file.empty());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
    // Five records of 260 bytes make 1300, so the entry that was pushed out leaves nothing behind
    // in the file.
    EXPECT_EQ(bytes.size(), 5 * kRecordSize);

    GameApp again;
    EXPECT_EQ(Scores(*again.mHighScores), (std::vector<int32_t>{70045, 50000, 45322, 26424, 16877}));
    EXPECT_STREQ(again.mHighScores->NameAt(1), "NEWBIE");
}

TEST_F(GameAppTest, ScoreScaleFollowsTheDifficulty) {
    struct Case {
        int32_t difficulty;
        float expected;
    };
    // With an input of 100, difficulties 0, 1 and 2 give half, the same and double. The values
    // just outside that range, 3 and -1, must give 0 rather than fall back to one of the factors.
    for (const Case& c : {Case{0, 50.0f}, Case{1, 100.0f}, Case{2, 200.0f}, Case{3, 0.0f}, Case{-1, 0.0f}}) {
        GameApp game;
        game.mDifficulty = c.difficulty;
        EXPECT_FLOAT_EQ(game.ScoreScale(100.0f), c.expected) << "difficulty " << c.difficulty;
    }
}

class GameSettingsTest : public GameAppTest {
protected:
    // The settings as the start-up reads them.
    static void Load(GameApp& game) {
        // The path has to be set before loading, so that the values come from the game's own key.
        // Tests that store values by hand use the same key.
        game.mRegistry->SetPath(game.mRegistrySubKey.c_str());
        game.LoadSettings();
    }
};

TEST_F(GameSettingsTest, AFirstRunHasTheDefaults) {
    GameApp game;
    Load(game);
    EXPECT_FLOAT_EQ(game.mMouseSensitivity, 0.5f);
    EXPECT_TRUE(game.mRightButtonPause);
    for (bool flag : game.mUnlockFlags) EXPECT_FALSE(flag);
    for (int32_t best : game.mBestTime) EXPECT_EQ(best, 99999900);
    EXPECT_EQ(std::vector<int32_t>(game.mControllerCode, game.mControllerCode + 4),
              (std::vector<int32_t>{1, 0, 100, 100}));
}

TEST_F(GameSettingsTest, WhatIsSavedIsReadBack) {
    {
        GameApp game;
        Load(game);
        game.mMouseSensitivity = 0.75f;
        game.mUnlockFlags[0] = true;
        // Index 24 is the far end of what these tests touch. Index 1 is left alone and checked
        // later, so a value that spilled into its neighbour would show.
        game.mUnlockFlags[24] = true;
        game.mRightButtonPause = false;
        game.mBestTime[3] = 4321;
        game.mMedals[3] = GameApp::MedalRecord{1, 1, 0, 0};
        // Slots 1 and 2 change while 0 and 3 keep their defaults, so the expected 1, 99, 2, 100
        // covers changed and unchanged slots at once.
        game.mControllerCode[1] = 99;
        game.mControllerCode[2] = 2;
        game.SaveSettings();
    }
    GameApp game;
    Load(game);
    EXPECT_FLOAT_EQ(game.mMouseSensitivity, 0.75f);
    EXPECT_TRUE(game.mUnlockFlags[0]);
    EXPECT_FALSE(game.mUnlockFlags[1]);
    EXPECT_TRUE(game.mUnlockFlags[24]);
    EXPECT_FALSE(game.mRightButtonPause);
    EXPECT_EQ(game.mBestTime[3], 4321);
    EXPECT_EQ(game.mBestTime[4], 99999900);
    EXPECT_EQ(game.mMedals[3].bronze, 1);
    EXPECT_EQ(game.mMedals[3].silver, 1);
    EXPECT_EQ(game.mMedals[3].gold, 0);
    EXPECT_EQ(std::vector<int32_t>(game.mControllerCode, game.mControllerCode + 4),
              (std::vector<int32_t>{1, 99, 2, 100}));
}

// A controller code that names no slot would index past the controllers.
TEST_F(GameSettingsTest, ControllerCodesThatNameNothingKeepTheirDefaults) {
    {
        Registry settings;
        settings.SetPath("Quillvane\\Trundlebowl");
        settings.Open();
        settings.WriteInt("2PController1", 7);
        settings.WriteInt("2PController2", -1);
        settings.WriteInt("2PController3", 99);
        settings.WriteInt("2PController4", 3);
        // The values are written and the key closed before the game exists, so Load meets them as
        // it would those of an earlier run.
        settings.Close();
    }
    GameApp game;
    Load(game);
    // 7 and -1 are refused and leave the defaults 1 and 0, while 99 and 3 are accepted. Each slot
    // is judged by itself, so a bad one does not spoil the others.
    EXPECT_EQ(std::vector<int32_t>(game.mControllerCode, game.mControllerCode + 4),
              (std::vector<int32_t>{1, 0, 99, 3}));
}

// What a damaged or hand-edited settings file can hold, value by value:
// each is taken only in the shape the game writes, else the default stays.
struct StoredValue {
    const char* what;
    const char* name;
    std::vector<uint8_t> bytes;
    std::function<bool(const GameApp&)> check;
};

class SettingsReadRuleTest : public GameSettingsTest, public ::testing::WithParamInterface<StoredValue> {};

TEST_P(SettingsReadRuleTest, TakesAValueOnlyInItsOwnShape) {
    const StoredValue& value = GetParam();
    {
        Registry settings;
        settings.SetPath("Quillvane\\Trundlebowl");
        settings.Open();
        // Writes raw bytes, which lets a case choose a length or value that a typed write of the
        // same setting would not give.
        settings.WriteData(value.name, value.bytes.data(), value.bytes.size());
        settings.Close();
    }
    GameApp game;
    Load(game);
    EXPECT_TRUE(value.check(game)) << value.what;
}

std::vector<uint8_t> Bytes(size_t count, uint8_t fill) { return std::vector<uint8_t>(count, fill); }

std::vector<uint8_t> FloatBytes(float f) {
    uint32_t v;
    // Copying the bits avoids reading a float through an integer pointer. The shifts then put the
    // lowest byte first: 3.0 is 0x40400000 and becomes 00 00 40 40.
    std::memcpy(&v, &f, 4);
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Flags count as set on exactly 1: right-button pause defaults to true, yet a stored 2 reads as
// false. Blocks need their exact length, so 79 or 81 bytes of medals change nothing, while 80
// reach record 19. Sensitivity is clamped, 3.0 to 1.0 and -0.5 to 0.0, and a NaN leaves the
// default 0.5. The fill bytes differ from the defaults, so a block taken by mistake would be
// noticed.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsReadRuleTest,
    ::testing::Values(
        StoredValue{"an unlock stored as 2", "DizzyRace", {2},
                    [](const GameApp& g) { return !g.mUnlockFlags[1]; }},
        StoredValue{"an unlock stored as 1", "ImpossibleArena", {1},
                    [](const GameApp& g) { return g.mUnlockFlags[24]; }},
        StoredValue{"right-button pause stored as 2", "RightButtonPause", {2},
                    [](const GameApp& g) { return !g.mRightButtonPause; }},
        StoredValue{"79 bytes of medals", "Medals", Bytes(79, 1),
                    [](const GameApp& g) { return g.mMedals[0].bronze == 0 && g.mMedals[19].weasel == 0; }},
        StoredValue{"81 bytes of medals", "Medals", Bytes(81, 1),
                    [](const GameApp& g) { return g.mMedals[0].bronze == 0; }},
        StoredValue{"80 bytes of medals", "Medals", Bytes(80, 1),
                    [](const GameApp& g) { return g.mMedals[0].bronze == 1 && g.mMedals[19].weasel == 1; }},
        StoredValue{"79 bytes of best times", "BestTime", Bytes(79, 0),
                    [](const GameApp& g) { return g.mBestTime[0] == 99999900; }},
        StoredValue{"a controller code of 7", "2PController1", {7, 0, 0, 0},
                    [](const GameApp& g) { return g.mControllerCode[0] == 1; }},
        StoredValue{"a controller code of 100", "2PController2", {100, 0, 0, 0},
                    [](const GameApp& g) { return g.mControllerCode[1] == 100; }},
        StoredValue{"a sensitivity above 1", "MouseSensitivity", FloatBytes(3.0f),
                    [](const GameApp& g) { return g.mMouseSensitivity == 1.0f; }},
        StoredValue{"a sensitivity below 0", "MouseSensitivity", FloatBytes(-0.5f),
                    [](const GameApp& g) { return g.mMouseSensitivity == 0.0f; }},
        StoredValue{"a sensitivity that is no number", "MouseSensitivity", FloatBytes(std::nanf("")),
                    [](const GameApp& g) { return g.mMouseSensitivity == 0.5f; }}));

// The quit dialog quits, and so does the entry function after the loop.
TEST_F(GameSettingsTest, QuittingTwiceSavesTheSettingsOnce) {
    {
        GameApp game;
        Load(game);
        game.mMouseSensitivity = 0.25f;
        game.Quit();
        EXPECT_TRUE(game.mQuit);
        // Changed after the first Quit so that a second save would be visible: the next game must
        // read 0.25, not 0.75. The same check covers the destructor, which runs before that game
        // loads.
        game.mMouseSensitivity = 0.75f;
        game.Quit();
    }
    GameApp after;
    Load(after);
    EXPECT_FLOAT_EQ(after.mMouseSensitivity, 0.25f);
}

}  // namespace
