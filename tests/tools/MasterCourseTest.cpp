// The Master race world and the worlds only it loads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tools/content/Course.h"
#include "tools/content/Models.h"
#include "tools/content/WorldRules.h"

using namespace content;

// Checks the points, paths and parts that the course must supply by name. Points are counted, so a
// repeated one fails; paths and parts go into sets, which show just whether a name is present.
TEST(MasterCourse, TheCourseKeepsTheRulesOfAWorldAndNamesEachPointOnce) {
    WorldDef world = BuildMasterCourse();
    std::vector<std::string> problems = CheckWorld(world);
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::map<std::string, int> names;
    for (const NamedPointDef& p : world.points) ++names[p.name];
    for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
    for (const char* need : {"START1-1", "START2-1", "START2-2", "BRIDGE", "BONK", "BBRIDGE1", "BBRIDGE2", "BLOCKDAWG1",
                             "BLOCKDAWG2", "CATAPULT", "TIPPER01", "GLUEBIE01", "LAUNCHPOINT", "EXPLODEHELPER",
                             "HAMMERSAFESMACK", "HAMMERAREA1", "HAMMERAREA4"})
        EXPECT_EQ(names[need], 1) << need;
    int cylinders = 0;
    // Adds up the points whose names begin with POPCYLINDER, whatever follows the prefix; six are
    // required.
    for (const auto& [name, count] : names) cylinders += name.rfind("POPCYLINDER", 0) == 0 ? count : 0;
    EXPECT_EQ(cylinders, 6);
    std::set<std::string> paths;
    for (const PathDef& p : world.paths) paths.insert(p.name);
    for (const char* need : {"DAWGPATH1", "DAWGPATH2", "CAMERALOCUS"}) EXPECT_EQ(paths.count(need), 1u) << need;
    // Bumpers are found by their exact names, and only four are lit.
    std::set<std::string> parts;
    world.root.ForEachPart([&](const Part& p) { parts.insert(p.name); });
    for (const char* need : {"N:BUMPER1", "N:BUMPER2", "N:BUMPER3", "N:BUMPER4", "E:LAUNCH", "E:CALLHAMMER",
                             "E:HAMMERCHASE", "N:GOAL", "E:LIMIT"})
        EXPECT_EQ(parts.count(need), 1u) << need;
    // Together with the four names required above, this fixes where the numbering stops: adding a
    // fifth numbered bumper fails the test.
    EXPECT_EQ(parts.count("N:BUMPER5"), 0u);
}

// Compares the launch point with the gate's helper point, the near edge of the goal platform and
// the roof, so a change to any of these in the course can break the launch.
TEST(MasterCourse, TheLauncherPutsTheBallUnderTheRoofOverTheWayToTheGoal) {
    WorldDef world = BuildMasterCourse();
    Vec3 launch{}, helper{};
    for (const NamedPointDef& p : world.points) {
        if (p.name == "LAUNCHPOINT") launch = p.position;
        if (p.name == "EXPLODEHELPER") helper = p.position;
    }
    // Ahead of the gate, over the goal platform, below the roof.
    EXPECT_GT(launch.z, helper.z);
    EXPECT_GE(launch.z, master::kGoalZ0);
    // Adds the ball's radius of 26 to its centre, so the top of the ball, not just its middle, has
    // to be under the roof.
    EXPECT_LT(launch.y + 26.0f, master::kRoofY);
}

TEST(MasterCourse, TheBridgesItAloneLoadsAreSingleLeaves) {
    // The braced list holds finished worlds, which live until the loop ends. The tipping bridge is
    // built once for each of its two numbers, as both variants must pass.
    for (const WorldDef& world : {BuildMasterTwoPlayerBridge(), BuildMasterTippingBridge(1), BuildMasterTippingBridge(2)}) {
        std::vector<std::string> problems = CheckWorld(world);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(world.root.children.empty());
        EXPECT_FALSE(world.root.parts.empty());
    }
}
