// Arena fights played in the running game through the menus: the party
// menu's "RODENT RUMBLE (1-4P)", the arena picker, a fight of player 1
// steered with the arrow keys against three computer players until the
// fight timer runs out, the winner banner, and the arena picker again; and
// a fight of two humans, one on the keyboard and one on the mouse.

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RumbleBoard.h"
#include "game/screens/ArenaWinnerBanner.h"
#include "game/screens/RumbleMenu.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

// Every arena, by number.
constexpr int kBuiltArenas[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

class ArenaPlay : public CourseDriver, public ::testing::WithParamInterface<int> {
protected:
    SimpleMenu* FocusedMenu() const { return dynamic_cast<SimpleMenu*>(mGame->mGadgetManager->mFocused); }

    void Choose(const char* id) { CourseDriver::Choose(FocusedMenu(), id); }

    // Moves the mouse the way that rolls player 2's ball toward the point:
    // up the screen is along (-1, 0, 1) on the ground, right is (1, 0, 1).
    void MouseToward(const Vec3& target) {
        Ball* ball = mGame->Record(1)->mBall;
        if (!ball) return;
        const Vec3 d = target - ball->mPosition;
        const float forward = (-d.x + d.z) * 0.7071f;
        const float right = (d.x + d.z) * 0.7071f;
        const float length = std::sqrt(forward * forward + right * right);
        if (length < 1.0f) return;
        platform::inputscript::MoveMouse(int32_t(20.0f * right / length), int32_t(-20.0f * forward / length));
    }

    RumbleBoard* StartFight(int arenaNumber) {
        ToMainMenu();
        for (bool& flag : mGame->mUnlockFlags) flag = true;
        Choose("PLAY");
        Choose("PARTY");
        Choose("RUMBLE");
        if (::testing::Test::HasFatalFailure()) return nullptr;
        Choose(std::to_string(arenaNumber - 1).c_str());
        EXPECT_TRUE(RunUntil([this] { return Find<RumbleBoard>() != nullptr; }, 10000));
        RumbleBoard* board = Find<RumbleBoard>();
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        // The fight's frames are drawn, but nobody reads their calls.
        RecordDraws(false);
        return board;
    }
};

TEST_P(ArenaPlay, FourPlayersFightUntilTheTimerRunsOutAndTheWinnerIsShown) {
    const int arena = GetParam();
    // Player 1 on the keyboard, three computer players.
    mGame->mControllerCode[0] = 0;
    for (int k = 1; k < 4; ++k) mGame->mControllerCode[k] = GameApp::kComputerPlayer;
    RumbleBoard* board = StartFight(arena);
    ASSERT_NE(board, nullptr);
    for (int k = 0; k < 4; ++k) ASSERT_FALSE(mGame->Record(k)->mInactive) << k;
    EXPECT_GE(board->FightTimer(), RumbleBoard::kFightTime - 2);
    // A third of the fight is long enough for balls to go over the edge and
    // come back (the timer's own pace is the board test's).
    board->mFightTimer = RumbleBoard::kFightTime / 3;

    // Player 1 chases player 2 until the fight is decided.
    for (uint32_t spent = 0; spent < 400000 && !board->FightIsOver(); spent += 50) {
        Ball* rival = mGame->Record(1)->mBall;
        if (rival) SteerToward(rival->mPosition);
        RunFor(50);
    }
    SetKeys(false, false, false, false);
    ASSERT_TRUE(board->FightIsOver()) << "scores " << board->Score(0) << " " << board->Score(1) << " "
                                      << board->Score(2) << " " << board->Score(3) << ", timer " << board->FightTimer();
    EXPECT_EQ(board->FightTimer(), 0);
    EXPECT_FALSE(board->TieBreaker());

    // Balls went over the edge and came back, and scored.
    int32_t falls = 0;
    int32_t best = -1;
    int32_t total = 0;
    for (int k = 0; k < 4; ++k) {
        falls += mGame->Record(k)->mFalls;
        best = std::max(best, board->Score(k));
        total += board->Score(k);
    }
    EXPECT_GT(falls, 0);
    EXPECT_GT(total, 0);
    ASSERT_GE(board->Winner(), 0);
    EXPECT_EQ(board->Score(board->Winner()), best);
    for (int k = 0; k < 4; ++k) {
        if (k != board->Winner()) {
            EXPECT_LT(board->Score(k), best) << k;
        }
    }

    ArenaWinnerBanner* banner = nullptr;
    for (int32_t i = 0; i < board->mOverlays.Count(); ++i) {
        if (auto* b = dynamic_cast<ArenaWinnerBanner*>(board->mOverlays.Get(i))) banner = b;
    }
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->mRecord, mGame->Record(board->Winner()));
    const int32_t winsBefore = mGame->mPartyWins[board->Winner()];
    const int winner = board->Winner();

    // The banner plays out and the arena picker comes back.
    EXPECT_TRUE(RunUntil([this] { return Find<RumbleBoard>() == nullptr && Find<RumbleMenu>() != nullptr; }, 30000));
    EXPECT_EQ(mGame->mPartyWins[winner], winsBefore + ArenaWinnerBanner::kWinCount);
}

// Two humans: player 1 on the keyboard keeps rolling off the edge, player 2
// on the mouse holds the middle and scores for every fall.
TEST_F(ArenaPlay, TwoHumansFightAndEveryFallScoresForTheOther) {
    mGame->mControllerCode[0] = 0;
    mGame->mControllerCode[1] = 1;
    mGame->mControllerCode[2] = GameApp::kPlayerOff;
    mGame->mControllerCode[3] = GameApp::kPlayerOff;
    RumbleBoard* board = StartFight(1);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(mGame->Record(2)->mInactive);
    EXPECT_TRUE(mGame->Record(3)->mInactive);
    board->mFightTimer = RumbleBoard::kFightTime / 3;

    const Vec3 middle(0, 100, 0);
    float nearest = 1e9f;
    for (uint32_t spent = 0; spent < 200000 && !board->FightIsOver(); spent += 20) {
        SteerToward(Vec3(-3000, 100, 0));
        MouseToward(middle);
        RunFor(20);
        if (Ball* ball = mGame->Record(1)->mBall) nearest = std::min(nearest, std::hypot(ball->mPosition.x, ball->mPosition.z));
    }
    SetKeys(false, false, false, false);
    ASSERT_TRUE(board->FightIsOver());
    // The mouse brought player 2 in from its start 350 from the middle.
    EXPECT_LT(nearest, 150.0f);
    const int32_t falls = mGame->Record(0)->mFalls;
    EXPECT_GT(falls, 0);
    EXPECT_EQ(board->Score(0), 0);
    // A fall still in the air when the fight ends has scored already.
    EXPECT_GE(board->Score(1), falls);
    EXPECT_LE(board->Score(1), falls + 1);
    EXPECT_EQ(board->Winner(), 1);
    EXPECT_TRUE(RunUntil([this] { return Find<RumbleBoard>() == nullptr && Find<RumbleMenu>() != nullptr; }, 30000));
}

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaPlay, ::testing::ValuesIn(kBuiltArenas),
                         [](const auto& info) { return "Arena" + std::to_string(info.param); });

}  // namespace
}  // namespace gametest
