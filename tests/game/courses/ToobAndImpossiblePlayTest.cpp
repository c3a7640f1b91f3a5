// The Toob and Impossible races played in the running game, steered with
// the arrow keys from the start to the goal through the obstacles on the
// way: as races of a tournament at Pipsqueak and at Frenzied (the run is
// moved on to the race from its first hub), and the Impossible race as a
// time trial too.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/courses/BlockDawg.h"
#include "game/courses/BoardLevel8.h"
#include "game/courses/BoardLevelImpossible.h"
#include "game/courses/Gear.h"
#include "game/courses/Saw.h"
#include "game/courses/Spinny.h"
#include "game/screens/TimeTrialMenu.h"
#include "game/screens/TourneyMenu.h"
#include "game/screens/Win.h"
#include "tests/game/screens/MenuHarness.h"

namespace gametest {
namespace {

constexpr int kScanUp = 200;
constexpr int kScanLeft = 203;
constexpr int kScanRight = 205;
constexpr int kScanDown = 208;

class LatePlay : public MenuFixture, public testing::WithParamInterface<int> {
protected:
    Board* LiveBoard() const { return Find<Board>(); }

    void SetKeys(bool up, bool down, bool left, bool right) {
        platform::inputscript::SetKey(kScanUp, up);
        platform::inputscript::SetKey(kScanDown, down);
        platform::inputscript::SetKey(kScanLeft, left);
        platform::inputscript::SetKey(kScanRight, right);
    }

    // Steps the menu's selection down to the entry and takes it.
    void Choose(SimpleMenu* menu, const char* id) {
        ASSERT_NE(menu, nullptr) << "no menu to choose " << id << " on";
        for (int k = 0; k < 12 && Selected(menu) != id; ++k) TapKey(kScanDown);
        ASSERT_EQ(Selected(menu), id);
        TapKey(kScanEnterKey);
    }

    Board* WaitForTheStart() {
        EXPECT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));
        Board* board = LiveBoard();
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        return board;
    }

    // A one-player tournament at the difficulty, taken from its first hub
    // straight to the race.
    Board* StartTournamentRace(int raceNumber, int difficulty) {
        ToMainMenu();
        mGame->mDifficulty = difficulty;
        mGame->mTwoPlayer = false;
        mGame->StartTournament();
        EXPECT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 10000));
        if (!mGame->mRun) return nullptr;
        mGame->mRun->mRaceNumber = raceNumber - 1;
        Choose(Find<TourneyMenu>(), "PLAY");
        Board* board = WaitForTheStart();
        EXPECT_EQ(mGame->mRun->mRaceNumber, raceNumber);
        EXPECT_EQ(mGame->mDifficulty, difficulty);
        return board;
    }

    Board* StartTrial(int raceNumber) {
        ToMainMenu();
        mGame->StartTimeTrial(raceNumber - 1);
        return WaitForTheStart();
    }

    // Past the race-end panels (a key each) until the condition holds.
    bool PastThePanels(const std::function<bool()>& until) {
        return RunUntil(
            [&] {
                if (until()) return true;
                if (Board* board = LiveBoard(); board && board->mOverlays.Count() > 0) TapKey(kScanEnterKey);
                return false;
            },
            90000, 100);
    }

    // The race camera looks along (-1, 0, 1); the ball's speed is allowed
    // for so it does not sail past.
    void SteerToward(const Vec3& target) {
        Ball* ball = mGame->Record(0)->mBall;
        if (!ball) return;
        const Vec3 d = target - ball->mPosition;
        const Vec3 v = ball->mMover ? ball->mMover->mVelocity : Vec3();
        const float fx = d.x - 12.0f * v.x, fz = d.z - 12.0f * v.z;
        const float forward = (-fx + fz) * 0.7071f;
        const float right = (fx + fz) * 0.7071f;
        const float dead = 0.25f * std::sqrt(forward * forward + right * right);
        SetKeys(forward > dead, forward < -dead, right < -dead, right > dead);
    }

    // Steers along the waypoints, skipping those the ball has passed (a
    // branch shoots it ahead); the probe sees the board every slice. True
    // once the goal is reached.
    bool Steer(const std::vector<Vec3>& route, uint32_t limitMs, const std::function<void()>& probe) {
        PlayerRecord* player = mGame->Record(0);
        size_t next = 0;
        for (uint32_t spent = 0; spent < limitMs && !player->mFinished; spent += 25) {
            if (Ball* ball = player->mBall) {
                while (next + 1 < route.size() &&
                       (std::hypot(route[next].x - ball->mPosition.x, route[next].z - ball->mPosition.z) < 90.0f ||
                        ball->mPosition.z > route[next].z + 60.0f))
                    ++next;
                SteerToward(route[next]);
            }
            RunFor(25);
            probe();
        }
        SetKeys(false, false, false, false);
        return player->mFinished;
    }

    static std::vector<Vec3> Route(Board& board, const Vec3& goal) {
        std::vector<Vec3> route;
        for (int32_t k = 0; k < board.mSafeSpots.Count(); ++k) route.push_back(board.mSafeSpots.Get(k)->mPosition);
        route.push_back(goal);
        return route;
    }

};

TEST_P(LatePlay, TheToobRaceIsRolledThroughItsTubesToTheGoal) {
    const int difficulty = GetParam();
    auto* board = dynamic_cast<BoardLevel8*>(StartTournamentRace(BoardLevel8::kRaceNumber, difficulty));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "TOOB RACE");
    const bool hard = difficulty != GameApp::kPipsqueak;
    EXPECT_EQ(board->BigSaw() != nullptr, hard);

    Spinny* spinny = nullptr;
    std::vector<BlockDawg*> dawgs;
    for (int32_t k = 0; k < board->mObjects.Count(); ++k) {
        if (auto* s = dynamic_cast<Spinny*>(board->mObjects.Get(k))) spinny = s;
        if (auto* d = dynamic_cast<BlockDawg*>(board->mObjects.Get(k))) dawgs.push_back(d);
    }
    ASSERT_NE(spinny, nullptr);
    bool rode = false, branched = false;
    float lastZ = 0;
    auto probe = [&] {
        Ball* ball = mGame->Record(0)->mBall;
        if (!ball) return;
        rode = rode || spinny->Rides(ball);
        // The branch shoots the ball ahead: a jump forward in one slice.
        if (ball->mPosition.z - lastZ > 250.0f) branched = true;
        lastZ = ball->mPosition.z;
    };
    EXPECT_TRUE(Steer(Route(*board, Vec3(0, 0, 7000)), 180000, probe))
        << "stopped at " << mGame->Record(0)->mBall->mPosition.x << ", " << mGame->Record(0)->mBall->mPosition.z;
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(rode) << "the spinning disc never carried the ball";
    EXPECT_TRUE(branched) << "no branch shot the ball ahead";
    if (hard) {
        // The (A) branch set the big saw going; the ball passed every block.
        EXPECT_TRUE(board->BigSaw()->mAlert);
        EXPECT_GT(board->BigSaw()->PathPosition(), 0.0f);
        EXPECT_EQ(dawgs.size(), 3u);
        for (BlockDawg* d : dawgs) EXPECT_TRUE(d->Smashed());
    } else {
        EXPECT_TRUE(dawgs.empty());
    }
    // On to the hub of the next race.
    EXPECT_TRUE(PastThePanels([this] { return Find<TourneyMenu>() != nullptr && !LiveBoard(); }));
    EXPECT_EQ(mGame->mRun->mRaceNumber, BoardLevel8::kRaceNumber);
}

TEST_P(LatePlay, TheImpossibleRaceIsRolledOverItsMachineryToTheGoal) {
    const int difficulty = GetParam();
    auto* board =
        dynamic_cast<BoardLevelImpossible*>(StartTournamentRace(BoardLevelImpossible::kRaceNumber, difficulty));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "IMPOSSIBLE RACE");
    EXPECT_TRUE(board->mLastCourse);
    std::vector<Spinny*> rotators;
    Gear* touchGear = nullptr;
    for (int32_t k = 0; k < board->mObjects.Count(); ++k) {
        if (auto* s = dynamic_cast<Spinny*>(board->mObjects.Get(k))) rotators.push_back(s);
        if (auto* g = dynamic_cast<Gear*>(board->mObjects.Get(k)); g && g->mTouch) touchGear = g;
    }
    ASSERT_EQ(rotators.size(), 2u);
    ASSERT_NE(touchGear, nullptr);
    bool rode = false, eased = false, carriedByGear = false;
    auto probe = [&] {
        Ball* ball = mGame->Record(0)->mBall;
        if (!ball) return;
        for (Spinny* r : rotators) rode = rode || r->Rides(ball);
        carriedByGear = carriedByGear || touchGear->Rides(ball);
        eased = eased || ball->mGravityCap == BoardLevelImpossible::kEasedGravityCap;
    };
    EXPECT_TRUE(Steer(Route(*board, Vec3(0, 150, 5500)), 180000, probe))
        << "stopped at " << mGame->Record(0)->mBall->mPosition.x << ", " << mGame->Record(0)->mBall->mPosition.z;
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(rode) << "no rotator carried the ball";
    EXPECT_TRUE(carriedByGear) << "the big cog never carried the ball";
    EXPECT_TRUE(eased) << "the ramp never eased the ball's gravity";
    EXPECT_EQ(mGame->Record(0)->mBall->mGravityCap, Ball::kDefaultGravityCap);
    // The last course of a tournament ends at the winner screen.
    EXPECT_TRUE(PastThePanels([this] { return Find<Win>() != nullptr; }));
}

TEST_F(LatePlay, TheImpossibleRaceAsATimeTrialEndsBackAtThePicker) {
    auto* board = dynamic_cast<BoardLevelImpossible*>(StartTrial(BoardLevelImpossible::kRaceNumber));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(Steer(Route(*board, Vec3(0, 150, 5500)), 180000, [] {}));
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(PastThePanels([this] { return Find<TimeTrialMenu>() != nullptr && !LiveBoard(); }));
    EXPECT_EQ(Find<Win>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LatePlay, testing::Values(int(GameApp::kPipsqueak), int(GameApp::kFrenzied)),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == GameApp::kPipsqueak ? std::string("Pipsqueak")
                                                                      : std::string("Frenzied");
                         });

}  // namespace
}  // namespace gametest
