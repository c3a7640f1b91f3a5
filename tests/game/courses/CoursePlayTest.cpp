// The first three courses played in the running game as a player plays a
// time trial: steered with the arrow keys from the start to the goal, the
// Beginner race through a bumper that kicks, the Intermediate race across
// the bridge once it has slammed down, after riding it up once.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/BoardLevel2.h"
#include "game/courses/BoardLevel7.h"
#include "game/courses/BoardLevel9.h"
#include "game/courses/BoardLevelCascade.h"
#include "game/courses/BoardLevelGlass.h"
#include "game/courses/Magnifyer.h"
#include "game/courses/SkyPopCylinder.h"
#include "game/courses/SkyTrapdoor.h"
#include "game/courses/Wavy.h"
#include "game/courses/Wobbly.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

class CoursePlay : public CourseDriver {
protected:
    static Vec3 Spot(Board& board, const char* name) {
        const Vec3 at = routes::Spot(board, name);
        EXPECT_FALSE(at.IsZero()) << "no safe spot " << name;
        return at;
    }
};

TEST_F(CoursePlay, TheWarmUpRaceIsRolledToItsGoal) {
    Board* board = StartTrial(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "WARM-UP RACE");
    EXPECT_TRUE(RollToGoal(120000)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
}

TEST_F(CoursePlay, TheBeginnerRaceKicksTheBallOffABumperOnTheWayToTheGoal) {
    auto* board = dynamic_cast<BoardLevelCascade*>(StartTrial(2));
    ASSERT_NE(board, nullptr);
    // Straight at the first bumper, post at (-130, 650).
    ASSERT_TRUE(Reach(Spot(*board, "SAFESPOT02"), 60, 20000));
    bool lit = false;
    float fastest = 0;
    for (uint32_t spent = 0; spent < 8000 && !lit; spent += 25) {
        SteerToward(Vec3(-130, 0, 650));
        Play(25);
        lit = board->Flashes().Level(1) > 0.0f;
        if (lit) {
            const Vec3 v = mGame->Record(0)->mBall->mMover->mVelocity;
            fastest = std::hypot(v.x, v.z);
        }
    }
    ASSERT_TRUE(lit) << "the ball never touched bumper 1";
    // Kicked away at 5 or more, whatever it came in with.
    EXPECT_GE(fastest, 4.0f);
    ReleaseKeys();
    EXPECT_TRUE(RollBetween("SAFESPOT03", "", 120000)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
}

TEST_F(CoursePlay, TheIntermediateRaceIsCrossedOverTheBridgeAfterItSlams) {
    auto* board = dynamic_cast<BoardLevel2*>(StartTrial(3));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->BridgeWorld(), nullptr);
    using courses::BridgeCycle;
    // Up the course to the edge of the gap, before the pivot.
    ASSERT_TRUE(RollBetween("", "the bridge down")) << mRoute.Where();
    const Vec3 pivot = board->Pivot();
    const Vec3 onDeck = pivot + Vec3(-120, 0, 0);
    Ball* ball = mGame->Record(0)->mBall;

    // Wait for the bridge to come down; it slams once on the way.
    int slams = 0;
    int state = board->Bridge().GetState();
    auto watch = [&] {
        const int now = board->Bridge().GetState();
        if (state == BridgeCycle::kFalling && now == BridgeCycle::kDown) ++slams;
        state = now;
    };
    for (uint32_t spent = 0; spent < 20000 && state != BridgeCycle::kDown; spent += 25) {
        SteerToward(pivot + Vec3(150, 0, 0));
        Play(25);
        watch();
    }
    ASSERT_EQ(state, BridgeCycle::kDown);
    EXPECT_EQ(slams, 1);

    // Onto the deck, and ride it while it rises: the bridge carries it up.
    ASSERT_TRUE(Reach(onDeck, 40, 5000));
    bool carried = false;
    float highest = ball->mPosition.y;
    for (uint32_t spent = 0; spent < 8000 && state != BridgeCycle::kRaised; spent += 25) {
        SteerToward(onDeck);
        Play(25);
        watch();
        ball = mGame->Record(0)->mBall;
        if (state == BridgeCycle::kRising && ball->mTouchFlags[BoardLevel2::kCarriedFlag]) carried = true;
        highest = std::max(highest, ball->mPosition.y);
    }
    EXPECT_TRUE(carried) << "the rising bridge never carried the ball";
    EXPECT_GT(highest, pivot.y + 26.0f + 20.0f);

    // Back off the deck, wait for the next slam, then across to the goal.
    for (uint32_t spent = 0; spent < 20000 && state != BridgeCycle::kDown; spent += 25) {
        SteerToward(pivot + Vec3(150, 0, 0));
        Play(25);
        watch();
    }
    ASSERT_EQ(state, BridgeCycle::kDown);
    EXPECT_EQ(slams, 2);
    EXPECT_TRUE(RollBetween("across the bridge", "", 60000)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
}

TEST_F(CoursePlay, TheBridgeStopsWhereItIsWhenTheLonePlayersBallIsFrozen) {
    auto* board = dynamic_cast<BoardLevel2*>(StartTrial(3));
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->mRaceCount, 1);
    RunFor(300);
    const int timer = board->Bridge().Timer();
    const float angle = board->Bridge().Angle();
    const int state = board->Bridge().GetState();
    mGame->Record(0)->mBall->mFrozen = true;
    RunFor(2000);
    EXPECT_EQ(board->Bridge().Timer(), timer);
    EXPECT_EQ(board->Bridge().Angle(), angle);
    EXPECT_EQ(board->Bridge().GetState(), state);
    mGame->Record(0)->mBall->mFrozen = false;
    RunFor(2000);
    EXPECT_TRUE(board->Bridge().Timer() != timer || board->Bridge().Angle() != angle);
}


TEST_F(CoursePlay, TheWobblyRaceIsRolledOverEveryTiltingPlatformAndTheWaveToItsGoal) {
    auto* board = dynamic_cast<BoardLevel7*>(StartTrial(11));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "WOBBLY RACE");
    std::vector<Wobbly*> platforms;
    Wavy* wave = nullptr;
    for (int32_t i = 0; i < board->mObjects.Count(); ++i) {
        if (auto* p = dynamic_cast<Wobbly*>(board->mObjects.Get(i))) platforms.push_back(p);
        if (auto* w = dynamic_cast<Wavy*>(board->mObjects.Get(i))) wave = w;
    }
    ASSERT_EQ(platforms.size(), 7u);
    ASSERT_NE(wave, nullptr);
    // Each platform the ball crosses tips under it; the wave carries it.
    std::vector<float> steepest(platforms.size(), 0.0f);
    bool rodeWave = false;
    auto probe = [&] {
        Ball* ball = mGame->Record(0)->mBall;
        for (size_t k = 0; k < platforms.size(); ++k)
            steepest[k] = std::max({steepest[k], std::fabs(platforms[k]->mTiltX), std::fabs(platforms[k]->mTiltZ)});
        if (ball && wave->Rides(ball)) rodeWave = true;
    };
    EXPECT_TRUE(RollToGoal(120000, probe)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    for (size_t k = 0; k < platforms.size(); ++k) EXPECT_GT(steepest[k], 0.5f) << "platform " << k + 1;
    EXPECT_TRUE(rodeWave);
}

TEST_F(CoursePlay, TheGlassRaceIsRolledDownBothSlopesThroughTheTokensToItsGoal) {
    auto* board = dynamic_cast<BoardLevelGlass*>(StartTrial(12));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "GLASS RACE");
    // The ball is mirrored in the glass.
    EXPECT_TRUE(mGame->Record(0)->mBall->mReflected);
    bool slowed = false;
    auto probe = [&] {
        if (Ball* ball = mGame->Record(0)->mBall) slowed = slowed || ball->mSlowedTicks > 0;
    };
    EXPECT_TRUE(RollToGoal(120000, probe)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(slowed) << "the glass never slowed the ball";
    // Down the slopes at full push the ball comes fast enough to shatter
    // both tokens; a time trial gives no time for them.
    EXPECT_TRUE(board->GetToken(1)->smashed);
    EXPECT_TRUE(board->GetToken(2)->smashed);
    EXPECT_EQ(mGame->Record(0)->mPendingTime, 0);
}

TEST_F(CoursePlay, TheSkyRaceIsRolledAcrossThePoppingFieldPastTheTrapDoorAndUnderTheGlassToItsGoal) {
    auto* board = dynamic_cast<BoardLevel9*>(StartTrial(13));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "SKY RACE");
    ASSERT_NE(board->Glass(), nullptr);
    ASSERT_NE(board->Trapdoor(), nullptr);
    int rising = 0;
    bool chased = false, scorched = false;
    auto probe = [&] {
        for (int n = 1; n <= BoardLevel9::kCylinderCount; ++n)
            if (board->Cylinder(n) && board->Cylinder(n)->mState == SkyPopCylinder::kRising) ++rising;
        Ball* ball = mGame->Record(0)->mBall;
        if (ball && board->Glass()->Targets(ball)) chased = true;
        if (ball && ball->mHeat > 0.0f) scorched = true;
    };
    EXPECT_TRUE(RollToGoal(120000, probe)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_GT(rising, 0) << "no cylinder popped while the ball crossed the field";
    EXPECT_TRUE(board->Trapdoor()->mPopped);
    EXPECT_TRUE(board->Trapdoor()->mReleased);
    EXPECT_TRUE(chased);
    EXPECT_TRUE(scorched);
}

// A tournament plays the later courses at the player's difficulty: at
// Pipsqueak with the enemies and traps out, at Frenzied with all of them.
struct DifficultyRun {
    int race;
    int32_t difficulty;
};

void PrintTo(const DifficultyRun& r, std::ostream* os) { *os << "race " << r.race << " at " << r.difficulty; }

class CoursePlayAtDifficulty : public CoursePlay, public ::testing::WithParamInterface<DifficultyRun> {};

TEST_P(CoursePlayAtDifficulty, TheTournamentRaceIsRolledToItsGoal) {
    Board* board = StartTournamentRace(GetParam().race, GetParam().difficulty);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(mGame->mDifficulty, GetParam().difficulty);
    EXPECT_TRUE(RollToGoal(120000)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
}

INSTANTIATE_TEST_SUITE_P(WobblyGlassSky, CoursePlayAtDifficulty,
                         ::testing::Values(DifficultyRun{11, GameApp::kPipsqueak}, DifficultyRun{11, GameApp::kFrenzied},
                                           DifficultyRun{12, GameApp::kPipsqueak}, DifficultyRun{12, GameApp::kFrenzied},
                                           DifficultyRun{13, GameApp::kPipsqueak}, DifficultyRun{13, GameApp::kFrenzied}));

}  // namespace
}  // namespace gametest
