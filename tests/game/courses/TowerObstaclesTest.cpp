// The castle machinery's timelines, tick by tick, each on a board that holds
// nothing but the machine (and a ball where one is needed).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/Catapult.h"
#include "game/courses/Chain.h"
#include "game/courses/Drawbridge.h"
#include "game/courses/Mace.h"
#include "game/courses/TowerTrapdoor.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;

// Builds a visual world with a single floor part under the given name, which is all that tells one
// machine's world from another's here. The caller holds the returned pointer for as long as the
// machine built from it is in use, since the machines are handed a plain reference.
std::unique_ptr<MeshWorld> Leaf(const char* part) {
    return fixtures::VisualWorld(NodeLayout{{PartLayout{part, fixtures::Floor(40)}}, {}});
}

// Common ground for the machine tests. The tests drive the machines by calling Update themselves,
// one call being one tick, so tick counts can be checked exactly.
class TowerMachines : public ::testing::Test {
protected:
    // The same seed before each test makes the random draws repeat from run to run.
    void SetUp() override { gRandom.Seed(21); }
    // A ball of the board (the board owns it).
    Ball& AddBall(const Vec3& at) {
        auto* ball = new Ball(&mBoard);
        ball->mPosition = at;
        mBoard.mBalls.Add(ball);
        return *ball;
    }
    // A board without a game behind it. As a fixture member it outlives the locals of the test
    // body, so a machine on the stack that was given its address is gone before the board is.
    Board mBoard{nullptr};
};

// --- catapult ---------------------------------------------------------------

TEST_F(TowerMachines, ACatapultHoldsFiftyTicksSwingsToFullStretchThrowsAndComesBack) {
    // The ball is put into the cup by hand, with mLoad and the control lock set directly, so this
    // test covers the timeline alone and leaves the taking of a ball to the TakeBall test.
    auto world = Leaf("E:CATAPULTBOTTOM");
    Catapult catapult(&mBoard, *world);
    catapult.mHome = Vec3(0, 0, 0);
    catapult.Update();
    Ball& ball = AddBall(Vec3(0, 26, 140));
    ball.mNoControlTicks = Catapult::kCupNoControlTicks;
    catapult.mLoad = &ball;
    catapult.Fire();
    for (int tick = 1; tick <= 50; ++tick) {
        catapult.Update();
        ASSERT_EQ(catapult.ArmAngle(), 0.0f) << tick;
    }
    // -0.25 x 1.5 a tick, -45 on the 13th.
    const float expected[] = {-0.375f, -0.5625f, -0.84375f};
    // Counts the updates from the first movement to the throw. Only the first three angles are
    // compared exactly; the rest are covered by the angle falling on each tick and by the total.
    int swing = 0;
    while (catapult.Fired()) {
        const float before = catapult.ArmAngle();
        // The ball has to turn with the arm about mHome, so its distance from there may not change
        // from one tick to the next, the tick of the throw included.
        const float distance = (ball.mPosition - catapult.mHome).Length();
        catapult.Update();
        if (swing < 3) {
            EXPECT_FLOAT_EQ(catapult.ArmAngle(), expected[swing]);
        }
        ++swing;
        ASSERT_LT(catapult.ArmAngle(), before);
        ASSERT_NEAR((ball.mPosition - catapult.mHome).Length(), distance, 1e-2f);
        // Ends the test if the arm never reaches full stretch, where the loop would otherwise run
        // forever.
        ASSERT_LE(swing, 20);
    }
    // The angle itself grows by half each tick: after 12 ticks it is about -32.4, and the 13th
    // would make it -48.7, so it is held at -45.
    EXPECT_EQ(swing, 13);
    EXPECT_EQ(catapult.ArmAngle(), Catapult::kFullSwing);
    // Thrown towards -z, free to steer, out of the cup's way for ten ticks.
    EXPECT_NEAR(ball.mMover->mVelocity.y, 12.02f, 0.01f);
    EXPECT_NEAR(ball.mMover->mVelocity.z, -12.02f, 0.01f);
    EXPECT_EQ(ball.mNoControlTicks, 0);
    EXPECT_EQ(ball.mNoCourseCollisionTicks, 10);
    EXPECT_EQ(catapult.mLoad, nullptr);
    // 50 ticks at full stretch (the throw's tick the first), the last of them
    // the first degree back, then a degree a tick.
    int back = 0;
    while (catapult.Returning()) {
        catapult.Update();
        ++back;
        ASSERT_LE(back, 200);
    }
    // The throw's tick was counted in the swing and the 50th tick at full stretch already moves
    // the arm, which leaves 48 still ticks here, then 45 ticks for 45 degrees.
    EXPECT_EQ(back, 48 + 45);
    EXPECT_EQ(catapult.ArmAngle(), 0.0f);
}

// With mLoad null the timeline must be the same as with a ball: 50 + 13 + 48 + 45 = 156 ticks. The
// loop also stops if there is a tick between swing and return on which neither Fired nor Returning
// holds, and the count would then fall short.
TEST_F(TowerMachines, AnEmptyCatapultSwingsAndComesBackThrowingNothing) {
    auto world = Leaf("E:CATAPULTBOTTOM");
    Catapult catapult(&mBoard, *world);
    catapult.Fire();
    int ticks = 0;
    while ((catapult.Fired() || catapult.Returning()) && ticks < 500) {
        catapult.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 50 + 13 + 48 + 45);
    EXPECT_FALSE(catapult.Fired());
    EXPECT_EQ(catapult.ArmAngle(), 0.0f);
}

// The plain throw splits its speed evenly between up and -z: 17 / sqrt(2) = 12.021. The high lob
// goes two up for one along, and with mLaunchSpeed at 17 its length is still 25, as 22.361 and
// 11.180 show.
TEST_F(TowerMachines, TheLaunchVelocityByKind) {
    auto world = Leaf("E:CATAPULTBOTTOM");
    struct Case {
        bool highLob;
        float speed;
        Vec3 velocity;
    } cases[] = {{false, 17, {0, 12.021f, -12.021f}}, {false, 20, {0, 14.142f, -14.142f}}, {true, 17, {0, 22.361f, -11.180f}}};
    for (const Case& c : cases) {
        Catapult catapult(&mBoard, *world);
        catapult.mHighLob = c.highLob;
        catapult.mLaunchSpeed = c.speed;
        const Vec3 v = catapult.LaunchVelocity();
        EXPECT_NEAR((v - c.velocity).Length(), 0.0f, 1e-2f) << c.highLob << " " << c.speed;
    }
}

TEST_F(TowerMachines, OnlyASteerableBallTouchingACatapultsOwnCupIsTaken) {
    auto world = Leaf("E:CATAPULTBOTTOM");
    auto other = Leaf("E:CATAPULTBOTTOM");
    // Made on the heap and entered in the board's object list, because the last check goes through
    // the board: its ForgetBall has to reach the catapult and clear mLoad.
    auto* catapult = new Catapult(&mBoard, *world);
    mBoard.mObjects.Add(catapult);
    TypedList<Catapult> catapults;
    catapults.Add(catapult);
    MeshWorld* cup = catapult->Collision();
    struct Case {
        int32_t noControl;
        bool ownCup;
        bool taken;
        int32_t noControlAfter;
    } cases[] = {{0, true, true, 1000}, {5, true, false, 5}, {0, false, false, 0}, {-3, true, true, 1000}};
    // A ball counts as steerable at zero or below, so -3 is taken and 5 is not. Taking it sets the
    // lock to 1000; a refusal leaves both the lock and mLoad as they were.
    for (const Case& c : cases) {
        Ball& ball = AddBall(Vec3(0, 26, 0));
        ball.mNoControlTicks = c.noControl;
        // Empties the cup again, so that a ball loaded by the case before cannot influence this
        // one.
        catapult->mLoad = nullptr;
        const bool taken = Catapult::TakeBall(catapults, &ball, c.ownCup ? cup : other.get());
        EXPECT_EQ(taken, c.taken) << c.noControl << c.ownCup;
        EXPECT_EQ(catapult->mLoad == &ball, c.taken);
        EXPECT_EQ(ball.mNoControlTicks, c.noControlAfter);
    }
    // A loaded ball that goes is forgotten.
    Ball& last = AddBall(Vec3());
    ASSERT_TRUE(Catapult::TakeBall(catapults, &last, cup));
    mBoard.ForgetBall(&last);
    EXPECT_EQ(catapult->mLoad, nullptr);
}

// --- trap door --------------------------------------------------------------

class Trapdoors : public TowerMachines {
protected:
    // The override replaces the base SetUp, so it has to call it or the random numbers go
    // unseeded. Both leaves get the same layout, for drawing and for collision alike.
    void SetUp() override {
        TowerMachines::SetUp();
        const NodeLayout leaf{{PartLayout{"N:TRAPDOOR", fixtures::Floor(40)}}, {}};
        mLeaf1 = fixtures::VisualWorld(leaf);
        mLeaf2 = fixtures::VisualWorld(leaf);
        mShape1 = fixtures::CollisionWorld(leaf);
        mShape2 = fixtures::CollisionWorld(leaf);
    }
    std::unique_ptr<MeshWorld> mLeaf1, mLeaf2;
    std::unique_ptr<MeshCollision> mShape1, mShape2;
};

TEST_F(Trapdoors, ATouchOpensTheDoorsTenTicksMoreAndThenTheyCloseADegreeATick) {
    TowerTrapdoor door(&mBoard, *mLeaf1, *mShape1, *mLeaf2, *mShape2);
    door.Update();
    EXPECT_EQ(door.Angle(), 0.0f);
    door.Open();
    // The opening angle starts from 0.25 and grows by a quarter each tick: 0.3125 after the first,
    // about 2.33 after the tenth.
    float expected = 0.25f;
    for (int tick = 1; tick <= 10; ++tick) {
        door.Update();
        expected *= 1.25f;
        ASSERT_FLOAT_EQ(door.Angle(), expected) << tick;
    }
    EXPECT_EQ(door.OpenTicks(), 0);
    // Held open: a touch every tick takes it to 80 and keeps it there.
    for (int tick = 0; tick < 30; ++tick) {
        door.Open();
        door.Update();
    }
    EXPECT_EQ(door.Angle(), 80.0f);
    // Ten ticks from the last touch, the touch's own included.
    for (int tick = 1; tick <= 9; ++tick) {
        door.Update();
        ASSERT_EQ(door.Angle(), 80.0f);
    }
    for (int tick = 1; tick <= 80; ++tick) {
        door.Update();
        ASSERT_FLOAT_EQ(door.Angle(), 80.0f - tick);
    }
    // One tick more than the closing needs, to show that the angle stops at 0 and does not go
    // negative.
    door.Update();
    EXPECT_EQ(door.Angle(), 0.0f);
    // Both leaves and both collision worlds lead back to the door.
    EXPECT_TRUE(door.Owns(door.FirstCollision()));
    EXPECT_TRUE(door.Owns(door.SecondCollision()));
    // The door answers for its own collision worlds, not for the shape it was built from, so a
    // lookup has to use what FirstCollision and SecondCollision return.
    EXPECT_FALSE(door.Owns(mShape1.get()));
}

TEST_F(Trapdoors, TheLeavesHingeNinetyFiveApartAndSwingOppositeWays) {
    TowerTrapdoor door(&mBoard, *mLeaf1, *mShape1, *mLeaf2, *mShape2);
    door.mHome = Vec3(100, 0, 200);
    for (int tick = 0; tick < 30; ++tick) {
        door.Open();
        door.Update();
    }
    const Matrix& first = *door.mTransform;
    const Matrix& second = *door.SecondLeaf()->mTransform;
    // The hinges lie 47.5 to either side of mHome along z, at 152.5 and 247.5. The closed leaves
    // reach towards each other, the first along +z and the second along -z, and meet at 200.
    EXPECT_NEAR(first.TransformPoint(Vec3()).z, 200.0f - 47.5f, 1e-3f);
    EXPECT_NEAR(second.TransformPoint(Vec3()).z, 200.0f + 47.5f, 1e-3f);
    // A point a leaf's width in from each hinge has gone down on both.
    EXPECT_LT(first.TransformPoint(Vec3(0, 0, 47.5f)).y, -40.0f);
    EXPECT_LT(second.TransformPoint(Vec3(0, 0, -47.5f)).y, -40.0f);
}

// --- drawbridge and chain ---------------------------------------------------

TEST_F(TowerMachines, ADrawbridgeFallsOnceAndLandsOnTheTwentyFirstTick) {
    auto world = Leaf("drawbridge");
    Drawbridge bridge(&mBoard, *world, nullptr);
    bridge.Update();
    EXPECT_EQ(bridge.Angle(), 0.0f);
    bridge.Open();
    int ticks = 0;
    bool stays = true;
    while (stays && ticks < 100) {
        // Update returns true while the bridge is still falling and false on the tick it lands,
        // which is what ends this loop. If the repeated Open restarted the fall, the loop would
        // run to its limit of 100.
        stays = bridge.Update();
        ++ticks;
        if (stays) bridge.Open();  // a second trigger while it falls changes nothing
    }
    EXPECT_EQ(ticks, 21);
    EXPECT_EQ(bridge.Angle(), 90.0f);
    // Laid flat on its landing tick.
    EXPECT_NEAR(bridge.mTransform->TransformPoint(Vec3(100, 0, 0)).y, 0.0f, 1e-3f);
    bridge.Open();
    EXPECT_EQ(bridge.Angle(), 90.0f);
}

// No Update is called here on purpose: the anchors must be usable from construction on. The finite
// check is needed beside the link count, because LinkCount gives 0 for NaN and would pass the
// limit unnoticed.
TEST_F(TowerMachines, ADrawbridgeDrawnBeforeItsFirstUpdateHasItsChainsInPlace) {
    auto world = Leaf("drawbridge");
    Drawbridge bridge(&mBoard, *world, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(std::isfinite(bridge.BridgeAnchor(i).Length()));
        EXPECT_LT(Chain::LinkCount(bridge.BridgeAnchor(i), bridge.WallAnchor(i), 20.0f), 1000);
    }
}

// The link count is the length divided by the spacing with the remainder dropped: 99.9 / 20 gives
// 4, and a length that is not a number gives 0. Links with an even index take the second tilt,
// those with an odd index the first.
TEST_F(TowerMachines, AChainAlternatesItsTwoTiltsAlongItsLength) {
    Chain chain(nullptr);
    Matrix first, second;
    first.RotateX(-80);
    second.RotateX(-100);
    chain.SetTransforms(first, second);
    struct Case {
        float length;
        int32_t links;
    } cases[] = {{100, 5}, {99.9f, 4}, {19.9f, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(Chain::LinkCount(Vec3(), Vec3(0, c.length, 0), 20), c.links) << c.length;
    EXPECT_EQ(Chain::LinkCount(Vec3(), Vec3(NAN, 0, 0), 20), 0);
    const int expected[] = {2, 1, 2, 1, 2};
    for (int i = 0; i < 5; ++i) {
        const Matrix m = chain.LinkMatrix(i, Vec3(0, 20.0f * i, 0));
        const Matrix& tilt = expected[i] == 1 ? first : second;
        // This element is the cosine of the tilt, about 0.17 at -80 and -0.17 at -100, so its sign
        // tells the two tilts apart.
        EXPECT_NEAR(m.Element(2, 2), tilt.Element(2, 2), 1e-5f) << i;
        EXPECT_NEAR(m.Element(2, 3), tilt.Element(2, 3), 1e-5f) << i;
        EXPECT_NEAR(m.TransformPoint(Vec3()).y, 20.0f * i, 1e-4f);
    }
}

// --- mace -------------------------------------------------------------------

TEST_F(TowerMachines, AnUnarmedMaceStaysRaised) {
    auto world = Leaf("N:MACE");
    Mace mace(&mBoard, *world);
    Ball& ball = AddBall(Vec3());
    for (int tick = 0; tick < 1000; ++tick) mace.Update();
    EXPECT_EQ(mace.Swing(), 0.0f);
    EXPECT_FALSE(ball.mGone);
}

TEST_F(TowerMachines, AnArmedMaceSlamsLiesRisesAndRestsAgainAndAgain) {
    auto world = Leaf("N:MACE");
    Mace mace(&mBoard, *world);
    mace.mArmed = true;
    // Updates until the phase changes and returns the number of updates, including the one that
    // left the phase. It gives 0 if the mace is not in that phase, so the calls below must follow
    // the order of the cycle.
    auto ticksIn = [&](Mace::Phase phase) {
        int n = 0;
        while (mace.GetPhase() == phase && n < 1000) {
            mace.Update();
            ++n;
        }
        return n;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ticksIn(Mace::kSwinging), 53);
        EXPECT_EQ(mace.Swing(), 80.0f);
        // The lying and resting times vary from round to round, so they are checked against a
        // range; the swing down and the rise, a degree a tick, have fixed lengths.
        const int lying = ticksIn(Mace::kLying);
        EXPECT_GE(lying, 31);
        EXPECT_LE(lying, 70);
        EXPECT_EQ(ticksIn(Mace::kRising), 80);
        EXPECT_EQ(mace.Swing(), 0.0f);
        const int resting = ticksIn(Mace::kResting);
        EXPECT_GE(resting, 11);
        EXPECT_LE(resting, 30);
    }
}

TEST_F(TowerMachines, ASlamBreaksEveryBallWithinEightyOfTheStrikingPoint) {
    auto world = Leaf("N:MACE");
    // The striking point is given in the mace's own space and moves with mHome: 150 + 1000 puts it
    // at x 1150. It is added before the mace is built from this world.
    world->mWorldData->mPoints.push_back(NamedPoint{"BREAKER", Vec3(150, 26, 0), Vec3(), Vec3(1, 1, 1), 0, {}});
    Mace mace(&mBoard, *world);
    mace.mHome = Vec3(1000, 0, 0);
    mace.mArmed = true;
    const Vec3 breaker(1150, 26, 0);
    Ball& at80 = AddBall(breaker + Vec3(0, 0, 80));
    Ball& beyond = AddBall(breaker + Vec3(80.01f, 0, 0));
    Ball& on = AddBall(breaker);
    while (mace.GetPhase() == Mace::kSwinging) {
        // Checked before each update, so the ball can only break on the update that ends the
        // swing, not while the mace is on its way down.
        ASSERT_FALSE(at80.mGone);
        mace.Update();
    }
    EXPECT_EQ(mace.Breaker(), breaker);
    // The reach includes its edge: a ball at exactly 80 is broken and one at 80.01 is spared.
    EXPECT_TRUE(at80.mGone);
    EXPECT_TRUE(on.mGone);
    EXPECT_FALSE(beyond.mGone);
}

TEST_F(TowerMachines, AMaceStartedLyingSwingsOutOfStepAndIsHarmlessUntilItSwingsDown) {
    auto world = Leaf("N:MACE");
    Mace first(&mBoard, *world), second(&mBoard, *world);
    second.StartLying(50);
    EXPECT_FALSE(first.Swinging());  // raised and unarmed
    first.mArmed = second.mArmed = true;
    EXPECT_TRUE(first.Swinging());
    EXPECT_FALSE(second.Swinging());
    int ticks = 0;
    while (second.GetPhase() == Mace::kLying) {
        second.Update();
        ++ticks;
    }
    // The count given to StartLying runs out one update late: 50 means 51 updates before the mace
    // rises.
    EXPECT_EQ(ticks, 51);
    // The 80 ticks of the rise, during which an armed mace must still report that it is not
    // swinging.
    for (int tick = 0; tick < 80; ++tick) {
        ASSERT_FALSE(second.Swinging());
        second.Update();
    }
}

}  // namespace
