// The run of a game: the race clock it hands out, its titles, what happens
// when a course cannot be built, and its save file "DATA\TOURNAMENT.SAV".
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/TourneyMenu.h"
#include "../GameHarness.h"

namespace {

using gametest::PlatformFixture;

class TournamentTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        mGame = std::make_unique<GameApp>();
    }
    void TearDown() override {
        mGame.reset();
        PlatformFixture::TearDown();
    }

    PlayerRecord& Player(int i) { return *mGame->Record(i); }

    // A run part-way through a tournament, every saved field set.
    std::unique_ptr<Tournament> RunAtRace7() {
        auto run = std::make_unique<Tournament>(mGame.get(), false);
        run->mRaceNumber = 7;
        run->mBonus = 3500.0f;
        for (int n = 1; n <= 15; ++n) {
            run->mTimeAfter[n] = 1000 + n;
            run->mScoreAfter[n] = -n * 100;
        }
        run->mHubScroll = 4;
        run->mDisqualified = true;
        run->mLost = false;
        run->mWon = true;
        mGame->mMirror = true;
        mGame->mDifficulty = GameApp::kFrenzied;
        Player(0).mTime = 4321;
        Player(0).mScore = 2500.75f;
        Player(0).mFalls = 9;
        return run;
    }

    std::vector<uint8_t> ReadUserFile(const char* name) {
        platform::PathResolver::Instance().InvalidateCache();
        std::vector<uint8_t> bytes;
        const std::string path = UserFile(name);
        if (!path.empty()) platform::ReadWholeFile(path, bytes);
        return bytes;
    }

    void WriteUserFile(const char* name, const std::vector<uint8_t>& bytes) {
        const std::string path = platform::PathResolver::Instance().ResolveWrite(name);
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(platform::WriteFileAtomic(path, bytes.data(), bytes.size()));
        platform::PathResolver::Instance().InvalidateCache();
    }

    bool ScreenListed(const char* debugName) const {
        for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i) {
            Gadget* gadget = mGame->mGadgetManager->Get(i);
            if (!gadget->mKill && std::string(gadget->mDebugName) == debugName) return true;
        }
        return false;
    }

    std::unique_ptr<GameApp> mGame;
};

void PutInt(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// ---------------------------------------------------------------------------
// The save file

TEST_F(TournamentTest, SaveWritesEachFieldAtItsOffset) {
    auto run = RunAtRace7();
    ASSERT_TRUE(run->Save(Tournament::kSaveFile));
    const std::vector<uint8_t> bytes = ReadUserFile(Tournament::kSaveFile);

    // Written out by hand, field by field; the difficulty sits unaligned.
    std::vector<uint8_t> expected(151, 0);
    PutInt(expected, 0, 7);
    PutInt(expected, 4, 0x455AC000u);  // 3500.0f
    for (uint32_t n = 1; n <= 15; ++n) {
        PutInt(expected, 8 + (n - 1) * 4, 1000 + n);
        PutInt(expected, 68 + (n - 1) * 4, uint32_t(-int32_t(n) * 100));
    }
    PutInt(expected, 128, 4);
    expected[132] = 1;  // disqualified
    expected[133] = 0;  // lost
    expected[134] = 1;  // mirrored
    PutInt(expected, 135, 2);
    PutInt(expected, 139, 4321);
    PutInt(expected, 143, 0x451C4C00u);  // 2500.75f
    PutInt(expected, 147, 9);
    EXPECT_EQ(bytes, expected);
}

TEST_F(TournamentTest, OffsetTableMatchesTheFile) {
    using L = Tournament::SaveLayout;
    const std::vector<std::pair<size_t, size_t>> offsets = {
        {L::kRaceNumber, 0},   {L::kBonus, 4},   {L::kTimeAfter, 8},    {L::kScoreAfter, 68},
        {L::kHubScroll, 128},  {L::kDisqualified, 132}, {L::kLost, 133}, {L::kMirror, 134},
        {L::kDifficulty, 135}, {L::kPlayerTime, 139},   {L::kPlayerScore, 143}, {L::kPlayerFalls, 147},
    };
    for (const auto& [field, at] : offsets) EXPECT_EQ(field, at);
    EXPECT_EQ(Tournament::kSaveSize, L::kPlayerFalls + 4);
}

TEST_F(TournamentTest, ALoadedSaveIsTheRunThatWasSaved) {
    auto saved = RunAtRace7();
    ASSERT_TRUE(saved->Save(Tournament::kSaveFile));
    saved.reset();
    mGame->mMirror = false;
    mGame->mDifficulty = GameApp::kNormal;
    Player(0).mTime = 0;
    Player(0).mScore = 0.0f;
    Player(0).mFalls = 0;

    Tournament run(mGame.get(), false);
    ASSERT_TRUE(run.Load(Tournament::kSaveFile));
    EXPECT_EQ(run.mRaceNumber, 7);
    EXPECT_FLOAT_EQ(run.mBonus, 3500.0f);
    for (int n = 1; n <= 15; ++n) {
        EXPECT_EQ(run.mTimeAfter[n], 1000 + n);
        EXPECT_EQ(run.mScoreAfter[n], -n * 100);
    }
    EXPECT_EQ(run.mHubScroll, 4);
    EXPECT_TRUE(run.mDisqualified);
    EXPECT_FALSE(run.mLost);
    EXPECT_FALSE(run.mWon);  // never stored
    EXPECT_TRUE(mGame->mMirror);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kFrenzied);
    EXPECT_EQ(Player(0).mTime, 4321);
    EXPECT_FLOAT_EQ(Player(0).mScore, 2500.75f);
    EXPECT_EQ(Player(0).mFalls, 9);
}

struct Damage {
    const char* what;
    size_t size;     // the file's length
    size_t at;       // a byte changed, or SIZE_MAX for none
    uint32_t value;  // written there: one byte, or four for the race and difficulty
    bool word;
};

class RefusedSaveTest : public TournamentTest, public ::testing::WithParamInterface<Damage> {};

// Nothing of a refused file is taken: the run, the game and player 1 stay
// as they were, and the caller treats it as no save.
TEST_P(RefusedSaveTest, IsRefusedWholeAndChangesNothing) {
    const Damage& damage = GetParam();
    std::vector<uint8_t> bytes = RunAtRace7()->SaveBytes();
    bytes.resize(damage.size, 0);
    if (damage.at != SIZE_MAX) {
        if (damage.word)
            PutInt(bytes, damage.at, damage.value);
        else
            bytes[damage.at] = uint8_t(damage.value);
    }
    WriteUserFile(Tournament::kSaveFile, bytes);

    Tournament run(mGame.get(), false);
    mGame->mMirror = false;
    mGame->mDifficulty = GameApp::kNormal;
    Player(0).mTime = 11;
    Player(0).mScore = 22.0f;
    Player(0).mFalls = 33;
    EXPECT_FALSE(run.Load(Tournament::kSaveFile)) << damage.what;
    EXPECT_EQ(run.mRaceNumber, 0);
    EXPECT_EQ(run.mTimeAfter[1], 0);
    EXPECT_FALSE(run.mDisqualified);
    EXPECT_FALSE(mGame->mMirror);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kNormal);
    EXPECT_EQ(Player(0).mTime, 11);
    EXPECT_EQ(Player(0).mFalls, 33);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, RefusedSaveTest,
    ::testing::Values(Damage{"empty", 0, SIZE_MAX, 0, false}, Damage{"short", 150, SIZE_MAX, 0, false},
                      Damage{"one byte long", 152, SIZE_MAX, 0, false},
                      Damage{"race 15", 151, 0, 15, true}, Damage{"race -1", 151, 0, 0xFFFFFFFFu, true},
                      Damage{"difficulty 3", 151, 135, 3, true},
                      Damage{"difficulty -1", 151, 135, 0xFFFFFFFFu, true},
                      Damage{"disqualified 2", 151, 132, 2, false}, Damage{"lost 2", 151, 133, 2, false},
                      Damage{"mirror 255", 151, 134, 255, false}));

TEST_F(TournamentTest, NoSaveFileLoadsNothing) {
    Tournament run(mGame.get(), false);
    EXPECT_FALSE(run.Load(Tournament::kSaveFile));
    EXPECT_EQ(run.mRaceNumber, 0);
}

TEST_F(TournamentTest, SaveCutOffBeforeItsRenameKeepsTheOldFile) {
    auto run = RunAtRace7();
    ASSERT_TRUE(run->Save(Tournament::kSaveFile));
    const std::vector<uint8_t> before = ReadUserFile(Tournament::kSaveFile);
    run->mRaceNumber = 8;
    platform::SetAtomicWriteInterruptedForTests(true);
    EXPECT_FALSE(run->Save(Tournament::kSaveFile));
    platform::SetAtomicWriteInterruptedForTests(false);
    EXPECT_EQ(ReadUserFile(Tournament::kSaveFile), before);
}

// ---------------------------------------------------------------------------
// The race clock

struct ClockRow {
    int32_t difficulty;
    int32_t race;
    int32_t time;     // the record's time once the race is built
    int32_t pending;  // the time waiting for the race-time popup
    int32_t parRise;  // how much the par and top times grew
};

class RaceClockTest : public TournamentTest, public ::testing::WithParamInterface<std::vector<ClockRow>> {};

// Races 1 to 4 of one tournament, each with a time allowance of 60 s and
// the player finishing with 12.34 s left.
TEST_P(RaceClockTest, AllowanceAndBonusFollowTheDifficulty) {
    const std::vector<ClockRow>& rows = GetParam();
    mGame->mDifficulty = rows.front().difficulty;
    Tournament run(mGame.get(), false);
    for (const ClockRow& row : rows) {
        for (int i = 0; i < 4; ++i) Player(i).mTime = 1234;
        run.mRaceNumber = row.race;
        int32_t par = 4509;
        int32_t weasel = 3009;
        run.StartRaceClock(6000, par, weasel, "SOME RACE");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Player(i).mTime, row.time) << "race " << row.race << " player " << i;
            EXPECT_EQ(Player(i).mPendingTime, row.pending) << "race " << row.race;
            EXPECT_EQ(Player(i).mRaceIndex, row.race - 1);
            EXPECT_EQ(Player(i).mRaceLabel, "SOME RACE");
        }
        EXPECT_EQ(par, 4509 + row.parRise) << "race " << row.race;
        EXPECT_EQ(weasel, 3009 + row.parRise) << "race " << row.race;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Difficulties, RaceClockTest,
    ::testing::Values(
        // Pipsqueak: five more seconds a race, and the bonus restarts at race 2.
        std::vector<ClockRow>{{0, 1, 7000, 0, 1000}, {0, 2, 7000, 0, 1000}, {0, 3, 1234, 7000, 2000},
                              {0, 4, 1234, 7000, 3000}},
        std::vector<ClockRow>{{1, 1, 6500, 0, 500}, {1, 2, 6500, 0, 500}, {1, 3, 1234, 6500, 1000},
                              {1, 4, 1234, 6500, 1500}},
        // Frenzied: the course's own times.
        std::vector<ClockRow>{{2, 1, 6000, 0, 0}, {2, 2, 6000, 0, 0}, {2, 3, 1234, 6000, 0},
                              {2, 4, 1234, 6000, 0}}));

TEST_F(TournamentTest, ATimeTrialKeepsTheCourseTimesAndStartsTheClockAtZero) {
    mGame->mDifficulty = GameApp::kPipsqueak;
    Tournament run(mGame.get(), false);
    run.mTimeTrial = true;
    for (int race : {1, 3}) {
        for (int i = 0; i < 4; ++i) {
            Player(i).mTime = 1234;
            Player(i).mPendingTime = 55;
        }
        run.mRaceNumber = race;
        int32_t par = 4509;
        int32_t weasel = 3009;
        run.StartRaceClock(6000, par, weasel, "UP RACE");
        EXPECT_EQ(par, 4509);
        EXPECT_EQ(weasel, 3009);
        EXPECT_FLOAT_EQ(run.mBonus, 0.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Player(i).mTime, 0);
            EXPECT_EQ(Player(i).mPendingTime, 0);
        }
    }
}

// A save is taken whatever its bonus and score hold; the clock and the
// snapshots made from them stay whole numbers in range.
TEST_F(TournamentTest, AHugeBonusOrScoreFromASaveIsHeldToTheIntRange) {
    mGame->mDifficulty = GameApp::kFrenzied;
    Tournament run(mGame.get(), false);
    run.mRaceNumber = 5;
    run.mBonus = 1e30f;
    int32_t par = 4509;
    int32_t weasel = 3009;
    run.StartRaceClock(6000, par, weasel, "X");
    EXPECT_EQ(par, INT32_MAX);
    EXPECT_EQ(weasel, INT32_MAX);
    run.mBonus = -1e30f;
    run.StartRaceClock(6000, par, weasel, "X");
    EXPECT_EQ(par, INT32_MIN);

    Player(0).mScore = 3e38f;
    run.NextRace(true);
    EXPECT_EQ(run.mScoreAfter[5], INT32_MAX);
}

TEST_F(TournamentTest, NewRunClearsEveryRecordsRunFields) {
    for (int i = 0; i < 4; ++i) {
        Player(i).mTime = 5;
        Player(i).mPendingTime = 6;
        Player(i).mScore = 7.0f;
        Player(i).mRaceIndex = 8;
        Player(i).mRaceLabel = "OLD";
        Player(i).mFalls = 3;
    }
    Tournament run(mGame.get(), true);
    EXPECT_EQ(run.mRaceNumber, 0);
    EXPECT_EQ(run.mBoard, nullptr);
    EXPECT_TRUE(run.mTwoPlayer);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Player(i).mTime, 0);
        EXPECT_EQ(Player(i).mPendingTime, 0);
        EXPECT_EQ(Player(i).mScore, 0.0f);
        EXPECT_EQ(Player(i).mRaceIndex, 0);
        EXPECT_EQ(Player(i).mRaceLabel, "");
        EXPECT_EQ(Player(i).mFalls, 3);  // the first board clears them
    }
}

// ---------------------------------------------------------------------------
// Titles and the run's steps

TEST_F(TournamentTest, RaceTitlesNameTheNextRace) {
    EXPECT_STREQ(Tournament::RaceTitleOf(0), "WARM-UP RACE");
    EXPECT_STREQ(Tournament::RaceTitleOf(14), "IMPOSSIBLE RACE");
    EXPECT_STREQ(Tournament::RaceTitleOf(15), "YOU FOUND A BUG RACE");
    // A number outside the table never reads past it.
    EXPECT_STREQ(Tournament::RaceTitleOf(16), "YOU FOUND A BUG RACE");
    EXPECT_STREQ(Tournament::RaceTitleOf(-1), "YOU FOUND A BUG RACE");
    Tournament run(mGame.get(), false);
    run.mRaceNumber = 15;
    EXPECT_STREQ(run.RaceTitle(), "YOU FOUND A BUG RACE");
}

TEST_F(TournamentTest, TheHubKeepsPlayer1sTimeAndScoreForTheRaceJustRun) {
    Tournament run(mGame.get(), false);
    Player(0).mTime = 2222;
    Player(0).mScore = 333.9f;
    run.NextRace(true);  // before the first race: nothing to keep
    EXPECT_EQ(run.mTimeAfter[0], 0);
    EXPECT_EQ(run.mScoreAfter[0], 0);

    run.mRaceNumber = 4;
    run.NextRace(true);
    EXPECT_EQ(run.mTimeAfter[4], 2222);
    EXPECT_EQ(run.mScoreAfter[4], 333);
}

// A race that cannot be built is not begun: the tournament stays at the
// race before it and its hub comes back, from which the player can leave.
// Past the fifteenth race there is none, and nothing is stored past the
// snapshots.
TEST_F(TournamentTest, ARaceThatCannotBeBuiltLeavesTheRunAtItsHub) {
    Tournament run(mGame.get(), false);
    run.mRaceNumber = 15;
    Player(0).mTime = 77;
    run.NextRace(false);
    EXPECT_EQ(run.mBoard, nullptr);
    EXPECT_EQ(run.mUnbuiltRace, 16);
    EXPECT_EQ(run.mRaceNumber, 15);
    EXPECT_EQ(run.mTimeAfter[15], 0);
    EXPECT_TRUE(ScreenListed(TourneyMenu::kDebugName));
}

TEST_F(TournamentTest, RetryingALostRaceGoesBackOneRace) {
    Tournament run(mGame.get(), false);
    run.mRaceNumber = 3;
    run.RetryRace();
    EXPECT_TRUE(run.mLost);
    EXPECT_EQ(run.mRaceNumber, 2);
}

// An arena run opens its arena, never the hub, and keeps no snapshots.
TEST_F(TournamentTest, AnArenaRunGoesStraightToItsArena) {
    mGame->mRumble = true;
    Tournament run(mGame.get(), true);
    run.mTimeTrial = true;
    run.mRaceNumber = 16;  // no such arena: it is asked for, and none is built
    Player(0).mTime = 99;
    run.NextRace(true);
    EXPECT_EQ(run.mRaceNumber, 16);
    EXPECT_EQ(run.mUnbuiltRace, 16);
    EXPECT_FALSE(ScreenListed(TourneyMenu::kDebugName));
}

}  // namespace
