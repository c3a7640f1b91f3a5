/*
 * Drives a ball through single calls and whole update steps, then reads its state back directly
 * from its fields. Rule tests build a ball on the stack and call one method, while step tests put
 * balls on the fixture's board, set the state a rule depends on and count calls to Update. Without
 * a collision world a ball has nothing to land on, so tests of contact first call SetWorld with a
 * floor or ramp. Table tests run their cases against one shared board and game, so they remove
 * balls and reset scores between cases wherever a leftover would affect the next one.
 */
#include "game/core/Ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/geometry/Math.h"
#include "tests/game/core/BallWorld.h"

namespace {

using balltest::BallWorldTest;
using balltest::FloorPart;

// Measures the heading of the vector opposite to mFacing, so both components are negated. The
// angles expected in the facing tests depend on this sign.
float HeadingOfFacing(const Ball& ball) {
    return gMath.HeadingDegrees(0.0f, 0.0f, -ball.mFacing[0], -ball.mFacing[1]);
}

// The pull the mover has, as a level.
float Level(const Ball& ball) { return ball.mMover->mGravityStrength * (ball.mRadius / 4.25f) / (3.28f * 12.0f); }

// Inverse of Level. Both use the ball's radius, so the radius must be final before this is called:
// at radius 26 a level of 4 becomes a strength of 4 * 39.36 / 6.118, about 25.7, and a later
// change of radius would make it read as another level.
void SetLevel(Ball& ball, float level) { ball.mMover->SetGravityStrength(level * 3.28f * 12.0f / (ball.mRadius / 4.25f)); }

// Adds nothing to the world fixture except a suite name. Each test gets its own newly made game
// and board, with the random generator seeded the same way.
class BallTest : public BallWorldTest {};

TEST_F(BallTest, ConstructionSetsTheDefaults) {
    // Add also runs Initialize, so the values below are those after construction and
    // initialization together.
    Ball* ball = Add(Vec3());
    EXPECT_EQ(ball->mApp, mGame.get());
    EXPECT_EQ(ball->mOwner, -1);
    EXPECT_FLOAT_EQ(ball->mRadius, 27.0f);
    EXPECT_FLOAT_EQ(ball->mPushSpeedCap, 5000.0f);
    EXPECT_FLOAT_EQ(ball->mShellMaterial.mDiffuse.a, 0.75f);
    EXPECT_TRUE(ball->mShellMaterial.mTranslucent);
    EXPECT_EQ(ball->mBlinkTimer.mPeriod, 20);
    EXPECT_FLOAT_EQ(ball->mMover->mGravityDirection.y, -1.0f);
    EXPECT_EQ(ball->mMover->mOwner, ball);
}

// --- control input ---------------------------------------------------------------

TEST_F(BallTest, AccelerateIsGatedAndScaledByTheBallsState) {
    struct Case {
        const char* name;
        std::function<void(Ball&)> setUp;
        float expectedX;  // of a push (1, 0, 0) with force 1
        bool turns;
    };
    // Above 80 dizzy ticks the push is dropped, and from 80 down to 1 a quarter of it gets
    // through. States that scale the push multiply with each other: a dizzy, shrunk piece gets
    // 0.25 * 2.5 * 0.75 = 0.46875.
    const Case cases[] = {
        {"plain", [](Ball&) {}, 1.0f, true},
        {"dizzy 81", [](Ball& b) { b.mDizzyTicks = 81; }, 0.0f, false},
        {"dizzy 80", [](Ball& b) { b.mDizzyTicks = 80; }, 0.25f, true},
        {"dizzy 1", [](Ball& b) { b.mDizzyTicks = 1; }, 0.25f, true},
        {"piece", [](Ball& b) { b.mPiece = true; }, 2.5f, true},
        {"slowed", [](Ball& b) { b.mSlowedTicks = 3; }, 0.2f, true},
        {"shrunk", [](Ball& b) { b.mShrunk = true; }, 0.75f, true},
        {"dizzy piece shrunk", [](Ball& b) { b.mDizzyTicks = 5; b.mPiece = true; b.mShrunk = true; },
         0.25f * 2.5f * 0.75f, true},
        {"fading in", [](Ball& b) { b.mFadingIn = true; }, 0.0f, false},
        {"stuck", [](Ball& b) { b.mStuck = true; }, 0.0f, false},
        {"no control", [](Ball& b) { b.mNoControlTicks = 1; }, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ball for each case, because pushes add up in the accumulator and a state set by
        // one case would carry over to the next.
        Ball ball(mBoard.get());
        c.setUp(ball);
        ball.Accelerate(1.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_FLOAT_EQ(ball.mPushAccumulator.x, c.expectedX);
        // A push that is refused must not count as heading input either, or the ball would turn
        // without being driven.
        EXPECT_EQ(ball.mHeadingInput, c.turns);
    }
}

TEST_F(BallTest, ASlowedBallSpinsItsShellOnTheSpot) {
    Ball ball(mBoard.get());
    ball.mSlowedTicks = 2;
    // The shell gets 20 of extra roll per unit of push, so 0.5 gives 10 and -1 gives -20, although
    // the same state lets only a fifth of the push into the accumulator.
    ball.Accelerate(0.5f, 0.0f, -1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ball.mRollMatrix.mExtraRoll.x, 10.0f);
    EXPECT_FLOAT_EQ(ball.mRollMatrix.mExtraRoll.z, -20.0f);
}

TEST_F(BallTest, PushUsesThePushForceAndHeadsInTheGroundPlaneOfTheGravityMode) {
    struct Case {
        GravityMode mode;
        Vec3 push;
        float heading;
    };
    // With gravity down the heading comes from x and z. With gravity along -x the negated y takes
    // the place of x, so a push of y = -1 heads to 90. With gravity along +z it is y that takes
    // the place of z, so y = 1 heads to 180. The push (0, 5, 0) has no part in the ground plane,
    // and 270 is the heading expected for that.
    const Case cases[] = {
        {kGravityDown, {0, 0, 1}, 180.0f}, {kGravityDown, {1, 0, 0}, 90.0f}, {kGravityDown, {0, 5, 0}, 270.0f},
        {kGravityNegX, {0, -1, 0}, 90.0f}, {kGravityNegX, {0, 0, 1}, 180.0f}, {kGravityPosZ, {0, 1, 0}, 180.0f},
        {kGravityPosZ, {-1, 0, 0}, 270.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " push " << c.push.x << "," << c.push.y << ","
                                        << c.push.z);
        Ball ball(mBoard.get());
        ball.SetGravityMode(c.mode);
        ball.mPushForce = 2.0f;
        ball.Push(c.push);
        EXPECT_FLOAT_EQ(ball.mTargetHeading, c.heading);
        // The push is scaled by the force without being normalized first: (0, 5, 0) with force 2
        // adds up to a length of 10.
        EXPECT_FLOAT_EQ(ball.mPushAccumulator.Length(), 2.0f * c.push.Length());
    }
}

TEST_F(BallTest, GravityModesSetTheMoverAndTheRollAxis) {
    struct Case {
        void (Ball::*set)();
        GravityMode mode;
        Vec3 direction;
    };
    // Down comes last so that it has to replace another mode, since a ball that starts with
    // downward gravity would pass without any change.
    const Case cases[] = {{&Ball::SetGravityNegX, kGravityNegX, {-1, 0, 0}},
                          {&Ball::SetGravityPosZ, kGravityPosZ, {0, 0, 1}},
                          {&Ball::SetGravityDown, kGravityDown, {0, -1, 0}}};
    Ball ball(mBoard.get());
    // Roll the ball 30 units first, so that there is an accumulated rotation that a mode change
    // could lose.
    ball.mRollMatrix.mPosition = Vec3(30, 0, 0);
    ball.mRollMatrix.UpdateRoll();
    const Matrix rolled = ball.mRollMatrix.mRotation;
    for (const Case& c : cases) {
        (ball.*c.set)();
        EXPECT_EQ(ball.mGravityMode, c.mode);
        EXPECT_EQ(ball.mRollMatrix.mAxisMode, c.mode);
        // The cases hold unit axes, so a product of 1 means the full pull lies along the expected
        // axis.
        EXPECT_FLOAT_EQ(ball.mMover->mGravityDirection.Dot(c.direction), 1.0f);
        // Changing the mode resets the matrix itself to its default but keeps the accumulated
        // rotation, and the loop checks this after every change.
        EXPECT_EQ(Matrix(ball.mRollMatrix.m), Matrix());
        EXPECT_EQ(ball.mRollMatrix.mRotation, rolled);
    }
}

TEST_F(BallTest, BonkHalvesTheSpeedButThrowsTheBallUp) {
    // The ball needs an owner here because the bonk is also counted in that player's record.
    Ball* ball = AddPlayer(0, Vec3());
    ball->mMover->mVelocity = Vec3(6.0f, -2.0f, 8.0f);
    ball->Bonk();
    EXPECT_FLOAT_EQ(ball->mMover->mVelocity.x, 3.0f);
    EXPECT_FLOAT_EQ(ball->mMover->mVelocity.z, 4.0f);
    EXPECT_FLOAT_EQ(ball->mMover->mVelocity.y, -2.5f);
    // Bonk is called without an Update after it, so the dizzy time is still at its full 100.
    EXPECT_EQ(ball->mDizzyTicks, 100);
    EXPECT_TRUE(ball->mBonkedThisStep);
    EXPECT_EQ(mGame->Record(0)->mBonks, 1);
}

TEST_F(BallTest, ABallOfNobodyNeverTouchesAPlayerRecord) {
    Ball* ball = Add(Vec3());
    // The records are made active, so that an inactive player cannot be the reason why nothing is
    // counted.
    for (int i = 0; i < PlayerRecord::kPlayerCount; ++i) mGame->Record(i)->mInactive = false;
    ball->Bonk();
    ball->mPosition = Vec3(500, 0, 0);
    ball->Update();
    ball->Break();
    ball->Respawn();
    for (int i = 0; i < PlayerRecord::kPlayerCount; ++i) {
        EXPECT_EQ(mGame->Record(i)->mBonks, 0);
        EXPECT_EQ(mGame->Record(i)->mFalls, 0);
        EXPECT_FLOAT_EQ(mGame->Record(i)->mScore, 0.0f);
    }
}

// Both calls set fixed values and do not scale or restore the old ones. A ball constructed with
// radius 27 and cap 5000 comes back from Shrink and Unshrink with 26 and 5.
TEST_F(BallTest, ShrinkAndUnshrinkSetSizeAndSpeed) {
    Ball ball(mBoard.get());
    ball.Shrink();
    EXPECT_TRUE(ball.mShrunk);
    EXPECT_FLOAT_EQ(ball.mRadius, 13.0f);
    EXPECT_FLOAT_EQ(ball.mPushSpeedCap, 2.5f);
    ball.Unshrink();
    EXPECT_FALSE(ball.mShrunk);
    EXPECT_FLOAT_EQ(ball.mRadius, 26.0f);
    EXPECT_FLOAT_EQ(ball.mPushSpeedCap, 5.0f);
}

TEST_F(BallTest, SetColorTintsTheShell) {
    Ball ball(mBoard.get());
    // The shell takes a quarter of each color channel and three quarters of the alpha: red 1
    // becomes 0.25, green 0.5 becomes 0.125 and alpha 1 becomes 0.75.
    ball.SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(ball.mShellMaterial.mDiffuse.r, 0.25f);
    EXPECT_FLOAT_EQ(ball.mShellMaterial.mDiffuse.g, 0.125f);
    EXPECT_FLOAT_EQ(ball.mShellMaterial.mDiffuse.a, 0.75f);
    EXPECT_TRUE(ball.mShellMaterial.mTranslucent);
    // An alpha of 4/3 comes out as 1 after the three-quarter scale, which is where the shell stops
    // being translucent.
    ball.SetColor(0.0f, 0.0f, 0.0f, 4.0f / 3.0f);
    EXPECT_FALSE(ball.mShellMaterial.mTranslucent);
}

TEST_F(BallTest, SmoothCameraPointSnapsFirstAndWhenCloseElseEases) {
    Ball ball(mBoard.get());
    // The calls build on each other. The first has no earlier point and snaps to 100, the second
    // covers 5 of the 100 units to its goal, and the third is only about 0.7 away and snaps again.
    ball.SmoothCameraPoint(100, 0, 0);
    EXPECT_FLOAT_EQ(ball.mCameraPoint.x, 100.0f);
    ball.SmoothCameraPoint(200, 0, 0);
    EXPECT_FLOAT_EQ(ball.mCameraPoint.x, 105.0f);
    ball.SmoothCameraPoint(105.5f, 0, 0.5f);
    EXPECT_FLOAT_EQ(ball.mCameraPoint.x, 105.5f);
    EXPECT_FLOAT_EQ(ball.mCameraPoint.z, 0.5f);
}

TEST_F(BallTest, MessageShowsForTwoHundredTicks) {
    Ball* ball = Add(Vec3());
    // Freezing keeps the ball in place while its message timer still runs.
    ball->mFrozen = true;
    ball->SetMessage("+500");
    for (int k = 0; k < 199; ++k) ball->Update();
    EXPECT_EQ(ball->mMessage, "+500");
    ball->Update();
    EXPECT_TRUE(ball->mMessage.empty());
}

// --- the update step -------------------------------------------------------------

TEST_F(BallTest, AFrozenBallOnlyRunsItsTimers) {
    Ball* ball = Add(Vec3(0, 500, 0));
    ball->mFrozen = true;
    ball->mDizzyTicks = 3;
    // Event cooldowns are not among the timers a frozen ball runs, so this stays at 3 while the
    // dizzy count drops to 2.
    ball->mEventCooldowns[0] = 3;
    ball->Update();
    EXPECT_EQ(ball->mDizzyTicks, 2);
    EXPECT_EQ(ball->mEventCooldowns[0], 3);
    EXPECT_FLOAT_EQ(ball->mPosition.y, 500.0f);
}

TEST_F(BallTest, GravityClimbsToTheCapAndAShrunkBallStartsOverAtAQuarter) {
    Ball* ball = Add(Vec3(0, 1000, 0));  // nothing underneath: the normal rule every step
    ball->Shrink();
    // Set after Shrink, because the level depends on the radius.
    SetLevel(*ball, 1.25f);
    // Each step multiplies the level by 1.5. After 4.21875 the next value would be about 6.33,
    // above the cap of 5, so the shrunk ball drops to a quarter of the cap, 1.25, and climbs
    // again.
    const float expected[] = {1.875f, 2.8125f, 4.21875f, 1.25f, 1.875f};
    for (float level : expected) {
        ball->Update();
        EXPECT_NEAR(Level(*ball), level, 1e-4f);
    }
    Ball* whole = Add(Vec3(500, 1000, 0));
    whole->mRadius = 26.0f;
    // A ball of normal size stops at the cap instead of starting over: 4 * 1.5 = 6 is held at 5.
    SetLevel(*whole, 4.0f);
    whole->Update();
    EXPECT_NEAR(Level(*whole), 5.0f, 1e-4f);
    // The speed factor scales the growth too: 5 * 1.5 * 0.5 = 3.75, so the level can fall from one
    // step to the next.
    whole->mSpeedFactor = 0.5f;
    whole->mSpeedFactorTimer = 10;
    whole->Update();
    EXPECT_NEAR(Level(*whole), 3.75f, 1e-4f);
}

TEST_F(BallTest, PushingUphillLightensGravityToItsFloor) {
    // A ramp rising towards +x, 0.5 up for every unit along.
    SetWorld({{"", {{{-2000, -1000, -2000}, {-2000, -1000, 2000}, {2000, 1000, -2000}},
                    {{-2000, -1000, 2000}, {2000, 1000, 2000}, {2000, 1000, -2000}}}}});
    struct Case {
        const char* name;
        Vec3 push;
        float floor;
        bool straining;
    };
    const Case cases[] = {
        {"uphill", {1, 0, 0}, 0.25f, true},
        // x + z = 0 counts as no input for the floor, though it points uphill.
        {"diagonal uphill", {1, 0, -1}, 1.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ramp passes through the origin, so a height of 35 puts the center about 31.3 from
        // its surface. With radius 26 the ball starts clear of the ramp and settles onto it.
        Ball* ball = Add(Vec3(0, 35, 0));
        ball->mRadius = 26.0f;
        ball->mPushSpeedCap = 0.0001f;  // the pushes count for the rules but hardly move the ball
        Settle(*ball, 20);
        // The level need not stay at its floor, so it is enough that some step reaches it.
        bool sawFloor = false;
        for (int k = 0; k < 30; ++k) {
            ball->Push(c.push);
            ball->Update();
            if (std::fabs(Level(*ball) - c.floor) < 1e-4f) sawFloor = true;
        }
        EXPECT_TRUE(sawFloor);
        EXPECT_EQ(ball->mStraining, c.straining);
        // Takes the ball off the board's list so that the next one, placed at the same point, does
        // not meet it. The fixture still owns it and frees it at the end.
        mBoard->mBalls.Remove(ball);
    }
}

TEST_F(BallTest, DistancePointsOnlyForAnOwnedActiveUnfinishedBall) {
    struct Case {
        int owner;
        bool active;
        bool finished;
        bool paid;
    };
    const Case cases[] = {{0, true, false, true},
                          {1, true, false, true},
                          {-1, true, false, false},
                          {0, false, false, false},
                          {0, true, true, false}};
    const float point = mGame->ScoreScale(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner << " active " << c.active << " finished "
                                        << c.finished);
        // Owner 0 appears in several cases, so points from an earlier case would otherwise be
        // counted again.
        for (int i = 0; i < 2; ++i) mGame->Record(i)->mScore = 0.0f;
        Ball* ball = c.owner >= 0 ? AddPlayer(c.owner, Vec3(0, 1000, 0)) : Add(Vec3(0, 1000, 0));
        ball->mActive = c.active;
        // Set after AddPlayer, which makes the record active. The unowned ball has no record to
        // set.
        if (c.owner >= 0) mGame->Record(c.owner)->mFinished = c.finished;
        ball->Update();  // anchors
        // Moving 51 units from the anchored place is enough for exactly one scaled point.
        ball->mPosition.x += 51.0f;
        ball->Update();
        const float paid = c.owner >= 0 ? mGame->Record(c.owner)->mScore : 0.0f;
        EXPECT_FLOAT_EQ(paid, c.paid ? point : 0.0f);
        if (c.owner >= 0) mGame->Record(c.owner)->mFinished = false;
        mBoard->mBalls.Remove(ball);
    }
}

TEST_F(BallTest, APieceFadesOutIn134Steps) {
    Ball* piece = Add(Vec3(0, 100000, 0));
    piece->mPiece = true;
    int steps = 0;
    // The bound of 200 ends the loop even if the piece never disappears, and the count below then
    // fails.
    while (!piece->mGone && steps < 200) {
        piece->Update();
        ++steps;
    }
    EXPECT_EQ(steps, 134);
    EXPECT_FLOAT_EQ(piece->mVisibility, 0.0f);
}

TEST_F(BallTest, AnEventPartRaisesAnEventInEveryStepOfContact) {
    SetWorld({FloorPart(2000, 0, "N:TEST")});
    Ball* ball = AddResting(Vec3());
    // The ball has already settled on the event part for 40 steps and raised events there, so only
    // the increase from here on counts.
    const int before = mBoard->mEvents;
    for (int k = 0; k < 3; ++k) ball->Update();
    // At least one event per step is required, and a step may raise more than one.
    EXPECT_GE(mBoard->mEvents - before, 3);
    EXPECT_NE(mBoard->mLastPart, nullptr);

    // Neither a ball out of play nor a piece raises events.
    ball->mActive = false;
    const int whileInactive = mBoard->mEvents;
    ball->Update();
    EXPECT_EQ(mBoard->mEvents, whileInactive);
    // Put back in play, so that being a piece is the only thing left that can hold the event back.
    ball->mActive = true;
    ball->mPiece = true;
    ball->Update();
    EXPECT_EQ(mBoard->mEvents, whileInactive);
}

TEST_F(BallTest, ABigBallCrushesASmallOneAndItsOwnerIsPaid) {
    SetWorld({FloorPart(3000)});
    const float bonus = mGame->ScoreScale(500.0f);
    // The message shows the scaled bonus cut to a whole number, while the score below is compared
    // with the uncut value.
    const std::string message = "+" + std::to_string(int(bonus));
    struct Case {
        const char* name;
        bool bigMoves;
    };
    for (const Case& c : {Case{"big rolls into small", true}, Case{"small rolls into big", false}}) {
        SCOPED_TRACE(c.name);
        mGame->Record(0)->mScore = 0.0f;
        Ball* big = AddPlayer(0, Vec3(0, 27, 0));
        // Finishing stops distance points only. The bonus for crushing a ball is still paid to a
        // finished player.
        mGame->Record(0)->mFinished = true;  // no distance points in the sum
        Ball* small = Add(Vec3(200, 14, 0));
        small->mRadius = 13.0f;
        Settle(*big, 5);
        Settle(*small, 5);
        // Whichever ball rolls, the big one must survive and its owner must be paid, so the rule
        // cannot depend on which ball's update finds the contact.
        Ball* mover = c.bigMoves ? big : small;
        mover->mMover->mVelocity = Vec3(c.bigMoves ? 20.0f : -20.0f, 0, 0);
        // Shards stay on the board between the cases, so the three pieces of each break are
        // counted as a difference.
        const int shardsBefore = Shards();
        for (int k = 0; k < 60 && !small->mGone; ++k) {
            big->Update();
            small->Update();
        }
        EXPECT_TRUE(small->mGone);
        EXPECT_FALSE(big->mGone);
        EXPECT_EQ(big->mMessage, message);
        EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, bonus);
        EXPECT_EQ(Shards() - shardsBefore, 3);
        mBoard->mBalls.Remove(big);
        mBoard->mBalls.Remove(small);
    }
}

TEST_F(BallTest, ABallAlreadyBrokenThisStepIsNotPaidForAgain) {
    SetWorld({FloorPart(3000)});
    Ball* big = AddPlayer(0, Vec3(0, 27, 0));
    mGame->Record(0)->mFinished = true;  // no distance points in the sum
    Ball* small = Add(Vec3(100, 14, 0));
    small->mRadius = 13.0f;
    small->mGone = true;  // broken earlier in the same step by another ball
    big->mMover->mVelocity = Vec3(30.0f, 0, 0);
    // Twenty steps at this speed take the big ball to where the small one lies, 100 units away,
    // with time left to react to it.
    for (int k = 0; k < 20; ++k) big->Update();
    EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, 0.0f);
    EXPECT_EQ(Shards(), 0);
}

TEST_F(BallTest, ABrokenBallIsNoLongerThereToBumpInto) {
    SetWorld({FloorPart(3000)});
    Ball* rolling = AddResting(Vec3(0, 0, 0));
    Ball* broken = AddResting(Vec3(100, 0, 0));
    broken->mGone = true;
    rolling->mMover->mVelocity = Vec3(10.0f, 0, 0);
    for (int k = 0; k < 20; ++k) rolling->Update();
    // With both radii at 27 a bump would come at about x = 46. Getting past 150 shows that the
    // ball rolled straight through.
    EXPECT_GT(rolling->mPosition.x, 150.0f);
}

TEST_F(BallTest, ABallCrushedAndDeletedInOneStepIsForgottenByItsHolders) {
    SetWorld({FloorPart(3000)});
    Ball* big = AddPlayer(0, Vec3(0, 27, 0));
    mGame->Record(0)->mFinished = true;
    Ball* other = AddPlayer(1, Vec3(-600, 27, 0));
    // The enemy belongs to the board, which deletes it once it is gone.
    auto* small = new Ball(mBoard.get());
    small->mPosition = Vec3(150, 14, 0);
    small->mRadius = 13.0f;
    mBoard->mBalls.Add(small);
    big->mTargetBall = small;
    // The second holder stands far away and has no part in the crash, so its pointer must be
    // cleared as well, not just that of the ball that did the crushing.
    other->mTargetBall = small;
    big->mMover->mVelocity = Vec3(20.0f, 0, 0);
    // The board's own pass is used because it removes and deletes balls that are gone. From then
    // on small may only be compared as a pointer, never dereferenced.
    for (int k = 0; k < 60 && mBoard->mBalls.Contains(small); ++k) mBoard->UpdateBalls();
    EXPECT_FALSE(mBoard->mBalls.Contains(small));
    EXPECT_EQ(big->mTargetBall, nullptr);
    EXPECT_EQ(other->mTargetBall, nullptr);
    EXPECT_GT(Shards(), 0);
    // The steps after it go on without it.
    for (int k = 0; k < 10; ++k) mBoard->UpdateBalls();
    EXPECT_FALSE(big->mGone);
}

TEST_F(BallTest, ALongFallStartsTheFallCounterAndTheLandingBonks) {
    SetWorld({FloorPart(3000)});
    Ball* ball = AddPlayer(0, Vec3(0, 400, 0));
    int highest = 0;
    bool bonked = false;
    // Stops at the first bonk, so the checks below see the state right after the landing step.
    for (int k = 0; k < 120 && !bonked; ++k) {
        ball->Update();
        // The counter is back at 0 once the ball has landed, so its peak has to be recorded on the
        // way down.
        highest = std::max(highest, ball->mFallCounter);
        bonked = ball->mDizzyTicks > 0;
    }
    EXPECT_GE(highest, 2);
    ASSERT_TRUE(bonked);
    EXPECT_FALSE(ball->mGone);
    EXPECT_FALSE(ball->mFragile);
    EXPECT_EQ(ball->mFallCounter, 0);
    EXPECT_GE(ball->mBonkImmunityTicks, 74);
    EXPECT_EQ(mGame->Record(0)->mBonks, 1);
}

TEST_F(BallTest, AShortHopNeverStartsTheFallCounter) {
    SetWorld({FloorPart(3000)});
    Ball* ball = AddPlayer(0, Vec3(0, 60, 0));
    for (int k = 0; k < 60; ++k) {
        ball->Update();
        // Checked in every step, because a landing resets the counter and a check at the end alone
        // would miss a brief start.
        EXPECT_EQ(ball->mFallCounter, 0);
    }
    EXPECT_EQ(ball->mDizzyTicks, 0);
}

TEST_F(BallTest, OverASecondInTheAirMakesABallFragileAndItBreaksOnLanding) {
    SetWorld({FloorPart(3000)});
    struct Case {
        bool shrunk;
        bool breaks;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.shrunk ? "shrunk" : "whole");
        Ball* ball = Add(Vec3(0, 200, 0));
        if (c.shrunk) ball->Shrink();
        // Presets a full second in the air, so the next step takes it past the limit and a short
        // drop of 200 is enough to test the landing.
        ball->mMover->mAirborneTime = 1.0f;
        ball->Update();
        EXPECT_EQ(ball->mFragile, c.breaks);
        for (int k = 0; k < 100 && !ball->mGone; ++k) ball->Update();
        EXPECT_EQ(ball->mGone, c.breaks);
        mBoard->mBalls.Remove(ball);
    }
    // Covers both cases: the three pieces come from the whole ball, and the shrunk one adds none.
    EXPECT_EQ(Shards(), 3);
}

TEST_F(BallTest, FacingTurnsFifteenDegreesATickWithInputAndThreeWithout) {
    struct Case {
        bool input;
        float heading;  // from 135, towards 180 with input, towards 0 without
    };
    // The facing starts at 135. A push along +z aims at 180 and turns it by 15 to 150, while
    // without input it returns towards 0 by 3, to 132.
    for (const Case& c : {Case{true, 150.0f}, Case{false, 132.0f}}) {
        Ball* ball = Add(Vec3(0, 1000, 0));
        // A waiting ball stays in place but still turns its facing.
        ball->mWaiting = true;
        if (c.input) ball->Push(0.0f, 0.0f, 1.0f);
        ball->Update();
        EXPECT_NEAR(HeadingOfFacing(*ball), c.heading, 0.01f);
    }
}

TEST_F(BallTest, AFacingAtItsTargetStaysPut) {
    Ball* ball = Add(Vec3(0, 1000, 0));
    ball->mWaiting = true;
    // From 135 to 90 takes three turns of 15, so four steps are enough to arrive. The push is
    // repeated each step because without input the facing would drift back towards 0.
    for (int k = 0; k < 4; ++k) {
        ball->Push(1.0f, 0.0f, 0.0f);
        ball->Update();
    }
    // Whole degrees are compared, so the facing settles within one of the target.
    EXPECT_NEAR(HeadingOfFacing(*ball), 90.0f, 1.0f);
    for (int k = 0; k < 10; ++k) {
        ball->Push(1.0f, 0.0f, 0.0f);
        ball->Update();
        EXPECT_NEAR(HeadingOfFacing(*ball), 90.0f, 1.0f);
    }
}

TEST_F(BallTest, TheTeleportIsAppliedAfterEverythingElse) {
    Ball* ball = AddPlayer(0, Vec3(0, 1000, 0));
    // Waiting stops the ball's own movement, so an x of 0 in the values below can only be its
    // place before the teleport.
    ball->mWaiting = true;
    ball->mTeleportPending = true;
    ball->mTeleportPosition = Vec3(5000, 10, 5000);
    ball->Update();
    EXPECT_FALSE(ball->mTeleportPending);
    EXPECT_FLOAT_EQ(ball->mPosition.x, 5000.0f);
    EXPECT_FLOAT_EQ(ball->mPosition.y, 10.0f);
    // The step itself still saw the ball where it was.
    EXPECT_FLOAT_EQ(ball->mLookPoint.x, 0.0f);
    EXPECT_FLOAT_EQ(ball->mRollMatrix.mPosition.x, 0.0f);
    // The key is the distance to a fixed far point, cut to a whole number. It is about 172629 from
    // the old place and would be about 173343 from the new one, so it shows which position was
    // used.
    EXPECT_EQ(ball->mDrawOrderKey,
              int32_t(std::sqrt(gMath.DistanceSquared(0, 1000, 0, 100000, 100000, -100000))));
}

TEST_F(BallTest, TheStepOffsetIsAddedOnceAfterTheMove) {
    Ball* ball = Add(Vec3(0, 1000, 0));
    // With its own movement held back, the offset is the only thing that can change x. A second
    // step that applied it again would give 14.
    ball->mWaiting = true;
    ball->mStepOffset = Vec3(7, 0, 0);
    ball->Update();
    EXPECT_FLOAT_EQ(ball->mPosition.x, 7.0f);
    ball->Update();
    EXPECT_FLOAT_EQ(ball->mPosition.x, 7.0f);
}

TEST_F(BallTest, AStuckOrWaitingBallStaysWhereItIs) {
    // One flag at a time, so each of the three must hold the ball in place by itself.
    for (auto set : {&Ball::mStuck, &Ball::mWaiting, &Ball::mFadingIn}) {
        Ball* ball = Add(Vec3(0, 1000, 0));
        ball->*set = true;
        ball->mVisibility = 0.5f;  // a fading ball is still fading
        // A velocity that would carry the ball along x if the step used it. The unchanged height
        // shows that gravity is held back too.
        ball->mMover->mVelocity = Vec3(3, 0, 0);
        ball->Update();
        EXPECT_FLOAT_EQ(ball->mPosition.x, 0.0f);
        EXPECT_FLOAT_EQ(ball->mPosition.y, 1000.0f);
    }
}

TEST_F(BallTest, TarBlobsBrakeTheBallAndFallOffAfterTheirContacts) {
    SetWorld({FloorPart(3000)});
    Ball* ball = AddResting(Vec3());
    auto blob = std::make_unique<TarBlob>();
    blob->mDirection = Vec3(0, -1, 0);  // stuck to the bottom of the shell
    // Two contacts are left, so the first touch must leave the blob in place with one and the
    // second must remove it.
    blob->mContactsLeft = 2;
    ball->mTarBlobs.push_back(std::move(blob));
    ball->mRollMatrix.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, true);
    ball->mRollMatrix.UpdateRoll();
    ball->mMover->mVelocity = Vec3(2, 0, 0);
    ball->mPushSpeedCap = 5.0f;
    ball->Update();
    ASSERT_EQ(ball->mTarBlobs.size(), 1u);
    EXPECT_TRUE(ball->mTarBlobs[0]->mTouching);
    EXPECT_EQ(ball->mTarBlobs[0]->mContactsLeft, 1);
    // Staying on the ground is one contact, not one a tick.
    ball->Update();
    EXPECT_EQ(ball->mTarBlobs[0]->mContactsLeft, 1);
    // Makes the blob look as if it had left the ground, so the next step counts as a new contact.
    // That uses up the last one and the blob falls off.
    ball->mTarBlobs[0]->mTouching = false;
    ball->Update();
    EXPECT_TRUE(ball->mTarBlobs.empty());
}

}  // namespace
