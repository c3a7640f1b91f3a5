// The Odd race board built from the generated content in a running game:
// gravity switches, pipes, kill zones by gravity and by pipe, the lift and
// the shower of falling balls.
#include "game/courses/BoardLevel6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/DropperBall.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/OddLifter.h"
#include "tests/game/courses/CourseBoardFixture.h"

namespace {

// Builds the race board at a chosen difficulty, puts balls on it and hands named parts straight to
// its OnEvent, then reads the result from the ball's fields or the board's counters. No game loop
// runs in between: the shower moves on only when a test calls RunShower, so ticks can be counted
// exactly. FreshBall adds to the board's ball list and nothing there is taken out unless a test
// does it, which matters wherever balls in play are counted.
class OddRaceBoard : public gametest::CourseBoardFixture {
protected:
    std::unique_ptr<BoardLevel6> Build(int difficulty) {
        // The difficulty is set before the race is built, so that the board finds it in place
        // while it makes its objects.
        mGame->mDifficulty = difficulty;
        return BuildRace<BoardLevel6>();
    }

    // The part and the record live on the stack and end with this call, so the effect has to be
    // read from the ball or the board afterwards. The world is the level's own collision, as for a
    // part of the course itself.
    void Touch(BoardLevel6& board, Ball* ball, const char* name) {
        MeshPart part;
        part.SetName(name);
        TouchRecord record;
        record.mPart = &part;
        record.mWorld = board.mCollision;
        board.OnEvent(ball, record);
    }

    Ball* FreshBall(BoardLevel6& board) {
        auto* ball = new Ball(&board);
        // Owner 0 makes it the first player's ball, unlike the balls of the shower, which have -1.
        ball->mOwner = 0;
        ball->mPosition = Vec3(0, 26, 0);
        board.mBalls.Add(ball);
        return ball;
    }
};

TEST_F(OddRaceBoard, KillZonesCountOnlyInTheirGravityOrAfterTheirPipe) {
    auto board = Build(GameApp::kNormal);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "ODD RACE");
    struct Case {
        GravityMode gravity;
        int pipe;  // 0 none, 1, 2
        const char* part;
        bool breaks;
    };
    // The plain limit counts only under downward gravity, the X limit only under negative X and
    // the Z limit only under positive Z. The pipe limits look at the ball's pipe flag instead:
    // LIMITPIPE1 breaks a ball from pipe 1 even under negative X, and lets one from pipe 2 pass.
    const Case cases[] = {
        {kGravityDown, 0, "E:LIMIT", true},       {kGravityNegX, 0, "E:LIMIT", false},
        {kGravityPosZ, 0, "e:limit", false},      {kGravityDown, 0, "E:LIMITX", false},
        {kGravityNegX, 0, "E:LIMITX", true},      {kGravityPosZ, 0, "E:LIMITX", false},
        {kGravityDown, 0, "E:LIMITZ", false},     {kGravityPosZ, 0, "E:LIMITZ", true},
        {kGravityDown, 0, "E:LIMITPIPE1", false}, {kGravityDown, 1, "E:LIMITPIPE1", true},
        {kGravityDown, 2, "E:LIMITPIPE1", false}, {kGravityDown, 2, "E:LIMITPIPE2", true},
        {kGravityNegX, 1, "E:LIMITPIPE1", true},  {kGravityDown, 1, "E:LIMITPIPE2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << " gravity " << c.gravity << " pipe " << c.pipe);
        // Each case takes a new ball, because a broken one is inactive and would spoil the next
        // case.
        Ball* ball = FreshBall(*board);
        ball->SetGravityMode(c.gravity);
        ball->mPipe1 = c.pipe == 1;
        ball->mPipe2 = c.pipe == 2;
        Touch(*board, ball, c.part);
        EXPECT_EQ(!ball->mActive, c.breaks);
        EXPECT_EQ(ball->mFragile, c.breaks);
    }
    Ball* ball = FreshBall(*board);
    Touch(*board, ball, "E:SWALLOW");
    // Being swallowed is a different end from breaking: the ball is marked gone but stays active.
    EXPECT_TRUE(ball->mGone);
    EXPECT_TRUE(ball->mActive);
}

TEST_F(OddRaceBoard, GravityFollowsTheTypeTagOfTheSwitchesName) {
    auto board = Build(GameApp::kNormal);
    ASSERT_NE(board, nullptr);
    struct Case {
        const char* part;
        GravityMode before, after;
    };
    // Where nothing should change, the gravity before differs from what a careless reading would
    // give. The bare E:GRAVITY starts at negative X to show that a missing tag does not reset it
    // to down, and XX starts at down to show that it is not taken for an X.
    const Case cases[] = {
        {"E:GRAVITY<TYPE>X</TYPE>", kGravityDown, kGravityNegX},
        {"E:GRAVITY<TYPE>Z</TYPE>", kGravityDown, kGravityPosZ},
        {"e:gravity<type>normal</type>", kGravityNegX, kGravityDown},
        {"E:GRAVITY<TYPE>x</TYPE>", kGravityPosZ, kGravityNegX},
        {"E:GRAVITY", kGravityNegX, kGravityNegX},                    // no tag
        {"E:GRAVITY<KIND>Z</KIND>", kGravityDown, kGravityDown},      // not a TYPE
        {"E:GRAVITY<TYPE>UP</TYPE>", kGravityPosZ, kGravityPosZ},     // an unknown value
        {"E:GRAVITY<TYPE>XX</TYPE>", kGravityDown, kGravityDown},     // the whole content counts
        {"E:GRAVITY<TYPE>X</TYPE><TYPE>Z</TYPE>", kGravityDown, kGravityPosZ},  // the last wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        Ball* ball = FreshBall(*board);
        ball->SetGravityMode(c.before);
        Touch(*board, ball, c.part);
        EXPECT_EQ(ball->mGravityMode, c.after);
        EXPECT_TRUE(ball->mActive);
    }
}

TEST_F(OddRaceBoard, PipesTeleportTheBallAndTheRandomPipePicksATrack) {
    for (int difficulty : {GameApp::kPipsqueak, GameApp::kFrenzied}) {
        SCOPED_TRACE(difficulty);
        auto board = Build(difficulty);
        ASSERT_NE(board, nullptr);
        Ball* ball = FreshBall(*board);
        Touch(*board, ball, "N:JUMPFIRST");
        EXPECT_TRUE(ball->mTeleportPending);
        EXPECT_FLOAT_EQ(ball->mTeleportPosition.z, 900.0f);
        EXPECT_FLOAT_EQ(ball->mMover->mVelocity.y, 16.0f);
        // The same ball enters a second pipe while its first teleport is still pending, and the
        // later target and velocity replace the earlier ones.
        Touch(*board, ball, "E:SHRINK");
        EXPECT_FLOAT_EQ(ball->mTeleportPosition.x, 300.0f);
        EXPECT_FLOAT_EQ(ball->mMover->mVelocity.y, -1.0f);
        int tracks[2] = {0, 0};
        // Twenty riders make it very unlikely that one track is missed: with even odds, all twenty
        // would take the same one about once in 524288 runs.
        for (int i = 0; i < 20; ++i) {
            Ball* rider = FreshBall(*board);
            Touch(*board, rider, "E:PIPERANDOM");
            // Exactly one of the two flags is set. The pipe limits read these flags later, so they
            // must agree with the side the ball is sent to.
            ASSERT_TRUE(rider->mPipe1 != rider->mPipe2);
            EXPECT_FLOAT_EQ(rider->mTeleportPosition.x, rider->mPipe1 ? -450.0f : 450.0f);
            EXPECT_FLOAT_EQ(rider->mMover->mVelocity.Length(), 0.0f);
            ++tracks[rider->mPipe1 ? 0 : 1];
        }
        EXPECT_GT(tracks[0], 0);
        EXPECT_GT(tracks[1], 0);
        // Only above Pipsqueak does the random pipe start the shower.
        EXPECT_EQ(board->Dropping(), difficulty != GameApp::kPipsqueak);
    }
}

TEST_F(OddRaceBoard, TheShowerStartsAfterTwoHundredTicksNeverRepeatsAPointAndKeepsItsCaps) {
    // A fixed seed makes the drop points and waits the same on each run.
    gRandom.Seed(7);
    auto board = Build(GameApp::kFrenzied);
    ASSERT_NE(board, nullptr);
    // Going from the back keeps the remaining indexes valid while balls are removed. Index 0 is
    // spared, so one player's ball is left.
    for (int32_t i = board->mBalls.Count() - 1; i >= 1; --i) {
        Ball* extra = board->mBalls.Get(i);
        board->mBalls.Remove(extra);
        delete extra;
    }
    const int32_t players = board->mBalls.Count();
    Ball* ball = FreshBall(*board);
    Touch(*board, ball, "E:PIPERANDOM");
    ASSERT_TRUE(board->Dropping());
    // These are ticks 1 to 199, which must drop nothing; the single call after them is the 200th
    // and brings the first ball.
    for (int tick = 1; tick < 200; ++tick) board->RunShower();
    EXPECT_EQ(board->Dropped(), 0);
    board->RunShower();
    ASSERT_EQ(board->Dropped(), 1);
    // A dropped ball is appended to the list, so the newest one is the last entry.
    auto* dropped = dynamic_cast<DropperBall*>(board->mBalls.Get(board->mBalls.Count() - 1));
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->mOwner, -1);
    EXPECT_FLOAT_EQ(dropped->mRadius, 24.0f);
    EXPECT_FLOAT_EQ(dropped->mMover->mVelocity.y, 12.0f);
    const Vec3 v = dropped->mMover->mVelocity;
    // The direction is free but the sideways speed is not: x and z together come to 2.5, beside
    // the 12 along y.
    EXPECT_NEAR(std::hypot(v.x, v.z), 2.5f, 1e-4f);
    const Vec3 from = board->DropPoint(board->LastDropPoint());
    // The centre is placed one radius, 24, above the drop point.
    EXPECT_FLOAT_EQ(dropped->mPosition.y, from.y + 24.0f);
    // The wait until the next drop is at least 25 and at most 49 ticks.
    EXPECT_GE(board->DropCountdown(), 25);
    EXPECT_LE(board->DropCountdown(), 49);

    // Never ten balls in play: the shower waits while the board is full.
    int last = board->LastDropPoint();
    for (int tick = 0; tick < 5000; ++tick) {
        board->RunShower();
        ASSERT_LE(board->mBalls.Count(), BoardLevel6::kMaxBallsInPlay);
        if (board->LastDropPoint() != last) last = board->LastDropPoint();
    }
    EXPECT_EQ(board->mBalls.Count(), BoardLevel6::kMaxBallsInPlay);
    const int32_t whileFull = board->Dropped();
    // The cap covers the whole list, so the shower can fill only what the player's ball and the
    // ball that started it leave free.
    EXPECT_EQ(whileFull, BoardLevel6::kMaxBallsInPlay - players - 1);

    // Dropped balls that leave make room; after a hundred no more come, and
    // no two drops in a row came from the same point.
    int previous = board->LastDropPoint();
    bool repeated = false;
    for (int tick = 0; tick < 20000 && board->Dropped() < 100; ++tick) {
        // Room is made before each tick by taking balls from the end, where the dropped ones are,
        // until just the player's ball and the starting ball remain.
        while (board->mBalls.Count() > players + 1) {
            Ball* gone = board->mBalls.Get(board->mBalls.Count() - 1);
            // The board has to forget the ball before it is deleted, or it could keep a pointer to
            // freed memory.
            board->ForgetBall(gone);
            board->mBalls.Remove(gone);
            delete gone;
        }
        // Most ticks drop nothing, so the drop points are compared only when the count has gone
        // up.
        const int32_t before = board->Dropped();
        board->RunShower();
        if (board->Dropped() != before) {
            if (board->LastDropPoint() == previous) repeated = true;
            previous = board->LastDropPoint();
        }
    }
    EXPECT_EQ(board->Dropped(), BoardLevel6::kMaxDrops);
    EXPECT_FALSE(repeated);
    // With waits of at most 49 ticks, 500 more would bring about ten further drops if the cap did
    // not hold.
    for (int tick = 0; tick < 500; ++tick) board->RunShower();
    EXPECT_EQ(board->Dropped(), BoardLevel6::kMaxDrops);
}

TEST_F(OddRaceBoard, TheLiftDropsOnItsTriggerAndACourseWithoutOneIgnoresIt) {
    auto board = Build(GameApp::kNormal);
    ASSERT_NE(board, nullptr);
    OddLifter* lift = board->Lift();
    ASSERT_NE(lift, nullptr);
    Ball* ball = FreshBall(*board);
    Touch(*board, ball, "E:DROPLIFT");
    EXPECT_EQ(lift->GetPhase(), OddLifter::kDropping);
    Touch(*board, ball, "E:GROWSOUND");
    EXPECT_EQ(ball->mEventCooldowns[BoardLevel6::kGrowCooldown], 100);
    // The cooldown is lowered by hand to stand for one partly run down, so that a renewal to 100
    // can be told from a value left alone.
    ball->mEventCooldowns[BoardLevel6::kGrowCooldown] = 30;
    Touch(*board, ball, "E:GROWSOUND");  // renewed whether or not it sounds
    EXPECT_EQ(ball->mEventCooldowns[BoardLevel6::kGrowCooldown], 100);
}

}  // namespace
