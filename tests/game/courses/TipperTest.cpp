// The tipper's timeline, tick by tick, on a board that holds only a floor.
#include "game/courses/Tipper.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/geometry/MeshCollision.h"
#include "framework/util/Random.h"
#include "game/core/Board.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;

class TipperTest : public ::testing::Test {
protected:
    void SetUp() override {
        mBoard.mCollision = fixtures::CollisionWorld(NodeLayout{{PartLayout{"floor", fixtures::Floor(500)}}, {}}).release();
        mPlate = fixtures::VisualWorld(NodeLayout{{PartLayout{"tipper", fixtures::Floor(60)}}, {}});
        mShape = std::make_unique<MeshCollision>(*mPlate);
    }
    void TearDown() override {
        mTipper.reset();
        mShape.reset();
    }

    Tipper& Make(int32_t seed) {
        gRandom.Seed(seed);
        mTipper = std::make_unique<Tipper>(&mBoard, *mPlate);
        mTipper->TakeCollision(std::make_unique<MeshCollision>(*mShape));
        return *mTipper;
    }

    // Ticks until the phase changes (at most limit); the count.
    static int TicksIn(Tipper& tipper, int limit = 1000) {
        const Tipper::Phase phase = tipper.GetPhase();
        for (int n = 1; n <= limit; ++n) {
            tipper.Update();
            if (tipper.GetPhase() != phase) return n;
        }
        return -1;
    }

    Board mBoard{nullptr};
    std::unique_ptr<MeshWorld> mPlate;
    std::unique_ptr<MeshCollision> mShape;
    std::unique_ptr<Tipper> mTipper;
};

TEST_F(TipperTest, ItRestsTipsHoldsAndReturnsOnTime) {
    // The rise depends on the target only: (tilt + 1) x 1.05 from 0.
    struct Case {
        float target;
        int tippingTicks;
    } cases[] = {{45, 24}, {69, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Find a seed that draws this target.
        Tipper* tipper = nullptr;
        for (int32_t seed = 1; seed < 5000; ++seed) {
            Tipper& t = Make(seed);
            const int32_t wait = t.Wait();
            ASSERT_GE(wait, 50);
            ASSERT_LE(wait, 149);
            ASSERT_EQ(TicksIn(t), wait);
            if (t.TargetTilt() == c.target) {
                tipper = &t;
                break;
            }
        }
        ASSERT_NE(tipper, nullptr);
        ASSERT_EQ(tipper->GetPhase(), Tipper::kTipping);
        EXPECT_TRUE(tipper->Listed());
        EXPECT_EQ(TicksIn(*tipper), c.tippingTicks);
        EXPECT_EQ(tipper->Tilt(), c.target);
        EXPECT_EQ(TicksIn(*tipper), Tipper::kHoldTicks);
        EXPECT_EQ(tipper->Tilt(), c.target);
        const int returning = TicksIn(*tipper);
        EXPECT_GT(returning, 10);
        EXPECT_EQ(tipper->Tilt(), 0.0f);
        EXPECT_FALSE(tipper->Listed());
        // Afterwards it rests 55 ticks each time.
        EXPECT_EQ(TicksIn(*tipper), Tipper::kRestTicks);
    }
}

TEST_F(TipperTest, TheBoardsCollisionHoldsItOnlyWhileItIsTipped) {
    Tipper& tipper = Make(7);
    for (int tick = 0; tick < 800; ++tick) {
        tipper.Update();
        ASSERT_EQ(tipper.Listed(), tipper.GetPhase() != Tipper::kResting) << tick;
        // Drawn only while tipped: never while resting (it starts from 0 on
        // its first tipping tick).
        if (tipper.GetPhase() == Tipper::kResting) {
            ASSERT_EQ(tipper.Tilt(), 0.0f) << tick;
        }
        if (tipper.GetPhase() == Tipper::kHolding) {
            ASSERT_GE(tipper.Tilt(), 45.0f) << tick;
        }
    }
}

TEST_F(TipperTest, ATipperDeletedWhileTippedLeavesTheCollisionWorld) {
    Tipper& tipper = Make(3);
    while (tipper.GetPhase() != Tipper::kHolding) tipper.Update();
    ASSERT_TRUE(tipper.Listed());
    mTipper.reset();  // the sanitizer build sees a listed copy left behind
    SUCCEED();
}

}  // namespace
