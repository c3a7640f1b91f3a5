/*
 * Drives the special ball kinds directly: a test places a ball in a small world, sets its members,
 * calls Update() or Break() by hand and reads the results from the ball, the board's lists and the
 * players' records. One Update() call counts as one tick for that ball alone, so tick counts are
 * exact and balls that are not updated stay where they were put. Enemy behaviour also depends on
 * shared state on the game and board, such as the arena and start flags, which has to be set
 * before the ball is updated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "framework/geometry/SplinePath.h"
#include "game/core/BadBall.h"
#include "game/core/BallShard.h"
#include "game/core/DropperBall.h"
#include "game/core/PathBall.h"
#include "tests/game/core/BallWorld.h"

namespace {

using balltest::BallWorldTest;
using balltest::FloorPart;
using balltest::Patch;

class BallKindsTest : public BallWorldTest {
protected:
    // The start is separate from the home so that a test can place an enemy any distance from the
    // spot it returns to. The ball is entered in the board's enemy list on top of what Add does.
    BadBall* AddBadBall(const Vec3& home, const Vec3& at) {
        BadBall* bad = Add<BadBall>(at);
        bad->mHome = home;
        mBoard->mBadBalls.Add(bad);
        return bad;
    }
};

TEST_F(BallKindsTest, ABadBallIsInitializedAsABlackEnemy) {
    BadBall* bad = AddBadBall(Vec3(), Vec3());
    EXPECT_FLOAT_EQ(bad->mRadius, 35.0f);
    EXPECT_FLOAT_EQ(bad->mPushForce, 0.2f);
    EXPECT_FLOAT_EQ(bad->mPushSpeedCap, 6.0f);
    EXPECT_FLOAT_EQ(bad->mCourseBounce, 0.5f);
    EXPECT_FLOAT_EQ(bad->mBallBounce, 0.2f);
    EXPECT_FLOAT_EQ(bad->mColor.r + bad->mColor.g + bad->mColor.b, 0.0f);
    EXPECT_EQ(bad->mOwner, -1);
    EXPECT_FLOAT_EQ(bad->mChaseRange, 600.0f);
    EXPECT_FLOAT_EQ(bad->mHomeRange, 1200.0f);
}

// Five updates from a height of 1000 with no floor set up: an awake ball must have dropped, a
// sleeping one must still be at exactly 1000.
TEST_F(BallKindsTest, ABadBallSleepsInARaceUntilSeenButNotInAnArena) {
    struct Case {
        bool arena;
        int awake;
        bool moves;
    };
    for (const Case& c : {Case{false, 0, false}, Case{false, 1, true}, Case{true, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "arena " << c.arena << " awake " << c.awake);
        mGame->mRumble = c.arena;
        BadBall* bad = AddBadBall(Vec3(), Vec3(0, 1000, 0));
        bad->mAwakeTicks = c.awake;
        for (int k = 0; k < 5; ++k) bad->Update();
        EXPECT_EQ(bad->mPosition.y < 1000.0f, c.moves);
        // Takes this case's ball off the board's ball list before the next one is added at the
        // same spot.
        mBoard->mBalls.Remove(bad);
    }
}

// The distances straddle the default ranges of 600 for chasing and 1200 from home. From x = 500, a
// player at 900 is 400 away and is chased, while one at 1200 is 700 away and is not. At x = 1300
// the enemy is itself beyond 1200 from home, so even a player only 100 away is ignored.
TEST_F(BallKindsTest, ABadBallCirclesHomeChasesNearPlayersAndGoesBackFromFarAway) {
    struct Case {
        const char* name;
        Vec3 badAt;
        std::function<void(Ball&)> player;  // null: no player ball
        bool started;
        Vec3 towards;  // the push direction expected, on the ground
    };
    const Case cases[] = {
        {"at home it circles", {0, 0, 0}, nullptr, true, {0, 0, 1}},
        {"away from home it rolls back", {500, 0, 0}, nullptr, true, {-1, 0, 0}},
        {"a player in range is chased", {500, 0, 0}, [](Ball& p) { p.mPosition = Vec3(900, 0, 0); }, true,
         {1, 0, 0}},
        {"not before the start", {500, 0, 0}, [](Ball& p) { p.mPosition = Vec3(900, 0, 0); }, false,
         {-1, 0, 0}},
        {"a player out of chase range is left alone", {500, 0, 0},
         [](Ball& p) { p.mPosition = Vec3(1200, 0, 0); }, true, {-1, 0, 0}},
        {"too far from home to chase", {1300, 0, 0}, [](Ball& p) { p.mPosition = Vec3(1400, 0, 0); }, true,
         {-1, 0, 0}},
        {"a respawned player is left alone", {500, 0, 0},
         [](Ball& p) {
             p.mPosition = Vec3(900, 0, 0);
             p.mRespawnGraceTicks = 20;
         },
         true, {-1, 0, 0}},
        {"a ball of nobody is not chased", {500, 0, 0},
         [](Ball& p) {
             p.mPosition = Vec3(900, 0, 0);
             p.mOwner = -1;
         },
         true, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list so that the player of an earlier case is not still there in a case
        // without one.
        mBoard->mBalls.Clear();
        mBoard->mStarted = c.started;
        BadBall* bad = AddBadBall(Vec3(), c.badAt);
        bad->mAwakeTicks = 1;
        bad->mWaiting = true;  // stays put, so the push is all there is to see
        if (c.player) {
            Ball* player = AddPlayer(0, Vec3());
            c.player(*player);
            player->mWaiting = true;
        }
        bad->Update();
        const Vec3 push = bad->mPushAccumulator;
        // A single update leaves one push of the default force 0.2 along the expected direction,
        // so rolling back from x = 500 gives about -0.2 in x and 0 in z.
        EXPECT_NEAR(push.x, c.towards.x * 0.2f, 0.01f);
        EXPECT_NEAR(push.z, c.towards.z * 0.2f, 0.01f);
        EXPECT_FLOAT_EQ(push.y, 0.0f);
    }
}

// The player is 200 units away on the +x side, well within chase range, so a push of almost the
// full 0.2 towards -x can only mean fleeing.
TEST_F(BallKindsTest, ASmallBadBallRunsFromABiggerPlayer) {
    mBoard->mStarted = true;
    BadBall* bad = AddBadBall(Vec3(), Vec3(0, 0, 0));
    bad->mRadius = 13.0f;
    bad->mAwakeTicks = 1;
    bad->mWaiting = true;
    Ball* player = AddPlayer(0, Vec3(200, 0, 0));
    player->mWaiting = true;
    bad->Update();
    EXPECT_LT(bad->mPushAccumulator.x, -0.19f);
}

// The enemy of radius 35 starts at height 36, one unit above the limit floor, so five ticks are
// enough to touch it. Measured along the ground, players 2000 and 2500 units away are paid and one
// 3500 away is not. The unowned ball is the closest, yet gets no message.
TEST_F(BallKindsTest, KnockingABadBallOutPaysEveryOwnedBallNearIt) {
    SetWorld({FloorPart(2000, 0, "N:LIMIT")});
    mBoard->mDeactivateOnEvent = true;
    BadBall* bad = AddBadBall(Vec3(), Vec3(0, 36, 0));
    bad->mAwakeTicks = 1;
    Ball* near = AddPlayer(0, Vec3(2000, 1000, 0));
    Ball* alsoNear = AddPlayer(1, Vec3(0, 1000, -2500));
    Ball* far = AddPlayer(2, Vec3(3500, 1000, 0));
    Ball* nobody = Add(Vec3(100, 1000, 0));
    for (int k = 0; k < 5; ++k) bad->Update();
    ASSERT_FALSE(bad->mActive);
    const float bonus = mGame->ScoreScale(2000.0f);
    const std::string message = "+" + std::to_string(int(bonus));
    EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, bonus);
    EXPECT_FLOAT_EQ(mGame->Record(1)->mScore, bonus);
    EXPECT_FLOAT_EQ(mGame->Record(2)->mScore, 0.0f);
    EXPECT_EQ(near->mMessage, message);
    EXPECT_EQ(alsoNear->mMessage, message);
    EXPECT_TRUE(far->mMessage.empty());
    EXPECT_TRUE(nobody->mMessage.empty());
}

TEST_F(BallKindsTest, EachKindBreaksIntoItsOwnNumberOfPieces) {
    struct Case {
        const char* name;
        std::function<Ball*()> make;
        int pieces;
    };
    const Case cases[] = {
        {"ball", [this] { return Add(Vec3()); }, 3},
        {"bad ball", [this] { return AddBadBall(Vec3(), Vec3()); }, 2},
        {"dropper", [this] { return Add<DropperBall>(Vec3()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pieces of earlier cases stay in the list, so each case counts only what it added.
        const int before = Shards();
        Ball* ball = c.make();
        ball->Break();
        EXPECT_EQ(Shards() - before, c.pieces);
    }
    // The enemy's pieces are its two shell halves, in its colour.
    const Ball* half = mBoard->mShards.Get(4);
    // The plain ball's three pieces hold indices 0 to 2 and the enemy's two hold 3 and 4, so index
    // 4 is the second half.
    EXPECT_EQ(half->mPieceNumber, 2);
    EXPECT_FLOAT_EQ(half->mColor.r, 0.0f);
}

TEST_F(BallKindsTest, ABadBallBrokenTwiceLeavesOnePairOfHalves) {
    BadBall* bad = AddBadBall(Vec3(), Vec3());
    bad->Break();
    bad->Break();
    EXPECT_TRUE(bad->mGone);
    EXPECT_EQ(Shards(), 2);
    EXPECT_EQ(mBoard->mBroken, 0);  // the board is not told of an enemy's break
}

TEST_F(BallKindsTest, ABrokenDropperFadesOutInFiftyTicks) {
    DropperBall* dropper = Add<DropperBall>(Vec3(0, 1000, 0));
    dropper->Break();
    EXPECT_FLOAT_EQ(dropper->mFade, 0.99f);
    EXPECT_FALSE(dropper->mGone);
    dropper->Break();  // a second break changes nothing
    EXPECT_FLOAT_EQ(dropper->mFade, 0.99f);
    int ticks = 0;
    // The limit of 100 ends the loop even if the ball never goes. Fifty ticks from 0.99 fit a loss
    // of about 0.02 a tick: 0.01 is left after 49, and the next tick uses it up.
    while (!dropper->mGone && ticks < 100) {
        dropper->Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 50);
}

TEST_F(BallKindsTest, ADropperFallsThroughTheCourseAtFirstAndThenKeepsRolling) {
    SetWorld({FloorPart(5000)});
    DropperBall* dropper = Add<DropperBall>(Vec3(0, 40, 0));
    dropper->mRadius = 26.0f;
    dropper->mPushSpeedCap = 5.0f;
    for (int k = 0; k < 3; ++k) dropper->Update();
    EXPECT_LT(dropper->mPosition.y, 40.0f);
    // Once it collides it rests on the floor, never slower than 3.
    dropper->mNoCourseCollisionTicks = 0;
    // One unit above the resting height for radius 26, with a speed far below the minimum, so the
    // later step shows that the ball was sped up.
    dropper->mPosition = Vec3(0, 27, 0);
    dropper->mMover->mVelocity = Vec3(0.1f, 0, 0);
    for (int k = 0; k < 60; ++k) dropper->Update();
    const Vec3 before = dropper->mPosition;
    dropper->Update();
    // The distance covered in one tick, measured along the ground only, is the speed; 2.5 leaves
    // some slack under the minimum of 3.
    const Vec3 step = dropper->mPosition - before;
    EXPECT_GT(std::hypot(step.x, step.z), 2.5f);
    EXPECT_NEAR(dropper->mPosition.y, 26.0f, 2.0f);
}

TEST_F(BallKindsTest, APieceMovesOnlyEveryFifthTickFromTheTickAfterItIsMade) {
    BallShard* shard = Add<BallShard>(Vec3(0, 1000, 0));
    shard->mPiece = true;
    shard->mPieceNumber = 1;
    shard->mMover->mVelocity = Vec3(0, -1, 0);  // pieces fly off with the ball's speed
    std::vector<int> movedOn;
    for (int tick = 1; tick <= 12; ++tick) {
        const float y = shard->mPosition.y;
        shard->Update();
        if (shard->mPosition.y != y) movedOn.push_back(tick);
    }
    // Moves fall on ticks where tick - 1 is a multiple of 5, so the first update already moves the
    // piece.
    EXPECT_EQ(movedOn, (std::vector<int>{1, 6, 11}));
}

// The lifetime counts every update, including those in which the piece does not move.
TEST_F(BallKindsTest, APieceIsGoneAfter134Ticks) {
    BallShard* shard = Add<BallShard>(Vec3(0, 1000, 0));
    shard->mPiece = true;
    int ticks = 0;
    while (!shard->mGone && ticks < 200) {
        shard->Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 134);
}

TEST_F(BallKindsTest, APathBallFollowsItsPathAndStopsAtTheEnd) {
    SetWorld({FloorPart(5000)});
    SplinePath path;
    path.AddPoint(0.0f, 0.0f);
    path.AddPoint(400.0f, 0.0f);
    path.Build(true);
    // The path is handed over by address, so it must outlive the updates below. The ball starts
    // two units above its resting height.
    PathBall* ball = Add<PathBall>(Vec3(0, 28, 0), &path);
    ball->mRadius = 26.0f;
    EXPECT_FLOAT_EQ(ball->mColor.b, 1.0f);
    EXPECT_FALSE(ball->mShellMaterial.mTranslucent);
    // Even at one unit a tick, 2000 ticks would cover the 400 units five times over, so ending
    // near x = 400 shows that the ball stopped there.
    for (int k = 0; k < 2000; ++k) ball->Update();
    EXPECT_FLOAT_EQ(ball->mPushSpeedCap, 4.0f);
    EXPECT_NEAR(ball->mPosition.x, 400.0f, 30.0f);
    EXPECT_NEAR(ball->mPosition.z, 0.0f, 30.0f);
}

}  // namespace
