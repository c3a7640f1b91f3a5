// A tournament left part way and taken up again at the next launch of the
// game: two races won, then the player goes (from the hub, saying so, then
// out through the main menu; or by closing the window in the middle of the
// third race). The game is started again on the same player folder; the
// tournament entry offers to continue, and the hub comes back with the run
// as it stood at its last hub: the race, the score, the time pool, the
// broken balls, the difficulty and the mirror. The third race is then run
// from that time pool.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/screens/ContinueTourneyDialog.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/SaveTourneyDialog.h"
#include "game/screens/TourneyMenu.h"
#include "platform/WindowScript.h"
#include "tests/game/play/PlayHarness.h"

namespace gametest {
namespace {

enum class Leaving { FromTheMainMenu, WindowClosedInARace };

struct LeftRun {
    const char* name;
    const char* difficultyEntry;
    int32_t difficulty;
    bool mirrored;
    Leaving leaving;
};

void PrintTo(const LeftRun& run, std::ostream* out) { *out << run.name; }

// What the hub holds of the run, to be found whole after the relaunch.
struct RunAtTheHub {
    int32_t raceNumber = 0;
    float score = 0.0f;
    int32_t timePool = 0;
    int32_t falls = 0;
    int32_t timeAfter[3] = {};
    int32_t scoreAfter[3] = {};
};

class QuitAndContinueTest : public PlayFixture, public ::testing::WithParamInterface<LeftRun> {
protected:
    void BeforeTheGameStarts() override { UnlockTheMirrorTournament(); }

    // From the hub through the next race to its goal and the tally, then
    // back to the hub of the race after it.
    void WinTheNextRace() {
        Choose(Find<TourneyMenu>(), "PLAY");
        Board* board = WaitForTheStart();
        ASSERT_NE(board, nullptr);
        DrawFrames(false);
        const bool won = RollToGoal();
        DrawFrames(true);
        ASSERT_TRUE(won) << "race " << mGame->mRun->mRaceNumber << ": " << mRoute.Where();
        ASSERT_TRUE(OnPastThePanels([this] { return Find<TourneyMenu>() && !LiveBoard(); }));
    }

    RunAtTheHub Snapshot() const {
        RunAtTheHub at;
        const Tournament* run = mGame->mRun;
        const PlayerRecord* player = mGame->Record(0);
        at.raceNumber = run->mRaceNumber;
        at.score = player->mScore;
        at.timePool = player->mTime;
        at.falls = player->mFalls;
        for (int race = 1; race <= 2; ++race) {
            at.timeAfter[race] = run->mTimeAfter[race];
            at.scoreAfter[race] = run->mScoreAfter[race];
        }
        return at;
    }

    static int Count(const std::vector<std::string>& texts, const std::string& text) {
        return int(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_P(QuitAndContinueTest, ARunLeftAfterTwoRacesIsContinuedWholeAtTheNextLaunch) {
    const LeftRun left = GetParam();
    ToMainMenu();
    Choose(Main(), "PLAY");
    Choose(Find<GameMenu>(), left.mirrored ? "1PMT" : "1PT");
    Choose(Find<DifficultyMenu>(), left.difficultyEntry);
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 10000));
    WinTheNextRace();
    WinTheNextRace();
    ASSERT_EQ(mGame->mRun->mRaceNumber, 2);
    const RunAtTheHub atTheHub = Snapshot();
    EXPECT_GT(atTheHub.score, 0.0f);
    EXPECT_GT(atTheHub.timePool, 0);

    if (left.leaving == Leaving::FromTheMainMenu) {
        // The hub says the run is saved; then out of the game.
        Choose(Find<TourneyMenu>(), "BACK");
        ASSERT_TRUE(RunUntil([this] { return Find<SaveTourneyDialog>() != nullptr; }, 5000));
        TapKey(kScanEnter);
        ASSERT_TRUE(RunUntil([this] { return Main() != nullptr && !Find<TourneyMenu>(); }, 5000));
        LeaveTheGame();
    } else {
        // Half way into the third race, the window is closed.
        Choose(Find<TourneyMenu>(), "PLAY");
        ASSERT_NE(WaitForTheStart(), nullptr);
        DrawFrames(false);
        RollToGoal(4000);
        ASSERT_FALSE(mGame->Record(0)->mFinished);
        platform::windowscript::RequestClose();
        EXPECT_TRUE(RunUntilTheGameEnds(1000)) << "the game did not end when its window was closed";
    }

    Relaunch();
    ToMainMenu();
    Choose(Main(), "PLAY");
    Choose(Find<GameMenu>(), "1PT");
    ASSERT_TRUE(RunUntil([this] { return Find<ContinueTourneyDialog>() != nullptr; }, 5000))
        << "the saved tournament was not offered";
    TapKey(kScanEnter);
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 5000));

    // The run as it stood.
    const Tournament* run = mGame->mRun;
    ASSERT_NE(run, nullptr);
    const RunAtTheHub continued = Snapshot();
    EXPECT_EQ(continued.raceNumber, 2);
    EXPECT_FLOAT_EQ(continued.score, atTheHub.score);
    EXPECT_EQ(continued.timePool, atTheHub.timePool);
    EXPECT_EQ(continued.falls, atTheHub.falls);
    for (int race = 1; race <= 2; ++race) {
        EXPECT_EQ(continued.timeAfter[race], atTheHub.timeAfter[race]) << "race " << race;
        EXPECT_EQ(continued.scoreAfter[race], atTheHub.scoreAfter[race]) << "race " << race;
    }
    EXPECT_EQ(mGame->mDifficulty, left.difficulty);
    EXPECT_EQ(mGame->mMirror, left.mirrored);
    EXPECT_FALSE(run->mDisqualified);

    // And the hub shows it: the next race; the Warm-Up done and the time
    // left after the second race; the score and the time pool.
    const std::vector<std::string> texts = TextsOfNextFrames();
    EXPECT_TRUE(Shows(texts, "INTERMEDIATERACE"));
    EXPECT_EQ(Count(texts, "DONE!"), 2);  // with its shadow
    EXPECT_TRUE(ShowsTime(texts, atTheHub.timeAfter[2]));
    char score[16];
    std::snprintf(score, sizeof score, "%.6d", int(atTheHub.score));
    EXPECT_TRUE(Shows(texts, score)) << score;
    EXPECT_TRUE(ShowsTimeAfter(texts, "TIMEPOOL:", atTheHub.timePool));

    // The third race starts from that time pool, its allowance still to come.
    Choose(Find<TourneyMenu>(), "PLAY");
    Board* third = WaitForTheStart();
    ASSERT_NE(third, nullptr);
    PlayerRecord* player = mGame->Record(0);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 3);
    EXPECT_GE(player->mTime + player->mPendingTime, atTheHub.timePool);
    DrawFrames(false);
    EXPECT_TRUE(RollToGoal()) << mRoute.Where();
    DrawFrames(true);
    ASSERT_TRUE(OnPastThePanels([this] { return Find<TourneyMenu>() && !LiveBoard(); }));
    EXPECT_EQ(mGame->mRun->mRaceNumber, 3);
    EXPECT_GT(player->mScore, atTheHub.score);
}

INSTANTIATE_TEST_SUITE_P(
    TwoWaysOut, QuitAndContinueTest,
    ::testing::Values(LeftRun{"FrenziedLeftFromTheHub", "HARD", GameApp::kFrenzied, false, Leaving::FromTheMainMenu},
                      LeftRun{"PipsqueakMirrorClosedInARace", "EASY", GameApp::kPipsqueak, true,
                              Leaving::WindowClosedInARace}),
    [](const ::testing::TestParamInfo<LeftRun>& info) { return info.param.name; });

}  // namespace
}  // namespace gametest
