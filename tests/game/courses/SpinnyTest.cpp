// The turning machinery: spinners, loopers, gears and pendulums, alone on
// a one-leaf template, with a ball riding where they carry.
#include "game/courses/Spinny.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "framework/geometry/Math.h"
#include "framework/geometry/Mover.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/courses/Gear.h"
#include "game/courses/Looper.h"
#include "game/courses/Pendulum.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace {

// Turns each machine by calling Update a fixed number of ticks and compares where its transform or
// its rider ends up with the angle worked out by hand. AddRider comes before each Update, so that
// the turn of that tick carries the ball. Positions are taken relative to the machine's home, and
// homes away from the origin show that the turning is about the home. Many checks compare absolute
// values and so leave the direction open, and a separate case ties the rider's direction to the
// disc's. No board is needed: machines and balls get a null one.
Vec3 Offset(const Ball& ball, const Vec3& home) { return ball.mPosition - home; }

TEST(SpinnyTest, ARaceSpinnyCarriesARiderRoundAFullCircleIn1800Ticks) {
    auto source = obstacles::Template("N:SPINNY");
    const Vec3 home(500, 40, -300);
    Spinny spinny(nullptr, home, *source);
    EXPECT_EQ(spinny.Spin(), Spinny::kRaceSpin);
    Ball ball(nullptr);
    ball.mPosition = home + Vec3(100, 26, 0);
    struct Mark {
        int tick;
        float x, z;  // the offset from the home
    };
    // -0.2 degrees a tick about y: a quarter turn in 450 ticks.
    const Mark marks[] = {{450, 0, 100}, {900, -100, 0}, {1350, 0, -100}, {1800, 100, 0}};
    // Runs on across the marks, so each mark adds only the ticks missing since the one before.
    int tick = 0;
    for (const Mark& m : marks) {
        while (tick < m.tick) {
            spinny.AddRider(&ball);
            spinny.Update();
            ++tick;
        }
        const Vec3 off = Offset(ball, home);
        // At radius 100 one tick moves the rider about 0.35, so the tolerance of 0.5 forgives one
        // tick of error but not two. Signs are ignored, so this alone can't tell 900 ticks from
        // 1800.
        EXPECT_NEAR(std::fabs(off.x), std::fabs(m.x), 0.5f) << m.tick;
        EXPECT_NEAR(std::fabs(off.z), std::fabs(m.z), 0.5f) << m.tick;
        // Small errors in each turn would add up to a spiral, and this keeps the radius within
        // 0.05 over all 1800 ticks.
        EXPECT_NEAR(std::hypot(off.x, off.z), 100.0f, 0.05f);
        EXPECT_NEAR(off.y, 26.0f, 1e-3f);
    }
    // The signed check after the last mark tells the full circle from a half one, which would end
    // at -100.
    EXPECT_NEAR(ball.mPosition.x, home.x + 100.0f, 0.5f);
    EXPECT_NEAR(ball.mPosition.z, home.z, 0.5f);
}

TEST(SpinnyTest, TheRidersTurnTheWayTheDiscDoes) {
    auto source = obstacles::Template("N:SPINNY");
    Spinny spinny(nullptr, Vec3(), *source);
    Ball ball(nullptr);
    ball.mPosition = Vec3(100, 26, 0);
    // A point of the disc under the ball goes where the ball goes.
    spinny.Update();
    Matrix undo;
    // The start angle is random, so the ball's place is turned back by the current angle to find
    // the point of the disc beneath it. The disc stands at the origin, so no shift is needed.
    undo.RotateY(-spinny.Angle());
    Vec3 local(100, 0, 0);
    gMath.TransformPoint(undo, local);
    for (int t = 0; t < 90; ++t) {
        spinny.AddRider(&ball);
        spinny.Update();
    }
    Vec3 under = local;
    gMath.TransformPoint(spinny.Transform(), under);
    // 90 ticks make 18 degrees, about 31 units sideways at radius 100. A rider turned the wrong
    // way would end some 62 units from its point. Height is left out, because the ball rides 26
    // above the disc.
    EXPECT_NEAR(under.x, ball.mPosition.x, 0.05f);
    EXPECT_NEAR(under.z, ball.mPosition.z, 0.05f);
}

TEST(SpinnyTest, AnArenaSpinnySwingsItsSpeedBetweenMinusTwoAndTwo) {
    auto source = obstacles::Template("N:SWIRL");
    Spinny spinny(nullptr, Vec3(), *source);
    // Replaces the constant race spin with a speed of 0 that changes each tick.
    spinny.SetSpin(0.0f, Spinny::kArenaSpinChange);
    struct Mark {
        int tick;
        float spin;
    };
    // 0.004 a tick: 500 ticks from 0 to 2, then back down through 0 to -2.
    const Mark marks[] = {{250, 1.0f}, {500, 2.0f}, {1001, 0.0f}, {1502, -2.0f}, {2003, 0.0f}};
    int tick = 0;
    // Tracked on every tick, because the marks could miss an overshoot between them. The slack of
    // 0.005 lets the speed pass 2 by one step of 0.004 but not by two.
    float lowest = 0, highest = 0;
    for (const Mark& m : marks) {
        while (tick < m.tick) {
            spinny.Update();
            lowest = std::min(lowest, spinny.Spin());
            highest = std::max(highest, spinny.Spin());
            ++tick;
        }
        EXPECT_NEAR(spinny.Spin(), m.spin, 0.02f) << m.tick;
    }
    EXPECT_LE(highest, 2.0f + 0.005f);
    EXPECT_GE(lowest, -2.0f - 0.005f);
}

// No seed is set here, so only the range and a loose spread are checked: more than 10 different
// angles out of 20 leaves room for repeats.
TEST(SpinnyTest, ItsStartAngleIsDrawnAtRandom) {
    auto source = obstacles::Template("N:SPINNY");
    std::set<float> angles;
    for (int k = 0; k < 20; ++k) {
        Spinny spinny(nullptr, Vec3(), *source);
        EXPECT_GE(spinny.Angle(), 0.0f);
        EXPECT_LT(spinny.Angle(), 250.0f);
        angles.insert(spinny.Angle());
    }
    EXPECT_GT(angles.size(), 10u);
}

TEST(LooperTest, TurnsADegreeATickAboutXAndCarriesItsRiders) {
    auto source = obstacles::Template("N:LOOPER");
    const Vec3 home(0, -100, 200);
    Looper looper(nullptr, home, *source);
    Ball ball(nullptr);
    ball.mPosition = home + Vec3(0, 100, 0);
    for (int t = 0; t < 90; ++t) {
        looper.AddRider(&ball);
        looper.Update();
    }
    EXPECT_FLOAT_EQ(looper.Angle(), -90.0f);
    // A quarter turn about the x axis through the home: from over it to
    // beside it along z, x untouched.
    const Vec3 off = Offset(ball, home);
    EXPECT_NEAR(off.x, 0.0f, 1e-3f);
    // One tick short of the quarter turn the ball would still be about 1.75 above the home, so the
    // tolerance also fixes the number of ticks.
    EXPECT_NEAR(off.y, 0.0f, 0.05f);
    EXPECT_NEAR(std::fabs(off.z), 100.0f, 0.05f);
}

TEST(GearTest, StoodOnItsPointsAnglesItTurnsAboutItsOwnAxis) {
    auto source = obstacles::Template("N:ONGEAR");
    struct Case {
        Vec3 angles;
        Vec3 axis;  // where the cog's own x axis points
    };
    // z about x, minus y about y, x about z, in that order.
    const Case cases[] = {{{0, 0, 0}, {1, 0, 0}}, {{0, 90, 0}, {0, 0, 1}}, {{90, 0, 0}, {0, 1, 0}},
                          {{0, 0, 90}, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << " " << c.angles.y << " " << c.angles.z);
        const Vec3 home(10, 20, 30);
        Gear gear(nullptr, home, c.angles, *source);
        for (int t = 0; t < 37; ++t) {
            gear.Update();
            Vec3 axis(1, 0, 0);
            // The axis is a direction and is only rotated, while the centre below is a point and
            // is also moved, so the origin must land on the home. Checked on each of the 37 ticks,
            // as a wobble could cancel out by the end.
            gMath.RotateVector(gear.Transform(), axis);
            ASSERT_NEAR(std::fabs(axis.x), std::fabs(c.axis.x), 1e-4f);
            ASSERT_NEAR(std::fabs(axis.y), std::fabs(c.axis.y), 1e-4f);
            ASSERT_NEAR(std::fabs(axis.z), std::fabs(c.axis.z), 1e-4f);
            Vec3 centre;
            gMath.TransformPoint(gear.Transform(), centre);
            ASSERT_NEAR((centre - home).Length(), 0.0f, 1e-3f);
        }
        EXPECT_FLOAT_EQ(gear.Angle(), -37.0f);
    }
}

// A gear without mTouch ignores AddRider, so its ball must not move at all. One with it turns the
// ball about world z even when the cog's own axis points elsewhere, as with the angles 0, 90, 0.
TEST(GearTest, OnlyATouchGearCarriesAndItTurnsRidersAboutWorldZ) {
    auto source = obstacles::Template("N:ONGEAR");
    struct Case {
        bool touch;
        Vec3 angles;
    };
    const Case cases[] = {{false, {0, 90, 0}}, {true, {0, 90, 0}}, {true, {0, 0, 90}}, {true, {30, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.touch << " " << c.angles.x << " " << c.angles.z);
        const Vec3 home(0, -150, 500);
        Gear gear(nullptr, home, c.angles, *source);
        gear.mTouch = c.touch;
        gear.mSpeed = 0.5f;
        Ball ball(nullptr);
        ball.mPosition = home + Vec3(0, 176, 0);
        for (int t = 0; t < 180; ++t) {
            gear.AddRider(&ball);
            gear.Update();
        }
        const Vec3 off = Offset(ball, home);
        if (!c.touch) {
            EXPECT_EQ(gear.RiderCount(), 0);
            EXPECT_EQ(off.y, 176.0f);
            continue;
        }
        // 90 degrees about z at 0.5 a tick, whatever way the cog stands.
        EXPECT_NEAR(std::fabs(off.x), 176.0f, 0.1f);
        EXPECT_NEAR(off.y, 0.0f, 0.1f);
        EXPECT_NEAR(off.z, 0.0f, 1e-3f);
    }
}

TEST(PendulumTest, SwingsThirtyEightDegreesEitherWay) {
    auto source = obstacles::Template("pendulum");
    Pendulum pendulum(nullptr, Vec3(0, 500, 0), *source);
    struct Case {
        float phase, angle;
    };
    // The swing is 38 x sin(phase), so a phase of 30 gives half of the full swing, 19.
    const Case cases[] = {{0, 0}, {90, 38}, {180, 0}, {270, -38}, {30, 19}};
    for (const Case& c : cases) {
        pendulum.mPhase = c.phase;
        EXPECT_NEAR(pendulum.SwingAngle(), c.angle, 0.01f) << c.phase;
        // Update builds the transform from the phase it finds and advances the phase afterwards.
        // The bob is therefore compared with the old phase, and mPhase with the new one.
        pendulum.Update();
        // The bob hangs below the pivot, turned by the swing about z.
        Vec3 bob(0, -250, 0);
        gMath.TransformPoint(pendulum.Transform(), bob);
        // The first argument is the sideways shift and the second the depth below the pivot at
        // 500. At 38 degrees the bob is about 154 across and 197 down. The factor turns radians
        // into degrees.
        const float swing = std::atan2(bob.x, 500.0f - bob.y) * 57.29578f;
        EXPECT_NEAR(std::fabs(swing), std::fabs(c.angle), 0.05f) << c.phase;
        EXPECT_NEAR(pendulum.mPhase, c.phase + pendulum.mPhaseSpeed, 1e-4f);
    }
}

// Fixed by the seed, the 30 draws repeat from run to run. The speeds need only 4 different values
// while the phases need 11.
TEST(PendulumTest, EachSwingsAtItsOwnPaceFromItsOwnPhase) {
    auto source = obstacles::Template("pendulum");
    gRandom.Seed(11);
    std::set<float> speeds, phases;
    for (int k = 0; k < 30; ++k) {
        Pendulum p(nullptr, Vec3(), *source);
        EXPECT_GE(p.mPhaseSpeed, 0.5f);
        EXPECT_LE(p.mPhaseSpeed, 0.95f + 1e-6f);
        EXPECT_GE(p.mPhase, 0.0f);
        EXPECT_LT(p.mPhase, 360.0f);
        speeds.insert(p.mPhaseSpeed);
        phases.insert(p.mPhase);
    }
    EXPECT_GT(speeds.size(), 3u);
    EXPECT_GT(phases.size(), 10u);
}

}  // namespace
