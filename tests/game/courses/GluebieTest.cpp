// The glue blob on its own: its pulse, its creep and its pause while held.
#include "game/courses/Gluebie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/util/Random.h"
#include "game/core/Board.h"
#include "game/core/SwellingBubble.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;

// Blobs are built on a board with no game behind it, whose effects list is where their drips turn
// up.
class GluebieTest : public ::testing::Test {
protected:
    void SetUp() override {
        mBlob = fixtures::VisualWorld(NodeLayout{{PartLayout{"glue", fixtures::Floor(40)}}, {}});
        // The generator is global, so a fixed seed makes each test draw the same values on every
        // run.
        gRandom.Seed(11);
    }
    Board mBoard{nullptr};
    std::unique_ptr<MeshWorld> mBlob;
};

TEST_F(GluebieTest, ItsDrawsStayInTheirRanges) {
    for (int32_t seed = 1; seed <= 200; ++seed) {
        gRandom.Seed(seed);
        Gluebie glue(&mBoard, *mBlob);
        ASSERT_GE(glue.mHeading, 0.0f);
        ASSERT_LT(glue.mHeading, 360.0f);
        ASSERT_TRUE(glue.mDirection == 1.0f || glue.mDirection == -1.0f);
        ASSERT_GE(glue.mSquash, 0.5f);
        ASSERT_LE(glue.mSquash, 0.99f);
        ASSERT_GE(glue.mScale, 0.75f);
        ASSERT_LE(glue.mScale, 0.99f);
    }
}

TEST_F(GluebieTest, ItCreepsRoundItsHomeAndDripsAtEachFullSquash) {
    Gluebie glue(&mBoard, *mBlob);
    glue.mHome = Vec3(100, 0, 200);
    int drips = 0, pulses = 0;
    // Update moves the blob by the squash speed it had before the tick, so the expected step needs
    // the earlier value.
    float lastSpeed = glue.mSquashSpeed;
    for (int tick = 0; tick < 2000; ++tick) {
        const int before = mBoard.mEffects.Count();
        const float heading = glue.mHeading;
        glue.Update();
        // 55 out from the home, in its heading's direction.
        const Vec3 off = glue.mCentre - glue.mHome;
        ASSERT_NEAR(std::hypot(off.x, off.z), Gluebie::kOrbit, 1e-2f) << tick;
        const float step = glue.mHeading - heading;
        // The blob turns by 0.09 while its squash grows and by 0.45 while it shrinks. The heading
        // must not wrap at 360, or the difference would jump.
        ASSERT_NEAR(std::fabs(step), lastSpeed > 0.0f ? 0.09f : 0.45f, 1e-3f) << tick;
        ASSERT_GE(glue.mSquash, 0.5f);
        ASSERT_LE(glue.mSquash, 1.0f);
        if (mBoard.mEffects.Count() > before) {
            ++drips;
            // Exact equality holds because the squash is cut off at 1 on the tick that drips.
            EXPECT_EQ(glue.mSquash, 1.0f);
        }
        // A change from growing to shrinking marks one pulse, and the totals must match the drips
        // one for one.
        if (lastSpeed > 0.0f && glue.mSquashSpeed < 0.0f) ++pulses;
        lastSpeed = glue.mSquashSpeed;
    }
    EXPECT_GT(drips, 0);
    EXPECT_EQ(drips, pulses);
}

TEST_F(GluebieTest, ASmallBlobPulsesFasterThanABigOne) {
    auto pulsesOf = [&](float scale) {
        Gluebie glue(&mBoard, *mBlob);
        // Replaces the drawn scale, so the two runs differ in size by choice and not by chance.
        glue.mScale = scale;
        int pulses = 0;
        for (int tick = 0; tick < 3000; ++tick) {
            const float before = glue.mSquashSpeed;
            glue.Update();
            if (before > 0.0f && glue.mSquashSpeed < 0.0f) ++pulses;
        }
        return pulses;
    };
    EXPECT_GT(pulsesOf(0.75f), pulsesOf(0.99f));
}

TEST_F(GluebieTest, AHeldBlobKeepsItsPlaceAndShapeAndResumesOnTheFirstFreeTick) {
    Gluebie glue(&mBoard, *mBlob);
    for (int tick = 0; tick < 37; ++tick) glue.Update();
    const float heading = glue.mHeading, squash = glue.mSquash;
    const int effects = mBoard.mEffects.Count();
    for (int tick = 0; tick < 300; ++tick) {
        // Set before each update, so the hold lasts whether or not Update leaves the flag alone.
        glue.mTouched = true;
        glue.Update();
        ASSERT_EQ(glue.mHeading, heading);
        ASSERT_EQ(glue.mSquash, squash);
    }
    // A held blob must not drip either, so the effects count stays where the first 37 ticks left
    // it.
    EXPECT_EQ(mBoard.mEffects.Count(), effects);
    glue.mTouched = false;
    glue.Update();
    EXPECT_NE(glue.mHeading, heading);
    EXPECT_NE(glue.mSquash, squash);
}

TEST_F(GluebieTest, ADripFallsBesideTheBlob25BelowItsHome) {
    Gluebie glue(&mBoard, *mBlob);
    glue.mHome = Vec3(0, 100, 0);
    glue.mSquash = 0.999f;
    // With 0.001 left to grow and a positive speed, a single update reaches the full squash and
    // drips.
    glue.mSquashSpeed = 0.005f;
    glue.Update();
    ASSERT_EQ(mBoard.mEffects.Count(), 1);
    auto* drip = dynamic_cast<SwellingBubble*>(mBoard.mEffects.Get(0));
    ASSERT_NE(drip, nullptr);
    EXPECT_EQ(drip->mPosition.y, 75.0f);
    // 60 x scale out from the home, give or take the 9 units of scatter.
    EXPECT_NEAR(std::hypot(drip->mPosition.x, drip->mPosition.z), 60.0f * glue.mScale, 13.0f);
}

}  // namespace
