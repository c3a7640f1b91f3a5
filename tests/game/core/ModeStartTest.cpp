// Starting and ending the game modes: who takes part, the difficulty and
// mirror each mode plays with, the time-trial ghosts, controller presses,
// and mode switches asked for while gadgets run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/Gadget.h"
#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/core/GhostRecorder.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/Demo.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/TourneyMenu.h"
#include "../GameHarness.h"

namespace {

using gametest::PlatformFixture;

// Exercises GameApp's mode changes by setting its public fields, calling one of its start, end or
// load methods, and then reading what state is left. The results show in the player records, in
// mRun, in the two ghost pointers and in which screens are live. Fields such as the controller
// codes and mTwoPlayer have to be set before the call, because the start methods read them to seat
// the players. Each test has a GameApp of its own, so nothing carries over from one test to the
// next.
class ModeStartTest : public PlatformFixture {
protected:
    // The platform comes up first, because the GameApp is built on top of it.
    void SetUp() override {
        PlatformFixture::SetUp();
        mGame = std::make_unique<GameApp>();
    }
    // The game goes before the platform. Left to the member's destructor, it would outlive
    // PlatformFixture::TearDown.
    void TearDown() override {
        mGame.reset();
        PlatformFixture::TearDown();
    }

    // Turns mInactive round, so that an expected list reads as "plays" from player 1 at index 0 to
    // player 4 at index 3.
    std::vector<bool> Playing() const {
        std::vector<bool> playing;
        for (int i = 0; i < 4; ++i) playing.push_back(!mGame->Record(i)->mInactive);
        return playing;
    }

    template <class T>
    T* Find() const {
        return gametest::FindLive<T>(*mGame);
    }

    // The caller stores the raw pointer in mCurrentGhost or mBestGhost and never deletes it; from
    // then on it is the game's to free.
    static GhostRecorder* Ghost(int32_t time, const char* race) {
        auto* ghost = new GhostRecorder();
        ghost->mTime = time;
        ghost->SetRaceName(race);
        return ghost;
    }

    std::unique_ptr<GameApp> mGame;
};

TEST_F(ModeStartTest, RecordsBelongToTheirPlayersAndNoOneElse) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(mGame->Record(i), nullptr);
        EXPECT_EQ(mGame->Record(i)->mIndex, i);
        EXPECT_TRUE(mGame->Record(i)->mInactive);
    }
    // Enemy balls have owner -1.
    EXPECT_EQ(mGame->Record(-1), nullptr);
    // One past the last player: valid indices run from 0 to 3.
    EXPECT_EQ(mGame->Record(4), nullptr);
}

struct ArenaPlayers {
    std::vector<int32_t> codes;
    std::vector<bool> playing;
};

class ArenaPlayersTest : public ModeStartTest, public ::testing::WithParamInterface<ArenaPlayers> {};

// Everybody whose controller is not off fights; player 1 always does.
TEST_P(ArenaPlayersTest, TakePartByTheirControllerCodes) {
    // StartRumble decides who fights from these codes, so they are filled in first.
    for (int i = 0; i < 4; ++i) mGame->mControllerCode[i] = GetParam().codes[size_t(i)];
    mGame->StartRumble(3);
    EXPECT_EQ(Playing(), GetParam().playing);
    EXPECT_TRUE(mGame->mRumble);
    // Both flags are expected in every row, even where player 1 fights alone.
    EXPECT_TRUE(mGame->mTwoPlayer);
}

// Only 100 keeps a player out; 99 and the low numbers let one in. {1, 100, 99, 100} therefore
// seats players 1 and 3, and four times 100 still leaves player 1.
INSTANTIATE_TEST_SUITE_P(Codes, ArenaPlayersTest,
                         ::testing::Values(ArenaPlayers{{1, 100, 99, 100}, {true, false, true, false}},
                                           ArenaPlayers{{0, 1, 2, 3}, {true, true, true, true}},
                                           ArenaPlayers{{100, 100, 100, 100}, {true, false, false, false}},
                                           ArenaPlayers{{1, 0, 100, 99}, {true, true, false, true}}));

TEST_F(ModeStartTest, RacesSeatPlayerTwoOnlyInAPartyRace) {
    struct Row {
        bool twoPlayer;
        std::vector<bool> playing;
    };
    for (const Row& row : {Row{false, {true, false, false, false}}, Row{true, {true, true, false, false}}}) {
        mGame->mTwoPlayer = row.twoPlayer;
        // Code 0 would seat a player in an arena. With all four at 0, seating just one or two
        // shows that races go by mTwoPlayer instead.
        for (int i = 0; i < 4; ++i) mGame->mControllerCode[i] = 0;
        mGame->StartTimeTrial(2);
        EXPECT_EQ(Playing(), row.playing) << "time trial, two players " << row.twoPlayer;
        // Starts straight over the time trial without ending it, and must arrive at the same
        // seats.
        mGame->StartTournament();
        EXPECT_EQ(Playing(), row.playing) << "tournament, two players " << row.twoPlayer;
        EXPECT_FALSE(mGame->mRumble);
    }
}

TEST_F(ModeStartTest, ATimeTrialIsAlwaysAtNormal) {
    mGame->mDifficulty = GameApp::kFrenzied;
    mGame->StartTimeTrial(0);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kNormal);
}

TEST_F(ModeStartTest, ATournamentStartsAfreshWithoutGhosts) {
    mGame->mCurrentGhost = Ghost(500, "UP RACE");
    mGame->mBestGhost = Ghost(400, "UP RACE");
    // A score, two ghosts and a difficulty are planted beforehand: the first three must be gone
    // after the start, while the difficulty must survive, unlike in a time trial.
    mGame->Record(0)->mScore = 900.0f;
    mGame->mDifficulty = GameApp::kPipsqueak;
    mGame->StartTournament();
    ASSERT_NE(mGame->mRun, nullptr);
    EXPECT_FALSE(mGame->mRun->mTimeTrial);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kPipsqueak);
    EXPECT_EQ(mGame->Record(0)->mScore, 0.0f);
    EXPECT_EQ(mGame->mCurrentGhost, nullptr);
    EXPECT_EQ(mGame->mBestGhost, nullptr);
    // The hub of the first race opens.
    EXPECT_EQ(mGame->mRun->mRaceNumber, 0);
    EXPECT_NE(Find<TourneyMenu>(), nullptr);
}

struct GhostCase {
    const char* what;
    int32_t currentTime;  // -1: no current ghost
    int32_t bestTime;     // -1: no best ghost
    const char* bestRace;
    int raceIndex;      // the next time trial's race
    int32_t expectBest; // the best ghost's time afterwards, -1 for none
};

class GhostPromotionTest : public ModeStartTest, public ::testing::WithParamInterface<GhostCase> {};

// StartTimeTrial settles the last recording before it begins a new one: the current ghost replaces
// the best if it is faster, and a best ghost stays only if it belongs to the race about to start.
TEST_P(GhostPromotionTest, TheFasterGhostOfTheSameRaceRacesNext) {
    const GhostCase& c = GetParam();
    const char* race = Tournament::RaceTitleOf(3);
    // A negative time creates no ghost, so the pointer stays as the new GameApp left it.
    if (c.currentTime >= 0) mGame->mCurrentGhost = Ghost(c.currentTime, race);
    if (c.bestTime >= 0) mGame->mBestGhost = Ghost(c.bestTime, c.bestRace);
    mGame->StartTimeTrial(c.raceIndex);
    if (c.expectBest < 0) {
        EXPECT_EQ(mGame->mBestGhost, nullptr) << c.what;
    } else {
        ASSERT_NE(mGame->mBestGhost, nullptr) << c.what;
        EXPECT_EQ(mGame->mBestGhost->mTime, c.expectBest) << c.what;
    }
    // A fresh recording always starts, named after its race.
    ASSERT_NE(mGame->mCurrentGhost, nullptr);
    EXPECT_EQ(mGame->mCurrentGhost->mTime, GhostRecorder::kNoTime);
    EXPECT_EQ(mGame->mCurrentGhost->FrameCount(), 0);
    EXPECT_STREQ(mGame->mCurrentGhost->RaceName(), Tournament::RaceTitleOf(c.raceIndex));
}

// With 300 against 400 the new ghost takes over; with 500 against 400 the old one stays. An
// unfinished recording is never promoted. In the last row both ghosts belong to race 3 while race
// 4 starts, so neither is kept.
INSTANTIATE_TEST_SUITE_P(
    Ghosts, GhostPromotionTest,
    ::testing::Values(GhostCase{"better", 300, 400, "DIZZY RACE", 3, 300},
                      GhostCase{"equal", 400, 400, "DIZZY RACE", 3, 400},
                      GhostCase{"worse", 500, 400, "DIZZY RACE", 3, 400},
                      GhostCase{"only a finished one", 500, -1, "", 3, 500},
                      GhostCase{"only an unfinished one", GhostRecorder::kNoTime, -1, "", 3, -1},
                      GhostCase{"none", -1, -1, "", 3, -1},
                      GhostCase{"another race", 300, 400, "DIZZY RACE", 4, -1}));

TEST_F(ModeStartTest, AGhostThatIsNotBetterIsDroppedNotLeaked) {
    mGame->mCurrentGhost = Ghost(500, "DIZZY RACE");
    mGame->mBestGhost = Ghost(400, "DIZZY RACE");
    // Comparing the pointer and not just the time shows that the very same ghost object stays in
    // place.
    GhostRecorder* best = mGame->mBestGhost;
    mGame->StartTimeTrial(3);
    EXPECT_EQ(mGame->mBestGhost, best);
}

// ---------------------------------------------------------------------------
// Mode switches while gadgets run

// Ends the game from inside its update, as a board's time-trial end does,
// and looks at the run afterwards.
class EndingGadget : public Gadget {
public:
    explicit EndingGadget(GameApp* game) : Gadget(game), mGame(game) {}
    void Update() override {
        // Later passes would otherwise ask for the same switches again.
        if (mDone) return;
        mDone = true;
        mGame->EndGame(true);
        mGame->ShowTitle(false);
        mGame->ShowMainMenu();
        // Read straight after EndGame, to catch a run that is ended too early.
        mRunDuringUpdate = mGame->mRun;
        mTitleDuringUpdate = mGame->mTitleBackdrop;
        // Queued behind the three switches, so it notes "no run" only if EndGame was carried out
        // before it.
        mGame->RunAfterGadgetPass([this] { mOrder.push_back(mGame->mRun ? "run" : "no run"); });
    }
    GameApp* mGame;
    bool mDone = false;
    Tournament* mRunDuringUpdate = nullptr;
    Gadget* mTitleDuringUpdate = nullptr;
    std::vector<std::string> mOrder;
};

TEST_F(ModeStartTest, ASwitchAskedForDuringAnUpdateWaitsForTheEndOfThePass) {
    // The run is set directly instead of through StartTournament, so no hub screen is opened for
    // it.
    mGame->mRun = new Tournament(mGame.get(), false);
    Tournament* run = mGame->mRun;
    auto* gadget = new EndingGadget(mGame.get());
    // Being in the manager puts the gadget's Update inside a pass. The test reads the gadget
    // afterwards, so the switches must leave it alive.
    mGame->mGadgetManager->Add(gadget);
    mGame->Update();
    // During its update the run was still there, and nothing new showed.
    EXPECT_EQ(gadget->mRunDuringUpdate, run);
    EXPECT_EQ(gadget->mTitleDuringUpdate, nullptr);
    // Afterwards, in the order asked: the run ended, then title and menu.
    EXPECT_EQ(mGame->mRun, nullptr);
    EXPECT_NE(mGame->mTitleBackdrop, nullptr);
    EXPECT_NE(Find<MainMenu>(), nullptr);
    EXPECT_EQ(mGame->mMenu, Find<MainMenu>());
    // A single entry also shows that the callback ran just once.
    EXPECT_EQ(gadget->mOrder, std::vector<std::string>{"no run"});
    // The queue must be empty and the pass flag down, or later switches would go on waiting.
    EXPECT_EQ(mGame->PendingSwitches(), 0u);
    EXPECT_FALSE(mGame->InGadgetPass());
}

TEST_F(ModeStartTest, ASwitchAskedForOutsideAnyPassHappensAtOnce) {
    mGame->StartTournament();
    ASSERT_NE(mGame->mRun, nullptr);
    // The same call that EndingGadget makes, but with no pass running, so mRun is already null on
    // the next line.
    mGame->EndGame(true);
    EXPECT_EQ(mGame->mRun, nullptr);
}

// A course that cannot be built ends a time trial or an arena fight and
// brings the menus back: never a screen with no way on.
TEST_F(ModeStartTest, AModeWhoseCourseCannotBeBuiltReturnsToTheMenus) {
    // Both rounds use one GameApp, so the arena fight is started from the menus that the failed
    // time trial brought back.
    for (int mode = 0; mode < 2; ++mode) {
        if (mode == 0)
            mGame->StartTimeTrial(15);
        else
            mGame->StartRumble(16);
        EXPECT_EQ(mGame->mRun, nullptr) << mode;
        EXPECT_NE(mGame->mTitleBackdrop, nullptr) << mode;
        EXPECT_NE(Find<MainMenu>(), nullptr) << mode;
    }
}

// ---------------------------------------------------------------------------
// Continuing a saved tournament

TEST_F(ModeStartTest, ADamagedSaveLeadsToTheDifficultyMenu) {
    const std::string path = platform::PathResolver::Instance().ResolveWrite(Tournament::kSaveFile);
    // The file exists but holds only zeros, so this covers rejected content and not a missing
    // save.
    const std::vector<uint8_t> bytes(150, 0);
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes.data(), bytes.size()));
    // Drops remembered lookups, so that loading finds the file just written.
    platform::PathResolver::Instance().InvalidateCache();
    // Copying the zero bytes would switch the mirror off, which makes a partly applied load
    // visible.
    mGame->mMirror = true;
    mGame->mDifficulty = GameApp::kFrenzied;
    mGame->LoadTournament();
    EXPECT_EQ(mGame->mRun, nullptr);
    EXPECT_NE(Find<DifficultyMenu>(), nullptr);
    // Nothing of the file was taken: the mirror stays as chosen.
    EXPECT_TRUE(mGame->mMirror);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kFrenzied);
}

TEST_F(ModeStartTest, ASavedTournamentContinuesAtItsRaceWithItsTimeAndScore) {
    // This run only writes the file. LoadTournament has to build another one in mRun.
    Tournament saved(mGame.get(), false);
    saved.mRaceNumber = 3;
    saved.mTimeAfter[3] = 2100;
    saved.mScoreAfter[3] = 4400;
    // Save also stores the difficulty and player 1's record, which it takes from the game, so they
    // are set before it is called.
    mGame->mDifficulty = GameApp::kPipsqueak;
    mGame->mMirror = false;
    mGame->Record(0)->mTime = 2100;
    // The half point tells the record's own score from the whole number in mScoreAfter, so one
    // cannot be rebuilt from the other.
    mGame->Record(0)->mScore = 4400.5f;
    mGame->Record(0)->mFalls = 2;
    ASSERT_TRUE(saved.Save(Tournament::kSaveFile));
    // Changed after saving, so that the load has to bring back Pipsqueak and 4400.5 itself.
    mGame->mDifficulty = GameApp::kFrenzied;
    mGame->Record(0)->mScore = 0.0f;
    // The party setting must not leak in: the continued run is for one player and seats only
    // player 1.
    mGame->mTwoPlayer = true;

    mGame->LoadTournament();
    ASSERT_NE(mGame->mRun, nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 3);
    EXPECT_EQ(mGame->mRun->mTimeAfter[3], 2100);
    EXPECT_EQ(mGame->mRun->mScoreAfter[3], 4400);
    EXPECT_FALSE(mGame->mRun->mTwoPlayer);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kPipsqueak);
    EXPECT_EQ(mGame->Record(0)->mTime, 2100);
    EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, 4400.5f);
    EXPECT_EQ(mGame->Record(0)->mFalls, 2);
    EXPECT_EQ(Playing(), (std::vector<bool>{true, false, false, false}));
    EXPECT_NE(Find<TourneyMenu>(), nullptr);
}

}  // namespace
