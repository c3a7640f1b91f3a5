/*
 * Checks both effects of a bumper hit, the ball's new velocity and the bumper's light. BumperKick
 * scales the level part of the incoming velocity and holds the resulting speed between two limits.
 * BumperFlashes keeps a level for each bumper number, which Hit sets to full and Fade lowers tick
 * by tick to 0.
 */
#include "game/courses/BumperKick.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using courses::BumperFlashes;
using courses::BumperKick;
using courses::kCascadeKick;

TEST(BumperKickTest, TheKickIsLevelAndBetweenFiveAndTen) {
    struct KickCase {
        Vec3 in;
        float speed;  // horizontal speed out
    } cases[] = {
        {Vec3(0, 0, 0), 0.0f},       // no direction to kick in
        {Vec3(0, -7, 0), 0.0f},      // falling straight down: still none
        {Vec3(0.5f, 0, 0), 5.0f},    // x4 is 2: raised to 5
        {Vec3(0, 3, 0.5f), 5.0f},
        {Vec3(2, 0, 0), 8.0f},       // x4 is 8: kept
        {Vec3(3, 5, 0), 10.0f},      // x4 is 12: held to 10
        {Vec3(-3, 0, 4), 10.0f},     // length 5, x4 is 20
    };
    // Only x and z count: (0, 3, 0.5) has a level speed of 0.5, and four times that is 2, raised
    // to 5. With y included, its length of about 3.04 would give 10.
    for (const KickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vec3 out = BumperKick(c.in, kCascadeKick);
        EXPECT_EQ(out.y, 0.0f);
        EXPECT_NEAR(std::sqrt(out.x * out.x + out.z * out.z), c.speed, 1e-4f);
        // Along the way the ball came in.
        if (c.speed > 0) {
            EXPECT_GT(out.x * c.in.x + out.z * c.in.z, 0.0f);
        }
    }
}

TEST(BumperKickTest, AHitBumperIsOpaqueForOneTickAndDarkAfterTwenty) {
    BumperFlashes flashes;
    flashes.Hit(3);
    EXPECT_EQ(flashes.Level(3), 1.0f);
    EXPECT_TRUE(flashes.Opaque(3));
    EXPECT_EQ(flashes.Level(2), 0.0f);
    for (int tick = 1; tick <= 20; ++tick) {
        flashes.Fade();
        SCOPED_TRACE(tick);
        // Opaque needs the full level, so the first Fade ends it although the level stays above 0
        // through tick 19.
        EXPECT_FALSE(flashes.Opaque(3));
        if (tick < 20) {
            EXPECT_GT(flashes.Level(3), 0.0f);
        }
    }
    EXPECT_EQ(flashes.Level(3), 0.0f);
    flashes.Fade();
    EXPECT_EQ(flashes.Level(3), 0.0f);  // held at 0
}

TEST(BumperKickTest, ABumperNumberOutsideOneToEightLightsNothing) {
    for (const char* name : {"N:BUMPER0", "N:BUMPER9", "N:BUMPER", "N:BUMPER-2", "n:bumperX"}) {
        SCOPED_TRACE(name);
        // New for each name, so light left by an earlier name cannot reach this check.
        BumperFlashes flashes;
        flashes.Hit(BumperFlashes::NumberOf(name));
        for (int n = 0; n <= 9; ++n) EXPECT_EQ(flashes.Level(n), 0.0f);
    }
    BumperFlashes flashes;
    flashes.Hit(BumperFlashes::NumberOf("n:bumper8"));
    EXPECT_EQ(flashes.Level(8), 1.0f);
}

}  // namespace
