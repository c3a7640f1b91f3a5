// A tournament as a player plays it: from the title through the menus,
// every race whose course is built steered to its goal, the tally, the hub
// between races with its save, quitting at the hub and continuing the saved
// run from the main menu; and a run whose clock runs out, ending on the
// time-up panel and the high-score screens.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/ContinueTourneyDialog.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/GameMenu.h"
#include "game/screens/HighScoreEntry.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/RollbackDialog.h"
#include "game/screens/SaveTourneyDialog.h"
#include "game/screens/ScoreTallyOverlay.h"
#include "game/screens/TimeUpOverlay.h"
#include "game/screens/TourneyMenu.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

constexpr int kScanEnter = 28;
constexpr int kKeyYes = 89;

class TourneyPlayTest : public CourseDriver {
protected:
    // Presses on through the tally until the hub is back.
    bool TallyToHub() {
        return PastThePanels([this] { return Find<TourneyMenu>() && !LiveBoard(); }, 90000, 200);
    }

    Tournament::SavedRun SavedFile() const {
        Tournament::SavedRun saved;
        const std::string path = UserFile(Tournament::kSaveFile);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(Tournament::DecodeSave(bytes.data(), bytes.size(), saved)) << path;
        return saved;
    }

    void StartPipsqueakTournament() {
        ToMainMenu();
        Choose(Main(), "PLAY");
        Choose(Find<GameMenu>(), "1PT");
        Choose(Find<DifficultyMenu>(), "EASY");
        ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 10000));
    }
};

TEST_F(TourneyPlayTest, APipsqueakTournamentIsPlayedRaceByRaceSavedAtTheHubAndContinuedLater) {
    StartPipsqueakTournament();
    Tournament* run = mGame->mRun;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->mRaceNumber, 0);
    EXPECT_EQ(SavedFile().raceNumber, 0);
    PlayerRecord* player = mGame->Record(0);
    // The frames are drawn but nobody reads them.
    RecordDraws(false);

    // The first five races show the tally, the hub and its save race by
    // race; the whole tournament, to the winner, has a test of its own.
    constexpr int kRacesPlayed = 5;
    for (int race = 1; race <= kRacesPlayed; ++race) {
        TourneyMenu* hub = Find<TourneyMenu>();
        ASSERT_NE(hub, nullptr);
        Choose(hub, "PLAY");
        ASSERT_TRUE(RunUntil([&] { return LiveBoard() != nullptr; }, 10000)) << "race " << race << " was not built";
        EXPECT_EQ(run->mRaceNumber, race);
        Board* board = LiveBoard();
        ASSERT_TRUE(RunUntil([board] { return board->mStarted; }, 20000));
        ASSERT_TRUE(RollToGoal(180000)) << "race " << race << ": " << mRoute.Where();
        const int32_t timeAtGoal = player->mTime;
        const float scoreBefore = player->mScore;
        ASSERT_TRUE(RunUntil([this] { return LiveBoard() && LiveBoard()->mOverlays.Count() > 0; }, 10000));
        ScoreTallyOverlay* tally = dynamic_cast<ScoreTallyOverlay*>(LiveBoard()->mOverlays.Get(0));
        ASSERT_NE(tally, nullptr);
        ASSERT_TRUE(TallyToHub()) << "race " << race;
        // The tally added half the time left (whole tenths), and the par
        // bonus when the time left reached the par.
        EXPECT_GE(player->mScore - scoreBefore, float(int(timeAtGoal / 10 * 10 * 0.5f)));
        EXPECT_EQ(run->mTimeAfter[race], player->mTime);
        EXPECT_EQ(run->mScoreAfter[race], int32_t(player->mScore));
        // The hub saved the run as it stands.
        const Tournament::SavedRun saved = SavedFile();
        EXPECT_EQ(saved.raceNumber, race);
        EXPECT_EQ(saved.timeAfter[race], run->mTimeAfter[race]);
        EXPECT_EQ(saved.scoreAfter[race], run->mScoreAfter[race]);
        EXPECT_EQ(saved.difficulty, GameApp::kPipsqueak);
        EXPECT_FLOAT_EQ(saved.playerScore, player->mScore);
    }

    // Leaving at the hub: saved, said so, back to the main menu.
    const int32_t raceNumber = run->mRaceNumber;
    const float score = player->mScore;
    const int32_t pool = player->mTime;
    Choose(Find<TourneyMenu>(), "BACK");
    ASSERT_TRUE(RunUntil([this] { return Find<SaveTourneyDialog>() != nullptr; }, 5000));
    TapKey(kScanEnter);
    ASSERT_TRUE(RunUntil([this] { return Main() != nullptr && Find<TourneyMenu>() == nullptr; }, 5000));
    EXPECT_EQ(SavedFile().raceNumber, raceNumber);

    // Later: the tournament asks to continue, and the run comes back whole.
    player->mScore = 0.0f;
    player->mTime = 0;
    Choose(Main(), "PLAY");
    Choose(Find<GameMenu>(), "1PT");
    ASSERT_TRUE(RunUntil([this] { return Find<ContinueTourneyDialog>() != nullptr; }, 5000));
    mGame->KeyDown(kKeyYes);
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 5000));
    ASSERT_NE(mGame->mRun, nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, raceNumber);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kPipsqueak);
    EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, score);
    EXPECT_EQ(mGame->Record(0)->mTime, pool);
}

TEST_F(TourneyPlayTest, WhenTheClockRunsOutTheTimeUpPanelLeadsToTheHighScoresAndBackToALostHub) {
    StartPipsqueakTournament();
    Choose(Find<TourneyMenu>(), "PLAY");
    ASSERT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));
    Board* board = LiveBoard();
    ASSERT_TRUE(RunUntil([board] { return board->mStarted; }, 20000));
    PlayerRecord* player = mGame->Record(0);
    player->mTime = 150;  // a second and a half left, and nobody steering
    ASSERT_TRUE(RunUntil([board] { return board->mOverlays.Count() > 0; }, 10000));
    auto* up = dynamic_cast<TimeUpOverlay*>(board->mOverlays.Get(board->mOverlays.Count() - 1));
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(player->mFinished);
    EXPECT_EQ(player->mTime, 0);
    ASSERT_TRUE(RunUntil([up] { return up->mWaiting; }, 20000));
    TapKey(kScanEnter);
    ASSERT_TRUE(RunUntil([this] { return Find<HighScoreEntry>() != nullptr || Find<HighScoreMenu>() != nullptr; },
                         5000));
    // A score of nothing earns no place: the list, opened after the run.
    HighScoreMenu* list = Find<HighScoreMenu>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->mAfterRun);

    // Done: back at the hub of the lost run, which refuses to play on
    // until the race is rolled back.
    RunFor(500);
    TapKey(kScanEnter);
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 5000));
    Tournament* run = mGame->mRun;
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->mLost);
    EXPECT_EQ(run->mRaceNumber, 0);
    RunFor(200);
    TapKey(kScanEnter);
    OkayDialog* refusal = Find<OkayDialog>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->mTitle, "LOST TOURNAMENT");
    TapKey(kScanEnter);
    ASSERT_EQ(Find<OkayDialog>(), nullptr);
    Choose(Find<TourneyMenu>(), "ROLL");
    ASSERT_TRUE(RunUntil([this] { return Find<RollbackDialog>() != nullptr; }, 5000));
    mGame->KeyDown(kKeyYes);
    RunFor(100);
    EXPECT_FALSE(run->mLost);
    EXPECT_TRUE(run->mDisqualified);
    EXPECT_EQ(run->mRaceNumber, 0);
    ASSERT_NE(Find<TourneyMenu>(), nullptr);
}

}  // namespace
}  // namespace gametest
