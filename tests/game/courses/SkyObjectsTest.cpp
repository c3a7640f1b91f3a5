// The Sky race's pop cylinder, trap door and magnifying glass, each on the
// smallest world that shows it: a plain board in a started game, the
// object, and a ball or two where the case puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PathBall.h"
#include "game/core/SmokeParticle.h"
#include "game/courses/BBridge.h"
#include "game/courses/Magnifyer.h"
#include "game/courses/MasterPopCylinder.h"
#include "game/courses/SkyPopCylinder.h"
#include "game/courses/SkyTrapdoor.h"
#include "tests/game/courses/ObstacleFixtures.h"
#include "tests/game/GameHarness.h"

namespace {

// Each case drives one object by hand, calling its Update once per tick and reading its state in
// between, so durations can be checked to the exact tick. The fixture gives every test a fresh
// board and a fresh block template, and the objects are built on these. Where an object has a
// collider, TakeCollision hands it to the test, which keeps it alive beside the object, casts
// against it or places it on the board. Pop, Touch and Tip are the triggers, and the expected tick
// counts run from them.
std::unique_ptr<MeshWorld> Block() {
    return obstacles::Template("block");
}

class SkyObjects : public gametest::GameFixture {
protected:
    // A skipped base SetUp ends only that function, so the check here is needed to stop before a
    // board is built on a game that may not be there. Both pointers then stay null, which
    // TearDown's resets accept.
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped()) return;
        mBoard = std::make_unique<Board>(mGame.get());
        mWorld = Block();
    }
    // The board was built on a raw pointer to the game, so it must go before the base class tears
    // the game down.
    void TearDown() override {
        mBoard.reset();
        mWorld.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<Board> mBoard;
    std::unique_ptr<MeshWorld> mWorld;
};

// The ticks after a pop at which the cylinder's state changes.
struct Timeline {
    // Each is a tick number counted from 1 at the start of RunCylinder, and 0 means the state was
    // not entered within the limit.
    int up, sinking, down;
};

// Finds the ticks by comparing mState before and after each Update, and stops at the first return
// to kDown. Call it straight after Pop, or the numbers no longer count from the pop.
Timeline RunCylinder(SkyPopCylinder& cylinder, int limit = 1000) {
    Timeline t{0, 0, 0};
    for (int tick = 1; tick <= limit && !t.down; ++tick) {
        const int before = cylinder.mState;
        cylinder.Update();
        if (cylinder.mState == before) continue;
        if (cylinder.mState == SkyPopCylinder::kUp) t.up = tick;
        if (cylinder.mState == SkyPopCylinder::kSinking) t.sinking = tick;
        if (cylinder.mState == SkyPopCylinder::kDown) t.down = tick;
    }
    return t;
}

TEST_F(SkyObjects, ACylinderShootsUpWaitsAndSinksOnARaceAndLongerOnAnArena) {
    struct Case {
        bool arena;
        Timeline expected;
    } cases[] = {{false, {14, 64, 87}}, {true, {14, 214, 237}}};
    // Rising keeps three quarters of the drop each tick: 45 x 0.75^13 is 1.07 and 45 x 0.75^14 is
    // 0.80, the first value under 1, so it is up at tick 14. A race waits 50 ticks (64) and an
    // arena 200 (214). Sinking 2 a tick then needs 23 steps to cover 45, giving 87 and 237, and
    // the last step is cut short so that the drop ends exactly at kLowered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arena ? "arena" : "race");
        mGame->mRumble = c.arena;
        SkyPopCylinder cylinder(mBoard.get(), Vec3(10, 100, 20), *mWorld);
        std::unique_ptr<MeshCollision> collision(cylinder.TakeCollision());
        cylinder.Update();
        EXPECT_EQ(cylinder.mState, SkyPopCylinder::kDown);  // nothing happens unpopped
        EXPECT_EQ(cylinder.mDrop, SkyPopCylinder::kLowered);
        cylinder.Pop();
        const Timeline t = RunCylinder(cylinder);
        EXPECT_EQ(t.up, c.expected.up);
        EXPECT_EQ(t.sinking, c.expected.sinking);
        EXPECT_EQ(t.down, c.expected.down);
        EXPECT_EQ(cylinder.mDrop, SkyPopCylinder::kLowered);
    }
    mGame->mRumble = false;
}

// The second pop must neither restart the rise from the bottom nor shorten the wait: up at 9, 50
// ticks of waiting to 59, then the same 23 sinking steps to 82.
TEST_F(SkyObjects, ACylinderPoppedWhileSinkingRisesFromWhereItIsAndWaitsItsFullTime) {
    SkyPopCylinder cylinder(mBoard.get(), Vec3(), *mWorld);
    std::unique_ptr<MeshCollision> collision(cylinder.TakeCollision());
    cylinder.Pop();
    while (cylinder.mState != SkyPopCylinder::kSinking) cylinder.Update();
    for (int i = 0; i < 5; ++i) cylinder.Update();
    ASSERT_EQ(cylinder.mDrop, 10.0f);  // five sinking steps of 2 after the first
    cylinder.Pop();
    // From 10 below: 10 x 0.75^n drops under 1 after 9 ticks.
    const Timeline t = RunCylinder(cylinder);
    EXPECT_EQ(t.up, 9);
    EXPECT_EQ(t.sinking, 59);
    EXPECT_EQ(t.down, 82);
}

// Casts against the collider rather than reading mDrop, because the collider lags by one tick:
// Update places it first and changes the drop afterwards. One rising step takes 45 to 33.75, far
// more than the 0.5 tolerance, so a changed order would show.
TEST_F(SkyObjects, ACylinderIsShownAtTheDropItHadWhenTheTickBegan) {
    SkyPopCylinder cylinder(mBoard.get(), Vec3(0, 100, 0), *mWorld);
    std::unique_ptr<MeshCollision> collision(cylinder.TakeCollision());
    const Vec3 down(0, -1, 0);
    cylinder.Update();
    EXPECT_NEAR(collision->SphereCast(Vec3(0, 500, 0), down, 1).y, 100 - 45, 0.5f);
    cylinder.Pop();
    cylinder.Update();  // shown at 45 below still; now 33.75 below
    EXPECT_NEAR(collision->SphereCast(Vec3(0, 500, 0), down, 1).y, 100 - 45, 0.5f);
    cylinder.Update();
    EXPECT_NEAR(collision->SphereCast(Vec3(0, 500, 0), down, 1).y, 100 - 33.75f, 0.5f);
}

TEST_F(SkyObjects, TheTrapDoorOpensOnceReleasesOneBallOnThePathAndCloses) {
    SkyTrapdoor door(mBoard.get(), Vec3(0, 0, 0), 90, *mWorld);
    std::unique_ptr<MeshCollision> collision(door.TakeCollision());
    SplinePath path;
    door.mPath = &path;
    door.mSpot = Vec3(5, 30, 7);
    for (int i = 0; i < 20; ++i) door.Update();
    EXPECT_EQ(door.mAngle, 0.0f);  // shut until popped
    // The count before the release doubles as the index of the released ball, since a new ball
    // goes to the end of the list.
    const int32_t balls = mBoard->mBalls.Count();
    door.Pop();
    door.Pop();  // the second does nothing
    EXPECT_EQ(door.mAngle, 1.0f);
    int released = 0, shut = 0;
    for (int tick = 1; tick <= 200; ++tick) {
        const bool was = door.mReleased;
        door.Update();
        if (!was && door.mReleased) released = tick;
        // The angle is also 0 before the first pop, so the release has to have happened before a
        // zero counts as shut. It closes at tick 12 + 94 = 106, well inside the 200 ticks run.
        if (door.mReleased && door.mAngle == 0.0f && !shut) shut = tick;
    }
    EXPECT_EQ(released, 12);
    EXPECT_EQ(shut - released, 94);
    ASSERT_EQ(mBoard->mBalls.Count(), balls + 1);
    auto* ball = dynamic_cast<PathBall*>(mBoard->mBalls.Get(balls));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mPath, &path);
    EXPECT_EQ(door.mReleasedBall, ball);
    EXPECT_NEAR((ball->mPosition - Vec3(5, 30, 7)).Length(), 0.0f, 1e-4f);
    EXPECT_EQ(ball->mNoCourseCollisionTicks, 15);
    EXPECT_NEAR((ball->mMover->mVelocity - Vec3(-3, 10, 0)).Length(), 0.0f, 1e-4f);
    // Popped again later, it stays shut.
    door.Pop();
    door.Update();
    EXPECT_EQ(door.mAngle, 0.0f);
    EXPECT_EQ(mBoard->mBalls.Count(), balls + 1);
}

// mReleased marks that the moment of release has passed, not that a ball exists. The 120 ticks go
// beyond both the release at 12 and the closing at 106.
TEST_F(SkyObjects, ATrapDoorOnACourseWithoutThePathOpensButLetsNoBallOut) {
    SkyTrapdoor door(mBoard.get(), Vec3(), 0, *mWorld);
    std::unique_ptr<MeshCollision> collision(door.TakeCollision());
    ASSERT_EQ(door.mPath, nullptr);  // the plain board has no course world
    const int32_t balls = mBoard->mBalls.Count();
    door.Pop();
    for (int tick = 0; tick < 120; ++tick) door.Update();
    EXPECT_TRUE(door.mReleased);
    EXPECT_EQ(mBoard->mBalls.Count(), balls);
}

// A touch queues the ball, and only a touch on an empty queue also flips the target angle by half
// a turn. The flip may go either way, so the angles are compared by absolute difference.
TEST_F(SkyObjects, TheGlassTurnsOnlyForATouchThatFindsItIdleAndChasesItsFirstTarget) {
    Magnifyer glass(mBoard.get(), Vec3(0, 200, 0), nullptr);
    Ball a(mBoard.get()), b(mBoard.get());
    a.mPosition = Vec3(1000, 26, 0);
    b.mPosition = Vec3(-1000, 26, 0);
    gRandom.Seed(7);
    glass.Touch(&a);
    const float turned = glass.mTargetAngle;
    EXPECT_EQ(std::fabs(turned - 90.0f), 180.0f);
    glass.Touch(&b);
    glass.Touch(&a);  // already queued
    EXPECT_EQ(glass.mTargetAngle, turned);
    EXPECT_EQ(glass.TargetCount(), 2);
    EXPECT_EQ(glass.FirstTarget(), &a);
    // It heads for a, speeding up to 6 a tick, level, never down to it.
    for (int tick = 0; tick < 30; ++tick) glass.Update();
    // At the full 6 a tick, 30 ticks would cover 180, so the bound of 100 leaves room for the run
    // up to that speed.
    EXPECT_GT(glass.mPosition.x, 100.0f);
    EXPECT_NEAR(glass.mVelocity.Length(), 6.0f, 1e-3f);
    EXPECT_EQ(glass.mPosition.y, 200.0f);
    // It turns half a degree a tick towards its new angle.
    EXPECT_NEAR(std::fabs(glass.mAngle - 90.0f), 15.0f, 1e-3f);
    // Once a is taken out, b is chased; the flip comes again only when idle.
    glass.Remove(&a);
    EXPECT_EQ(glass.FirstTarget(), &b);
    glass.Remove(&b);
    glass.Touch(&b);
    // The new flip is measured from the previous target angle, not from mAngle, which has turned
    // only 15 degrees by now. A target of 270, for example, becomes 90 or 450.
    EXPECT_EQ(std::fabs(glass.mTargetAngle - turned), 180.0f);
}

// The glass moves by the old velocity first and then keeps 95% of it, so x advances by the full 4
// while the speed left is 3.8.
TEST_F(SkyObjects, WithNothingToChaseTheGlassDriftsToAStop) {
    Magnifyer glass(mBoard.get(), Vec3(), nullptr);
    glass.mVelocity = Vec3(4, 0, -2);
    glass.Update();
    EXPECT_NEAR(glass.mPosition.x, 4.0f, 1e-5f);
    EXPECT_NEAR(glass.mVelocity.x, 3.8f, 1e-5f);
    EXPECT_NEAR(glass.mVelocity.z, -1.9f, 1e-5f);
}

TEST_F(SkyObjects, ABallHeldUnderTheGlassHeatsUntilItBreaksInSmoke) {
    Magnifyer glass(mBoard.get(), Vec3(0, 200, 0), nullptr);
    // Handed to the board's list and not deleted here. The break takes it off the glass's targets
    // but leaves the object itself, which the last check still reads.
    auto* ball = new Ball(mBoard.get());
    mBoard->mBalls.Add(ball);
    ball->mPosition = Vec3(0, 26, 0);
    glass.Touch(ball);
    int broke = 0;
    for (int tick = 1; tick <= 60 && !broke; ++tick) {
        // Held still under the glass; its own cooling is left out.
        ball->mPosition = Vec3(0, 26, 0);
        // Taken afresh each tick, since nothing updates the board here and the puffs of earlier
        // ticks stay in the list. The smoke is counted by type for the same reason: the puffs must
        // not be added to the 24.
        const int32_t effects = mBoard->mEffects.Count();
        glass.Update();
        if (!glass.Targets(ball)) {
            broke = tick;
            EXPECT_EQ(ball->mHeat, 0.0f);
            int smoke = 0;
            for (int32_t k = 0; k < mBoard->mEffects.Count(); ++k)
                if (dynamic_cast<SmokeParticle*>(mBoard->mEffects.Get(k))) ++smoke;
            EXPECT_EQ(smoke, 24);
        } else {
            EXPECT_TRUE(ball->mBurning);
            EXPECT_NEAR(ball->mHeat, 0.025f * float(tick), 1e-4f);
            EXPECT_EQ(mBoard->mEffects.Count(), effects + 1);  // one darkening puff
        }
    }
    // Above 1.1 after 45 steps of 0.025 (44 give 1.1 itself, give or take a bit).
    EXPECT_GE(broke, 44);
    EXPECT_LE(broke, 45);
    // The next tick no ball burns.
    glass.Update();
    EXPECT_FALSE(ball->mBurning);
}

// The ball is a target in all three cases, so being chased is not enough to be burnt. The edge of
// the reach lies between 62 and 63.
TEST_F(SkyObjects, ABallOutOfReachOfTheGlassIsNotScorched) {
    struct Case {
        float x;
        bool burns;
    } cases[] = {{62, true}, {63, false}, {200, false}};  // the integer estimate reads 62 along an axis as 59
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Magnifyer glass(mBoard.get(), Vec3(0, 200, 0), nullptr);
        Ball ball(mBoard.get());
        ball.mPosition = Vec3(c.x, 26, 0);
        glass.Touch(&ball);
        // The glass first moves a third of a unit towards the ball; whole
        // units are compared.
        glass.Update();
        EXPECT_EQ(ball.mBurning, c.burns);
        EXPECT_EQ(ball.mHeat > 0.0f, c.burns);
        // The ball is destroyed before the glass at the end of the loop body, so it leaves the
        // queue first and no dead pointer stays behind.
        glass.Remove(&ball);
    }
}

TEST_F(SkyObjects, AHammeredCylinderDropsFortyOnceAndLeavesNoCollisionAnywhere) {
    auto* cylinder = new MasterPopCylinder(mBoard.get(), Vec3(0, 100, 0), *mWorld);
    MeshCollision* collision = cylinder->TakeCollision();
    // Placed as the board places an object and its collider.
    mBoard->mObjects.Add(cylinder);
    mBoard->mColliders.Add(collision);
    auto level = std::make_unique<MeshCollision>(*mWorld);
    // The board keeps only a raw pointer to this local level, and it outlives the test body. That
    // is why the pointer is cleared again below before the level goes.
    mBoard->mCollision = level.get();
    level->AddToColliderList(collision);
    cylinder->Update();
    cylinder->Pop();
    cylinder->Pop();
    cylinder->Update();
    EXPECT_FLOAT_EQ(cylinder->mHome.y, 60.0f);
    EXPECT_EQ(cylinder->Collision(), nullptr);
    // The old pointer serves only as a key to look up here. It is not to be dereferenced, as the
    // cylinder has given its collider up.
    EXPECT_FALSE(mBoard->mColliders.Contains(collision));
    EXPECT_TRUE(level->ColliderList().empty());
    mBoard->mCollision = nullptr;
    // Taken off the list before the delete, or the board would be left with a dead object when
    // TearDown destroys it.
    mBoard->mObjects.Remove(cylinder);
    delete cylinder;
}

// The climb of 210 takes 50 to 260 and equals 20 + 19 + ... + 1, one term for each of the 20
// ticks. The side shift and the spin share a sign, which the tipping direction sets.
TEST_F(SkyObjects, ATippedBridgeFliesUpTwoHundredAndTenSpinningThenFallsForEver) {
    struct Case {
        bool leftward;
        float side, spin;
    } cases[] = {{false, 100, 100}, {true, -100, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftward);
        BBridge bridge(mBoard.get(), Vec3(0, 50, 0), *mWorld);
        std::unique_ptr<MeshCollision> collision(bridge.TakeCollision());
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(bridge.Update());
        EXPECT_EQ(bridge.mHome.y, 50.0f);  // standing until tipped
        bridge.Tip(c.leftward);
        float highest = 0;
        int apex = 0;
        for (int tick = 1; tick <= 20; ++tick) {
            bridge.Update();
            if (bridge.mHome.y > highest) {
                highest = bridge.mHome.y;
                apex = tick;
            }
        }
        EXPECT_EQ(highest, 260.0f);
        // Only a strictly greater height moves the apex, so 20 means the bridge was still climbing
        // on the last of these ticks.
        EXPECT_EQ(apex, 20);
        EXPECT_EQ(bridge.mHome.x, c.side);
        EXPECT_EQ(bridge.mAngle, c.spin);
        // Update must go on returning true however deep the bridge has fallen.
        for (int tick = 0; tick < 100; ++tick) EXPECT_TRUE(bridge.Update());
        EXPECT_LT(bridge.mHome.y, -1000.0f);
    }
}

}  // namespace
