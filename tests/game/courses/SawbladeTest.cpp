/*
 * Steps a giant sawblade through its life on the fixture's board: sunk, rising and spinning up
 * after an alert, then running off along its axis once activated. SetBreakPoint gives the saw its
 * number, which decides the direction of the run and the plane in which it breaks balls, and the
 * place where it cuts a bridge. Alert and Activate are separate, and tests of the run alone
 * activate the saw without alerting it. Results are read from its position, the bridges, and the
 * shards and effects on the board.
 */
#include "game/courses/Sawblade.h"

#include <gtest/gtest.h>

#include "framework/util/Random.h"
#include "game/courses/Bridge.h"
#include "tests/game/courses/ExpertObstacleWorld.h"

namespace {

using experttest::ObstacleTest;

class SawbladeTest : public ObstacleTest {};

TEST_F(SawbladeTest, AlertedItRisesIn122TicksAndSpinsUpTo25) {
    Sawblade saw(mBoard.get(), Vec3(0, 0, 0));
    saw.SetBreakPoint(1, Vec3(0, 0, -100));
    for (int n = 0; n < 20; ++n) saw.Update();
    EXPECT_EQ(saw.Sink(), Sawblade::kSunk) << "nothing before the alert";
    saw.Alert();
    saw.Alert();  // once only
    int risen = 0;
    for (int tick = 1; tick <= 300; ++tick) {
        saw.Update();
        // Keeps the first tick at which the saw is fully up; later ticks at 0 must not overwrite
        // it.
        if (!risen && saw.Sink() == 0.0f) risen = tick;
    }
    EXPECT_EQ(risen, 122);
    EXPECT_FLOAT_EQ(saw.Spin(), Sawblade::kTopSpin);
    EXPECT_FALSE(saw.Active());
    EXPECT_EQ(saw.Position().z, 0.0f) << "it runs only once active";
}

TEST_F(SawbladeTest, ActiveItRunsFasterEachTickAlongItsAxisAndStopsAfter5000) {
    struct Case {
        int32_t number;
        Vec3 along;
    } cases[] = {{1, Vec3(0, 0, -1)}, {2, Vec3(1, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Sawblade saw(mBoard.get(), Vec3(0, 0, 0));
        // The break point lies far beyond the run limit, so this run ends by distance and not by
        // anything at the break point.
        saw.SetBreakPoint(c.number, c.along * 10000.0f);
        EXPECT_EQ(saw.Heading(), c.number == 2 ? -90.0f : 0.0f);
        saw.Activate();
        float run = 0, speed = 0;
        int ticks = 0;
        while (saw.Update()) {
            // The position moves by the old speed before the speed grows, so the first tick covers
            // nothing. After n ticks the run is 0.15 * n * (n - 1): 0, 0.3, 0.9 and so on, passing
            // 5000 at tick 184.
            run += speed;
            speed += 0.3f;
            ++ticks;
            const Vec3& p = saw.Position();
            // The tolerance grows with the distance because rounding adds up over the run.
            ASSERT_NEAR(p.x * c.along.x + p.z * c.along.z, run, 1e-2f * (1 + run / 100)) << ticks;
            ASSERT_LT(ticks, 1000);
        }
        const Vec3& p = saw.Position();
        EXPECT_GT(p.x * c.along.x + p.z * c.along.z, Sawblade::kRunLimit);
    }
}

TEST_F(SawbladeTest, PassingItsBreakPointItCutsOneBridgeOfItsListOnce) {
    MeshWorld& deck = ObjectWorld();
    Bridge a(mBoard.get(), deck, Vec3(-100, 0, -300), 0);
    Bridge b(mBoard.get(), deck, Vec3(100, 0, -300), 0);
    TypedList<Bridge> bridges;
    bridges.Add(&a);
    bridges.Add(&b);
    Sawblade saw(mBoard.get(), Vec3(0, 0, 0));
    saw.SetBreakPoint(1, Vec3(0, 0, -300));
    saw.SetBridges(&bridges);
    saw.Activate();
    bool cutEarly = false;
    for (int n = 0; n < 300; ++n) {
        saw.Update();
        // The saw runs toward -z, so z at or above -300 means it has not passed the break point
        // yet. It is at -297 after 45 ticks and at -310.5 after 46; the remaining ticks show that
        // the second bridge is left standing.
        if (saw.Position().z >= -300.0f && saw.CutDone()) cutEarly = true;
    }
    EXPECT_FALSE(cutEarly);
    EXPECT_TRUE(saw.CutDone());
    EXPECT_EQ(int(!a.Standing()) + int(!b.Standing()), 1);
}

// The cut counts as done even when no bridge could be picked, so the saw doesn't try again on
// later ticks. The break point at 10 is passed on the ninth tick.
TEST_F(SawbladeTest, AListShorterThanTwoBridgesMayLeaveNothingToCutButNeverFails) {
    MeshWorld& deck = ObjectWorld();
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        gRandom.Seed(seed);
        Bridge only(mBoard.get(), deck, Vec3(0, 0, -50), 0);
        TypedList<Bridge> one;
        one.Add(&only);
        TypedList<Bridge> none;
        for (TypedList<Bridge>* list : {&one, &none}) {
            Sawblade saw(mBoard.get(), Vec3(0, 0, 0));
            saw.SetBreakPoint(1, Vec3(0, 0, -10));
            saw.SetBridges(list);
            saw.Activate();
            for (int n = 0; n < 40; ++n) saw.Update();
            EXPECT_TRUE(saw.CutDone());
        }
        // The bridge and the saws die with this pass while the board lives on, so its update list
        // must not keep pointers to them.
        mBoard->mUpdateList.Clear();
    }
}

TEST_F(SawbladeTest, ItIsDeadlyWhereItStandsBeforeRisingAndANumberlessSawNever) {
    struct Case {
        const char* what;
        int32_t number;
        Vec3 ball;
        bool breaks;
    } cases[] = {
        {"in the blade's plane", 1, Vec3(0, 50, 20), true},
        {"just under the radius across the plane", 1, Vec3(25.9f, 0, 0), true},
        {"a radius across the plane", 1, Vec3(27, 0, 0), false},
        {"beyond the blade's reach", 1, Vec3(0, 0, 128), false},
        {"saw 2 cuts across z", 2, Vec3(40, 0, 0), true},
        {"saw 2 spares a ball off its plane", 2, Vec3(0, 0, 30), false},
        {"a saw of no number", 0, Vec3(0, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The board is shared by the cases. Old balls are removed, and shards are counted as a
        // difference because those of earlier cases may remain.
        mBoard->mBalls.Clear();
        Ball* ball = Add(c.ball);
        Sawblade saw(mBoard.get(), Vec3(0, 0, 0));
        if (c.number != 0) saw.SetBreakPoint(c.number, Vec3(0, 0, 0));
        const int32_t before = Shards();
        saw.Update();
        EXPECT_EQ(Shards() > before, c.breaks);
        (void)ball;
    }
}

TEST_F(SawbladeTest, ARunningSawThrowsSparksEverySecondTick) {
    Sawblade saw(mBoard.get(), Vec3(0, 0, 0));
    saw.SetBreakPoint(1, Vec3(0, 0, -100000));
    saw.Alert();
    saw.Activate();
    // The saw is updated directly and the board is not, so the sparks pile up: 20 ticks leave 10.
    // The distant break point keeps a cut out of the count.
    for (int n = 0; n < 20; ++n) saw.Update();
    EXPECT_EQ(mBoard->mEffects.Count(), 10);
}

}  // namespace
