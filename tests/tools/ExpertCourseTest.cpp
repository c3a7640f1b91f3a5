/*
 * Builds the expert course with its bridge, hammer and judge mesh, and checks that the worlds keep
 * the rules and carry the named points their moving objects need. Points are counted by name to
 * catch missing or repeated ones, while the saw test looks up positions through Points. That test
 * compares coordinates between points, so moving a saw, a break point or a bridge in the course
 * can mean moving the others too.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/content/Course.h"
#include "tools/content/WorldRules.h"

using namespace content;

namespace {

// Maps each name to its position. If a name is repeated the last point wins, so uniqueness has to
// be checked on the world itself.
std::map<std::string, Vec3> Points(const WorldDef& world) {
    std::map<std::string, Vec3> points;
    for (const NamedPointDef& p : world.points) points[p.name] = p.position;
    return points;
}

}  // namespace

TEST(ExpertCourse, ItsWorldsKeepEveryRuleAndTheObjectWorldsAreSingleLeaves) {
    struct Case {
        const char* name;
        WorldDef world;
        bool leaf;
    } cases[] = {
        {"levels\\level5", BuildExpertCourse(), false},
        {"Levels\\Level5-Bridge", BuildExpertBridge(), true},
        {"levels\\level5-bonk", BuildExpertHammer(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems = CheckWorld(c.world);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // The course is the one case with children. The other two must hold their parts in the
        // root itself, and at least one part each.
        if (c.leaf) {
            EXPECT_TRUE(c.world.root.children.empty());
            EXPECT_FALSE(c.world.root.parts.empty());
        }
    }
    EXPECT_FALSE(BuildJudgeMesh().empty());
}

TEST(ExpertCourse, EachPointTheObjectsLookForIsThereOnce) {
    std::map<std::string, int> names;
    for (const NamedPointDef& p : BuildExpertCourse().points) ++names[p.name];
    for (const char* need : {"START1-1", "BONK", "HAMMERSAFESMACK", "HAMMERAREA1", "HAMMERAREA2", "HAMMERAREA3",
                             "HAMMERAREA4", "SAWBLADE1", "SAWBLADE2", "SAW1-BREAK", "SAW2-BREAK", "BELL"})
        EXPECT_EQ(names[need], 1) << need;
    for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
    // Only the course's own bell point begins with BELL: each such point makes a bell.
    int bells = 0, bridges1 = 0, bridges2 = 0;
    for (const auto& [name, count] : names) {
        // A comparison adds 1 or 0, so these sums count distinct names. BRIDGE1A, for example,
        // adds to bridges1.
        bells += name.rfind("BELL", 0) == 0;
        if (name.rfind("BRIDGE", 0) == 0) {
            bridges1 += name.find('1') != std::string::npos;
            bridges2 += name.find('2') != std::string::npos;
        }
    }
    EXPECT_EQ(bells, 1);
    EXPECT_GE(bridges1, 2);
    EXPECT_GE(bridges2, 2);
    Vec3 impact;
    bool found = false;
    // The found flag tells a missing point from one that happens to hold the default position.
    for (const NamedPointDef& p : BuildExpertHammer().points)
        if (p.name == "IMPACT") impact = p.position, found = true;
    ASSERT_TRUE(found);
    EXPECT_FLOAT_EQ(impact.z, -200.0f) << "under the head, a handle's length from the base";
}

TEST(ExpertCourse, EachSawCutsAsItPassesItsBridgesAndRunsBesideTheCourse) {
    auto p = Points(BuildExpertCourse());
    // Saw 1 runs toward -z and must pass its break point; saw 2 runs toward +x.
    EXPECT_GT(p["SAWBLADE1"].z, p["SAW1-BREAK"].z);
    EXPECT_LT(p["SAWBLADE2"].x, p["SAW2-BREAK"].x);
    // The break point lies level with its bridge along the saw's direction of travel: z for saw 1,
    // x for saw 2.
    EXPECT_FLOAT_EQ(p["SAW1-BREAK"].z, p["BRIDGE1A"].z);
    EXPECT_FLOAT_EQ(p["SAW2-BREAK"].x, p["BRIDGE2A"].x);
    // Their lanes lie off the course, so a ball on it meets no blade.
    EXPECT_GT(p["SAWBLADE1"].x - 26.0f, 240.0f);
    EXPECT_LT(p["SAWBLADE2"].z + 26.0f, 3420.0f);
}
