// The Dizzy and Tower race worlds and the one-leaf worlds of their machines.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tools/content/Course.h"
#include "tools/content/Models.h"
#include "tools/content/WorldRules.h"

using namespace content;

namespace {

// Gathers the names of the parts under a node. A set drops duplicates, so a count of 1 from it
// means that the name is present, not that just one part has it.
std::set<std::string> PartNames(const WorldNode& node) {
    std::set<std::string> names;
    node.ForEachPart([&](const Part& p) { names.insert(p.name); });
    return names;
}

}  // namespace

// Runs both courses through the same checks. The table holds build functions, so each world is
// built inside its own trace scope, and the points listed with it are the ones that course must
// have.
TEST(DizzyTowerCourses, EachCourseKeepsTheRulesOfAWorldAndNamesEachPointOnce) {
    struct Course {
        const char* name;
        WorldDef (*build)();
        std::vector<const char*> points;
    } courses[] = {
        {"Dizzy", BuildDizzyCourse, {"START1-1", "START2-1", "START2-2", "WATERWHEEL", "SWIRL", "TIPPER01", "GLUEBIE01"}},
        {"Tower",
         BuildTowerCourse,
         {"START1-1", "START2-1", "START2-2", "CATAPULT01", "MACE01", "MACE02", "DRAWBRIDGE", "WINDMILL", "TRAPDOOR01",
          "CHOMPER", "TURRET01", "FLAG01"}},
    };
    for (const Course& c : courses) {
        SCOPED_TRACE(c.name);
        WorldDef world = c.build();
        std::vector<std::string> problems = CheckWorld(world);
        EXPECT_TRUE(problems.empty()) << problems.front();
        std::map<std::string, int> names;
        for (const NamedPointDef& p : world.points) ++names[p.name];
        // Checks the names found before the next loop, whose operator[] would add a missing one
        // with a count of 0.
        for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
        for (const char* need : c.points) EXPECT_EQ(names[need], 1) << need;
    }
}

// A machine's parts must sit directly on the root, with no children. The names listed for it are
// the ones that must be present; further parts are allowed.
TEST(DizzyTowerCourses, EveryMachineIsOneLeafWithItsEventParts) {
    struct Machine {
        const char* name;
        WorldDef (*build)();
        std::vector<const char*> parts;
    } machines[] = {
        {"tipper", BuildDizzyTipper, {"tipper"}},
        {"water wheel", BuildDizzyWaterWheel, {"N:WATERWHEEL", "N:WHEELEMBED"}},
        {"swirl", BuildDizzySwirl, {"N:SWIRL"}},
        {"glue", BuildDizzyGluebie, {"glue"}},
        {"catapult", BuildTowerCatapult, {"E:CATAPULTBOTTOM"}},
        {"drawbridge", BuildTowerDrawbridge, {"drawbridge"}},
        {"mace", BuildTowerMace, {"N:MACE"}},
        {"windmill", BuildTowerWindmill, {"windmill"}},
        {"turret", BuildTowerTurret, {"turret"}},
    };
    for (const Machine& m : machines) {
        SCOPED_TRACE(m.name);
        WorldDef world = m.build();
        EXPECT_TRUE(world.root.children.empty());
        std::vector<std::string> problems = CheckWorld(world);
        EXPECT_TRUE(problems.empty()) << problems.front();
        const std::set<std::string> names = PartNames(world.root);
        for (const char* part : m.parts) EXPECT_EQ(names.count(part), 1u) << part;
    }
}

TEST(DizzyTowerCourses, TheWheelsTopIsFlushWithTheFloorBesideItsTrough) {
    WorldDef course = BuildDizzyCourse();
    Vec3 centre;
    for (const NamedPointDef& p : course.points)
        if (p.name == "WATERWHEEL") centre = p.position;
    // The wheel's first part is measured round the machine's own origin. Adding the WATERWHEEL
    // point below moves that box into the course's coordinates.
    const Box3 drum = BoundsOf({BuildDizzyWaterWheel().root.parts[0]});
    EXPECT_NEAR(centre.y + drum.max.y, 0.0f, 1e-3f);
    // The drum's +x side must meet the trough's edge at x = -kWheelTroughX, just as its top must
    // meet the floor at y = 0.
    EXPECT_NEAR(centre.x + drum.max.x, -dizzy::kWheelTroughX, 1e-3f);
}

TEST(DizzyTowerCourses, TheLoweredDrawbridgeSpansTheMoatAndItsChainsHaveBothEnds) {
    WorldDef bridge = BuildTowerDrawbridge();
    // Bounds all the parts together, so nothing on the bridge may rise above the floor or reach
    // past either side of the moat. The hinge is at x = 0 and the bridge extends toward +x.
    const Box3 deck = BoundsOf(bridge.root.parts);
    EXPECT_NEAR(deck.min.x, 0.0f, 1e-4f);
    EXPECT_NEAR(deck.max.x, tower::kMoatX1 - tower::kMoatX0, 1e-4f);
    EXPECT_NEAR(deck.max.y, 0.0f, 1e-4f);  // flush with the floor when down
    std::set<std::string> points;
    for (const NamedPointDef& p : bridge.points) points.insert(p.name);
    // Each of the two chains needs a point on the bridge and one on the wall.
    for (const char* name : {"Chain1Bridge", "Chain2Bridge", "Chain1Wall", "Chain2Wall"}) EXPECT_EQ(points.count(name), 1u) << name;
}

TEST(DizzyTowerCourses, TheMaceStrikesWhereItsHeadLandsAndTheMeshesHaveTriangles) {
    WorldDef mace = BuildTowerMace();
    ASSERT_EQ(mace.points.size(), 1u);
    EXPECT_EQ(mace.points[0].name, "BREAKER");
    // The head's middle turned up by 10 degrees about z.
    EXPECT_NEAR(mace.points[0].position.x, tower::kMaceLength * 0.98481f, 1e-3f);
    EXPECT_NEAR(mace.points[0].position.y, tower::kMaceLength * 0.17365f, 1e-3f);
    std::vector<MeshModel> meshes = BuildTowerMeshes();
    ASSERT_EQ(meshes.size(), 2u);
    for (const MeshModel& m : meshes) {
        int triangles = 0;
        // Triangles are summed over the whole mesh, so a single part may be empty but the mesh may
        // not.
        for (const Part& p : m.parts) triangles += p.TriangleCount();
        EXPECT_GT(triangles, 0) << m.name;
    }
}
