// The Toob race's saws and the piece of course the small saw drops, tick by
// tick on a straight path.
#include "game/courses/Saw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/courses/Fallout.h"
#include "game/courses/SmallSaw.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace {

// One unbroken run of ticks in which the saw either advanced along its path or did not.
struct Stretch {
    bool moving;
    int ticks;
};

// The saw's ticks grouped into runs of moving (travelling and chopping) and
// standing still.
std::vector<Stretch> Runs(Saw& saw, int ticks) {
    // Movement is read from the path position, not from the blade's dip, so a saw at the end of
    // its path would count as still while chopping. The path has to be longer than the distance
    // covered in the given ticks.
    std::vector<Stretch> runs;
    for (int t = 0; t < ticks; ++t) {
        const float before = saw.PathPosition();
        saw.Update();
        const bool moving = saw.PathPosition() != before;
        if (runs.empty() || runs.back().moving != moving) runs.push_back({moving, 0});
        ++runs.back().ticks;
    }
    return runs;
}

TEST(SawTest, StandsStillUntilAlertedThenChopsInItsCadence) {
    auto source = obstacles::Template("N:SAWTEETH");
    std::vector<std::pair<float, float>> points;
    // Eleven points make ten segments of 1000. At 0.02 of a segment a tick, 400 ticks cover at
    // most 8, so the saw can't reach the end and upset the runs.
    for (int k = 0; k <= 10; ++k) points.push_back({0.0f, 1000.0f * float(k)});
    auto path = obstacles::Path(points);
    Saw saw(nullptr, Vec3(0, 200, 0), *path, *source);
    const Matrix placed = saw.Transform();
    for (int t = 0; t < 100; ++t) saw.Update();
    EXPECT_EQ(saw.PathPosition(), 0.0f);
    EXPECT_EQ(saw.Dip(), 0.0f);
    // The matrices are compared byte for byte: an idle saw must not even rebuild its transform
    // with a rounding difference.
    EXPECT_EQ(0, std::memcmp(placed.m, saw.Transform().m, sizeof placed.m));

    saw.mAlert = true;
    const std::vector<Stretch> runs = Runs(saw, 400);
    // The first tick rises from 0 and pauses a tick; then each chop goes
    // down, stands 2 ticks, goes up and stands 1 tick.
    ASSERT_GE(runs.size(), 10u);
    EXPECT_TRUE(runs[0].moving);
    EXPECT_EQ(runs[0].ticks, 1);
    EXPECT_EQ(runs[1].ticks, 1);
    int moving = 0;
    // The two opening runs are skipped, then four runs make one chop of 67 to 69 ticks. The
    // condition leaves out a last chop that the 400 ticks cut short. Stroke lengths may differ by
    // one tick.
    for (size_t k = 2; k + 4 <= runs.size(); k += 4) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(runs[k].moving);
        EXPECT_TRUE(runs[k].ticks == 37 || runs[k].ticks == 38) << runs[k].ticks;
        EXPECT_EQ(runs[k + 1].ticks, 2);
        EXPECT_TRUE(runs[k + 2].ticks == 27 || runs[k + 2].ticks == 28) << runs[k + 2].ticks;
        EXPECT_EQ(runs[k + 3].ticks, 1);
    }
    for (const Stretch& r : runs)
        if (r.moving) moving += r.ticks;
    // A fiftieth of a segment in every moving tick, none in the still ones.
    EXPECT_NEAR(saw.PathPosition(), 0.02f * float(moving), 1e-3f);
    EXPECT_NEAR(saw.Position().z, 1000.0f * 0.02f * float(moving), 0.5f);
    EXPECT_EQ(saw.Position().y, 200.0f);
}

// The opening tick, its pause and a downstroke of at most 38 ticks fit into 45. The blade may pass
// -100 by less than one step of kLower. Travel stays under 45 * 0.02 = 0.9 of the single segment,
// so the direction is still read on the path.
TEST(SawTest, TheBladeGoesDownToAHundredBelowAndTheSawTravelsAlongItsPath) {
    auto source = obstacles::Template("N:SAWTEETH");
    auto path = obstacles::Path({{0, 0}, {300, 0}});
    Saw saw(nullptr, Vec3(0, 200, 0), *path, *source);
    saw.mAlert = true;
    float lowest = 0;
    for (int t = 0; t < 45; ++t) {
        saw.Update();
        lowest = std::min(lowest, saw.Dip());
    }
    EXPECT_LE(lowest, -100.0f);
    EXPECT_GT(lowest, -100.0f - Saw::kLower);
    const Vec3 d = saw.TravelDirection();
    EXPECT_NEAR(d.x, 1.0f, 1e-5f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_NEAR(d.z, 0.0f, 1e-5f);
}

TEST(SawTest, AtTheEndOfItsPathItKeepsChoppingInPlace) {
    auto source = obstacles::Template("N:SAWTEETH");
    auto path = obstacles::Path({{0, 0}, {0, 100}});
    Saw saw(nullptr, Vec3(0, 200, 0), *path, *source);
    saw.mAlert = true;
    // One segment takes 50 moving ticks, so 200 are ample to arrive. A tick's travel is 2 here,
    // which the tolerance of 3 covers.
    for (int t = 0; t < 200; ++t) saw.Update();
    const Vec3 end = saw.Position();
    EXPECT_NEAR(end.z, 100.0f, 3.0f);
    std::vector<float> dips;
    // Eighty ticks are longer than a whole chop, so the dip must change while x and z stay exactly
    // the same.
    for (int t = 0; t < 80; ++t) {
        saw.Update();
        dips.push_back(saw.Dip());
        EXPECT_EQ(saw.Position().x, end.x);
        EXPECT_EQ(saw.Position().z, end.z);
    }
    EXPECT_NE(*std::min_element(dips.begin(), dips.end()), *std::max_element(dips.begin(), dips.end()));
}

TEST(SmallSawTest, HiddenUntilAlertedThenTwoStepsATickAndTheFalloutDropsOnce) {
    auto source = obstacles::Template("N:SAWTEETH");
    auto falloutSource = obstacles::Template("N:FLOOR");
    auto path = obstacles::Path({{0, 0}, {0, 100}});
    // The saw is given a plain pointer to the fallout, so the fallout is declared first and
    // outlives it.
    Fallout fallout(nullptr, Vec3(0, 0, 100), *falloutSource);
    SmallSaw saw(nullptr, Vec3(0, 150, 0), *path, *source, &fallout);
    EXPECT_EQ(saw.Dip(), SmallSaw::kStartDip);
    for (int t = 0; t < 50; ++t) EXPECT_TRUE(saw.Update());
    EXPECT_TRUE(saw.Hidden());
    EXPECT_EQ(saw.PathPosition(), 0.0f);

    saw.mAlert = true;
    EXPECT_TRUE(saw.Update());
    EXPECT_FALSE(saw.Hidden());
    // Two sub-steps of 0.07, rising 3.75 each from 100 below.
    EXPECT_NEAR(saw.PathPosition(), 0.14f, 1e-6f);
    EXPECT_NEAR(saw.Dip(), -100.0f + 2 * 3.75f, 1e-4f);
    EXPECT_FALSE(fallout.Dropped());

    // The update above counts as tick 1. Fourteen sub-steps reach 0.98 of the segment and the
    // fifteenth 1.05, which falls in tick 8. The limit of 100 keeps a saw that never falls from
    // hanging the test.
    int ticks = 1;
    while (saw.GetState() != Saw::kFalling && ticks < 100) {
        saw.Update();
        ++ticks;
    }
    EXPECT_EQ(saw.GetState(), Saw::kFalling);
    EXPECT_TRUE(fallout.Dropped());
    // 1 / 0.07 of a segment: the fifteenth sub-step passes the end.
    EXPECT_EQ(ticks, 8);
    bool gone = false;
    // Update returns false once the saw has fallen below kGoneDip; that is how it reports that it
    // is finished.
    for (int t = 0; t < 1000 && !gone; ++t) gone = !saw.Update();
    EXPECT_TRUE(gone);
    EXPECT_LT(saw.Dip(), SmallSaw::kGoneDip);
}

// The fallout is optional: with a null pointer the saw must pass the end of its path and fall as
// usual.
TEST(SmallSawTest, WithoutAFalloutItStillRunsAndFallsAway) {
    auto source = obstacles::Template("N:SAWTEETH");
    auto path = obstacles::Path({{0, 0}, {0, 100}});
    SmallSaw saw(nullptr, Vec3(0, 150, 0), *path, *source, nullptr);
    saw.mAlert = true;
    bool gone = false;
    for (int t = 0; t < 1000 && !gone; ++t) gone = !saw.Update();
    EXPECT_TRUE(gone);
}

// Each tick makes two steps, and the speed grows by a twentieth before each one, so the first step
// is already 1.05. Two ticks add up to 1.05 + 1.1025 + 1.157625 + 1.21550625, about 4.5256.
TEST(FalloutTest, StandsUntilDroppedThenFallsFasterEveryHalfTick) {
    auto source = obstacles::Template("N:FLOOR");
    Fallout fallout(nullptr, Vec3(10, 0, 20), *source);
    for (int t = 0; t < 20; ++t) EXPECT_TRUE(fallout.Update());
    EXPECT_EQ(fallout.Position().y, 0.0f);
    fallout.Drop();
    struct Tick {
        int tick;
        float y;
    };
    // 1.05 + 1.05^2 in the first tick; the sum of the powers after that.
    const Tick table[] = {{1, -2.1525f}, {2, -(1.05f + 1.1025f + 1.157625f + 1.21550625f)}};
    int t = 0;
    for (const Tick& row : table) {
        while (t < row.tick) {
            EXPECT_TRUE(fallout.Update());
            ++t;
        }
        EXPECT_NEAR(fallout.Position().y, row.y, 1e-4f) << row.tick;
    }
    // Element 13 is the height in the matrix, which must follow the position during the fall.
    EXPECT_NEAR(fallout.Transform().m[13], fallout.Position().y, 1e-4f);
    bool gone = false;
    int ticks = t;
    while (!gone && ticks < 1000) {
        gone = !fallout.Update();
        ++ticks;
    }
    EXPECT_TRUE(gone);
    EXPECT_LT(fallout.Position().y, Fallout::kGoneY);
}

}  // namespace
