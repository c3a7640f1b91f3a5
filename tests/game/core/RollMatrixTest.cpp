#include "game/core/RollMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Vec3 Turned(const RollMatrix& roll, const Vec3& v) { return roll.mRotation.TransformNormal(v); }

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// One step from the origin to the point.
void RollTo(RollMatrix& roll, const Vec3& to) {
    roll.SetPosition(to.x, to.y, to.z, true);
    roll.UpdateRoll();
}

// Rolling 45 units turns the shell a quarter turn, and the point on top of
// the ball (away from gravity) comes round to the front, as a ball rolls
// over the ground without slipping.
TEST(RollMatrixTest, FortyFiveUnitsTurnTheShellAQuarterTowardsTheMovement) {
    struct Case {
        int mode;
        Vec3 move;
        Vec3 up;
    };
    const Case cases[] = {
        {0, {45, 0, 0}, {0, 1, 0}},  {0, {0, 0, 45}, {0, 1, 0}},   {0, {0, 0, -45}, {0, 1, 0}},
        {1, {0, 0, 45}, {1, 0, 0}},  {1, {0, 45, 0}, {1, 0, 0}},   {2, {45, 0, 0}, {0, 0, -1}},
        {2, {0, -45, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " move " << c.move.x << ","
                                        << c.move.y << "," << c.move.z);
        RollMatrix roll;
        roll.mAxisMode = c.mode;
        RollTo(roll, c.move);
        ExpectNear(Turned(roll, c.up), c.move.Normalized());
    }
}

TEST(RollMatrixTest, MovementAlongGravityRollsNothing) {
    struct Case {
        int mode;
        Vec3 move;
    };
    const Case cases[] = {{0, {0, -5, 0}}, {1, {-5, 0, 0}}, {2, {0, 0, 5}}};
    for (const Case& c : cases) {
        RollMatrix roll;
        roll.mAxisMode = c.mode;
        RollTo(roll, c.move);
        EXPECT_EQ(roll.mRotation, Matrix()) << "mode " << c.mode;
        // The transform still follows the ball.
        ExpectNear(roll.TransformPoint(Vec3()), c.move);
    }
}

TEST(RollMatrixTest, ExtraRollTurnsTheShellOnceOnTheSpot) {
    RollMatrix roll;
    roll.mExtraRoll = Vec3(45, 0, 0);
    roll.UpdateRoll();
    ExpectNear(Turned(roll, {0, 1, 0}), {1, 0, 0});
    const Matrix afterSpin = roll.mRotation;
    roll.UpdateRoll();
    EXPECT_EQ(roll.mRotation, afterSpin);
}

TEST(RollMatrixTest, TransformIsRotationThenScaleThenPosition) {
    RollMatrix roll;
    roll.SetScale(2.0f);
    RollTo(roll, {45, 10, 0});
    // The top of a unit shell: turned to the front, doubled, moved to the ball.
    ExpectNear(roll.TransformPoint({0, 1, 0}), {47, 10, 0});
    roll.SetScale3(1.0f, 3.0f, 1.0f);
    roll.SetPosition(45, 10, 0, true);  // no movement since the last step
    roll.UpdateRoll();
    // The back of the shell has come round to the top, where y is tripled.
    ExpectNear(roll.TransformPoint({-1, 0, 0}), {45, 13, 0});
}

TEST(RollMatrixTest, IdentityKeepsTheRolledRotation) {
    RollMatrix roll;
    RollTo(roll, {30, 0, 12});
    RollTo(roll, {30, 0, 12});  // at rest: the step rolls nothing more
    const Matrix before(roll.m);
    roll.Identity();
    EXPECT_EQ(Matrix(roll.m), Matrix());
    roll.UpdateRoll();
    EXPECT_EQ(Matrix(roll.m), before);
}

// The drawing gives the shell the ball's position without moving the previous
// one, so each such step rolls the last movement once more.
TEST(RollMatrixTest, AStepWithoutANewPreviousRollsTheSameMovementAgain) {
    RollMatrix roll;
    roll.SetPosition(22.5f, 0, 0, false);
    roll.UpdateRoll();
    roll.UpdateRoll();
    ExpectNear(Turned(roll, {0, 1, 0}), {1, 0, 0});
}

TEST(RollMatrixTest, StepsAccumulateInWorldAxes) {
    RollMatrix roll;
    RollTo(roll, {45, 0, 0});   // the top goes to +x, the +x side underneath
    RollTo(roll, {45, 0, 45});  // a quarter turn about the world x axis
    // The top stays on the x axis; what was underneath comes round to the back.
    ExpectNear(Turned(roll, {0, 1, 0}), {1, 0, 0});
    ExpectNear(Turned(roll, {1, 0, 0}), {0, 0, -1});
}

TEST(RollMatrixTest, SetPositionKeepsThePreviousOnlyWhenAsked) {
    RollMatrix roll;
    roll.SetPosition(1, 2, 3, true);
    roll.SetPosition(4, 5, 6, false);
    ExpectNear(roll.mPreviousPosition, {0, 0, 0});
    roll.SetPosition(7, 8, 9, true);
    ExpectNear(roll.mPreviousPosition, {4, 5, 6});
}

}  // namespace
