// The Up race world and the worlds its board places, as the game's code
// needs them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/content/Course.h"
#include "tools/content/WorldRules.h"

using namespace content;

namespace {

// Returns the first point of that name, or null if there is none. The pointer leads into
// world.points, so the world must outlive it and its points must not change meanwhile.
const NamedPointDef* PointNamed(const WorldDef& world, const std::string& name) {
    for (const NamedPointDef& p : world.points)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

TEST(UpCourse, KeepsTheRulesOfAWorldAndNamesEachPointOnce) {
    WorldDef world = BuildUpCourse();
    std::vector<std::string> problems = CheckWorld(world);
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::map<std::string, int> names;
    for (const NamedPointDef& p : world.points) ++names[p.name];
    // Goes over the names that exist, so it finds duplicates only; a required name that is absent
    // is caught by the next loop, where it counts as 0.
    for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
    for (const char* need : {"START1-1", "START2-1", "START2-2", "LIFTER", "SPEEDCYLINDER", "TIMEBUTTON", "VAC-IN1",
                             "VAC-OUT1", "VAC-VEC1"})
        EXPECT_EQ(names[need], 1) << need;
}

TEST(UpCourse, TheTubeShootsOutAboveThePopOutFloorOfTheTopLevel) {
    WorldDef world = BuildUpCourse();
    const NamedPointDef* out = PointNamed(world, "VAC-OUT1");
    const NamedPointDef* toward = PointNamed(world, "VAC-VEC1");
    ASSERT_NE(out, nullptr);
    ASSERT_NE(toward, nullptr);
    // Stays false if the course has no E:VACPOPOUT part, so a missing pad fails the test too.
    bool overPad = false;
    world.root.ForEachPart([&](const Part& part) {
        if (part.name != "E:VACPOPOUT") return;
        const Box3 pad = BoundsOf({part});
        // Shot along the level, it lands on the pad before it leaves it.
        const Vec3 landing = out->position + (toward->position - out->position);
        // The pad's top must be below the outlet, and the landing spot, which works out to
        // VAC-VEC1's position, must be within the pad in x. In z the pad must reach from the
        // outlet to the landing spot, which takes the shot to run towards larger z.
        overPad = pad.max.y < out->position.y && pad.min.x <= landing.x && landing.x <= pad.max.x &&
                  pad.min.z <= out->position.z && landing.z <= pad.max.z;
    });
    EXPECT_TRUE(overPad);
}

// Compares each object's bounds with a box given relative to its origin, so a shape that is moved
// or resized fails even if it is otherwise a valid world.
TEST(UpCourse, ObjectWorldsAreSingleLeavesAroundTheirOrigins) {
    struct World {
        const char* name;
        WorldDef (*build)();
        const char* part;
        // Expected corners of the part's bounds. The button's y range of -16 to 4 means 20 units
        // of height, with only 4 of them above its origin.
        Vec3 min, max;
    } worlds[] = {
        // The lift's top is its origin, so the lift is flush with the floor
        // its point stands on.
        {"lift", BuildUpLifter, "lift deck", {-kUpLifterHalf, -20, -kUpLifterHalf}, {kUpLifterHalf, 0, kUpLifterHalf}},
        // The drum turns about x through its origin.
        {"drum", BuildUpSpeedCylinder, "N:SPEEDCYLINDER", {-100, -kUpCylinderRadius, -kUpCylinderRadius},
         {100, kUpCylinderRadius, kUpCylinderRadius}},
        {"button", BuildUpButton, "N:EXTRATIME", {-40, -16, -40}, {40, 4, 40}},
    };
    for (const World& w : worlds) {
        SCOPED_TRACE(w.name);
        WorldDef world = w.build();
        EXPECT_TRUE(world.root.children.empty());
        std::vector<std::string> problems = CheckWorld(world);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Has to stop the test on failure, because the next line indexes parts[0].
        ASSERT_EQ(world.root.parts.size(), 1u);
        EXPECT_EQ(world.root.parts[0].name, w.part);
        const Box3 b = BoundsOf(world.root.parts);
        // Half a unit of slack on each side: the button's top at 4 may come out anywhere from 3.5
        // to 4.5.
        EXPECT_NEAR(b.min.x, w.min.x, 0.5f);
        EXPECT_NEAR(b.min.y, w.min.y, 0.5f);
        EXPECT_NEAR(b.min.z, w.min.z, 0.5f);
        EXPECT_NEAR(b.max.x, w.max.x, 0.5f);
        EXPECT_NEAR(b.max.y, w.max.y, 0.5f);
        EXPECT_NEAR(b.max.z, w.max.z, 0.5f);
    }
}
