// The Odd race's lift on its own, tick by tick.
#include "game/courses/OddLifter.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/geometry/MeshCollision.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace {

// The fall is a quarter of the tick count squared: 19 ticks give 90.25, and the twentieth would
// give 100 but is held at 95. The climb starts the tick after 95, at 0.5 a tick with 3 more on
// every twentieth: 9.5 after 19 ticks, 13 after 20. In 148 ticks that makes 74 + 7 * 3 = 95,
// exactly the drop.
TEST(OddLifterTest, DropsInTwentyTicksLiesSeventyFiveAndRatchetsBackInAHundredAndFortyEight) {
    auto world = obstacles::Template("lift");
    OddLifter lift(nullptr, Vec3(0, 200, 0), *world);
    delete lift.TakeCollision();
    for (int i = 0; i < 10; ++i) lift.Update();
    EXPECT_EQ(lift.GetPhase(), OddLifter::kResting);  // rests until dropped
    lift.Drop();
    struct Row {
        int tick;
        OddLifter::Phase phase;
        float drop;
    };
    const Row rows[] = {{1, OddLifter::kDropping, 0.25f},   {2, OddLifter::kDropping, 1.0f},
                        {19, OddLifter::kDropping, 90.25f}, {20, OddLifter::kLying, 95.0f},
                        {94, OddLifter::kLying, 95.0f},     {95, OddLifter::kRatcheting, 95.0f},
                        {114, OddLifter::kRatcheting, 85.5f}, {115, OddLifter::kRatcheting, 82.0f},
                        {242, OddLifter::kRatcheting, 0.5f}, {243, OddLifter::kResting, 0.0f}};
    int tick = 0;
    for (const Row& row : rows) {
        while (tick < row.tick) {
            EXPECT_TRUE(lift.Update());
            ++tick;
            // If this call restarted the fall, the rows at 242 and 243 would no longer hold.
            if (tick == 150) lift.Drop();  // still climbing: ignored
        }
        EXPECT_EQ(lift.GetPhase(), row.phase) << tick;
        EXPECT_FLOAT_EQ(lift.DropDistance(), row.drop) << tick;
    }
    // At rest again it drops again.
    lift.Drop();
    lift.Update();
    EXPECT_EQ(lift.GetPhase(), OddLifter::kDropping);
}

}  // namespace
