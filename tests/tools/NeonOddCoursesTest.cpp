// The Neon and Odd race worlds and the worlds the Neon board places, as the
// game's code needs them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/content/Course.h"
#include "tools/content/WorldRules.h"

using namespace content;

// Both courses go through the same checks. Each point name is counted in a map, and operator[]
// gives 0 for a name that isn't there, so a missing point and a doubled one both fail the
// comparison with 1.
TEST(NeonAndOddCourses, KeepTheRulesOfAWorldAndNameEachPointOnce) {
    struct Course {
        const char* name;
        // A function pointer, so each world is built inside the loop, where a failure carries the
        // course's name from SCOPED_TRACE.
        WorldDef (*build)();
        std::vector<const char*> points;
    } courses[] = {
        {"Neon", BuildNeonCourse, {"DFLOOR1", "DFLOOR2", "DFLOOR3", "DFLOOR4"}},
        {"Odd",
         BuildOddCourse,
         {"LIFTER", "LAUNCH01", "LAUNCH02", "LAUNCH03", "CHROMESHADOW", "JUMPPIPE1", "JUMPPIPE2", "SHRINKCENTER",
          "PIPERANDOM1", "PIPERANDOM2"}},
    };
    for (const Course& c : courses) {
        SCOPED_TRACE(c.name);
        WorldDef world = c.build();
        std::vector<std::string> problems = CheckWorld(world);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        std::map<std::string, int> names;
        for (const NamedPointDef& p : world.points) ++names[p.name];
        for (const char* need : {"START1-1", "START2-1", "START2-2"}) EXPECT_EQ(names[need], 1) << need;
        for (const char* need : c.points) EXPECT_EQ(names[need], 1) << need;
    }
}

TEST(NeonAndOddCourses, EverySwitchOfTheOddRaceNamesAGravityItKnows) {
    int switches = 0;
    BuildOddCourse().root.ForEachPart([&](const Part& part) {
        // rfind with position 0 looks only at the start of the name, which makes this a prefix
        // test. The comparison below then takes the whole name, so a gravity switch with another
        // TYPE is counted and fails.
        if (part.name.rfind("E:GRAVITY", 0) != 0) return;
        ++switches;
        const bool known = part.name == "E:GRAVITY<TYPE>X</TYPE>" || part.name == "E:GRAVITY<TYPE>Z</TYPE>" ||
                           part.name == "E:GRAVITY<TYPE>NORMAL</TYPE>";
        EXPECT_TRUE(known) << part.name;
    });
    // Sideways, and back.
    EXPECT_GE(switches, 2);
}

// Six worlds share one loop: the tile, the electrode and floors 1 to 4.
TEST(NeonAndOddCourses, NeonObjectWorldsAreSingleLeavesLyingOnTheirPoints) {
    std::vector<std::pair<std::string, WorldDef>> worlds = {{"tile", BuildNeonTile()}, {"trode", BuildNeonTrode()}};
    for (int n = 1; n <= 4; ++n) worlds.push_back({"floor " + std::to_string(n), BuildNeonFloor(n)});
    for (const auto& [name, world] : worlds) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(world.root.children.empty());
        std::vector<std::string> problems = CheckWorld(world);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // ASSERT ends the test here, so the parts[0] read after the loop is reached only if the
        // tile had its one part.
        ASSERT_EQ(world.root.parts.size(), 1u);
        const Box3 b = BoundsOf(world.root.parts);
        // Floors and tiles have their tops at their points; the electrode
        // stands on its point.
        EXPECT_NEAR(name == "trode" ? b.min.y : b.max.y, 0.0f, 1e-4f);
    }
    EXPECT_EQ(BuildNeonTile().root.parts[0].name, "N:NEONPLATFORM");
}
