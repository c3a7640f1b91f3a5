/*
 * Builds race courses, a bridge, object worlds and meshes in memory and checks their points, parts
 * and bounding boxes. CheckWorld and CheckParts return a list of problems, which has to be empty.
 * Points and parts are identified by name, so several tests count names in a map before or beside
 * measuring positions. The last tests check the sizes of the start-up lists and the mapping from a
 * picture's name to its path on disk. Each test builds its own data, so they share no state and
 * need no order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tools/content/ContentNames.h"
#include "tools/content/Course.h"
#include "tools/content/Models.h"
#include "tools/content/WorldRules.h"

using namespace content;

TEST(WarmUpCourse, KeepsEveryRuleOfAWorld) {
    WorldDef world = BuildWarmUpCourse();
    std::vector<std::string> problems = CheckWorld(world);
    // GoogleTest evaluates the streamed message just when the expectation fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // A root of leaves, never a leaf root: courses add their objects as children.
    EXPECT_TRUE(world.root.parts.empty());
    // Without a minimum, a root with no children at all would pass the loop below.
    EXPECT_GT(world.root.children.size(), 10u);
    for (const WorldNode& leaf : world.root.children) EXPECT_TRUE(leaf.children.empty());
}

TEST(WarmUpCourse, HasEachNamedPointOnceAndNoDebugStart) {
    std::map<std::string, int> names;
    // The loop ranges over a member of a temporary, which keeps the whole world alive until the
    // loop ends.
    for (const NamedPointDef& p : BuildWarmUpCourse().points) ++names[p.name];
    // operator[] adds a missing name with a count of 0, so an absent start fails here and again in
    // the loop below. The debug start is looked up with count(), which adds nothing.
    for (const char* need : {"START1-1", "START2-1", "START2-2"}) EXPECT_EQ(names[need], 1) << need;
    EXPECT_EQ(names.count("START-DEBUG"), 0u);
    for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
}

TEST(WarmUpCourse, TwoPlayerStartsStandSideBySideAcrossTheScreen) {
    // The race camera looks along (-x, +z); across the screen is (1, 0, 1).
    Vec3 a, b;
    for (const NamedPointDef& p : BuildWarmUpCourse().points) {
        if (p.name == "START2-1") a = p.position;
        if (p.name == "START2-2") b = p.position;
    }
    Vec3 d = b - a;
    // A zero dot product puts the line between the starts at right angles to the view, so neither
    // ball begins further up the screen.
    EXPECT_NEAR(Dot(d, Normalized({-1, 0, 1})), 0, 1e-3);
    // The centres must be more than 72 apart: two radii make 52, and 20 is left as a gap.
    EXPECT_GT(Length(d), 2 * 26 + 20) << "balls of radius 26 must not touch at the start";
}

TEST(WarmUpCourse, CameraRailRunsFromBehindTheStartThroughEverySafeSpotInOrder) {
    WorldDef world = BuildWarmUpCourse();
    ASSERT_EQ(world.paths.size(), 1u);
    const PathDef& rail = world.paths[0];
    EXPECT_EQ(rail.name, "CAMERALOCUS");
    std::vector<Vec3> spots;
    Vec3 start;
    for (const NamedPointDef& p : world.points) {
        // rfind from position 0 can match just at the start of the name, so this is a prefix test.
        // The spots keep the order in which the world lists its points.
        if (p.name.rfind("SAFESPOT", 0) == 0) spots.push_back(p.position);
        if (p.name == "START1-1") start = p.position;
    }
    // The spots, each once and in order, between a lead-in and a lead-out.
    ASSERT_GE(rail.points.size(), spots.size() + 1);
    // The size check above demands at least one rail point even if there are no spots, so front()
    // is valid here.
    EXPECT_LT(rail.points.front().z, start.z) << "the rail begins behind the start";
    size_t next = 0;
    for (const Vec3& r : rail.points) {
        // Walks the rail once and waits for the next expected spot. Rail points that match no spot
        // are passed over, while a spot that is missing or out of order leaves next stuck on it,
        // so the count after the loop falls short. The bound is tested first to keep spots[next]
        // in range.
        if (next < spots.size() && std::fabs(r.x - spots[next].x) < 1e-3f && std::fabs(r.z - spots[next].z) < 1e-3f) {
            EXPECT_FLOAT_EQ(r.y, spots[next].y + kCameraRailHeight);
            ++next;
        }
    }
    EXPECT_EQ(next, spots.size());
    for (size_t i = 1; i < rail.points.size(); ++i) {
        Vec3 d = rail.points[i] - rail.points[i - 1];
        // The distance leaves out height, so two points stacked one above the other count as
        // coinciding.
        EXPECT_GT(std::hypot(d.x, d.z), 1.0f) << "rail points " << i - 1 << " and " << i << " coincide";
    }
}

TEST(RaceCourses, EachKeepsTheRulesOfAWorldAndNamesEachPointOnce) {
    struct Course {
        const char* name;
        WorldDef (*build)();
    } courses[] = {{"Warm-Up", BuildWarmUpCourse}, {"Beginner", BuildBeginnerCourse},
                   {"Intermediate", BuildIntermediateCourse}};
    for (const Course& c : courses) {
        SCOPED_TRACE(c.name);
        WorldDef world = c.build();
        std::vector<std::string> problems = CheckWorld(world);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(world.root.parts.empty());
        std::map<std::string, int> names;
        for (const NamedPointDef& p : world.points) ++names[p.name];
        // Runs before the lookups by operator[], which could add names with a count of 0 to the
        // map.
        for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
        for (const char* need : {"START1-1", "START2-1", "START2-2"}) EXPECT_EQ(names[need], 1) << need;
    }
}

TEST(RaceCourses, TheBeginnerCourseHasEachOfItsEightBumpersOnce) {
    std::map<std::string, int> bumpers;
    BuildBeginnerCourse().root.ForEachPart([&](const Part& p) {
        if (p.name.rfind("N:BUMPER", 0) == 0) ++bumpers[p.name];
    });
    // Eight distinct names, together with the loop finding numbers 1 to 8, rule out any further
    // name with this prefix. The size has to be checked first because the loop's operator[] can
    // add entries.
    ASSERT_EQ(bumpers.size(), 8u);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(bumpers["N:BUMPER" + std::to_string(n)], 1) << n;
}

TEST(RaceCourses, TheBridgeReachesFromItsPivotAcrossTheGap) {
    WorldDef bridge = BuildIntermediateBridge();
    EXPECT_TRUE(bridge.root.children.empty());  // one leaf: a touched deck leads to it
    ASSERT_FALSE(bridge.root.parts.empty());
    EXPECT_EQ(bridge.root.parts[0].name, "N:BRIDGE");
    // Measures the first part alone. Its box runs from -kBridgeLength to 0 in x, so the bridge's
    // origin is the hinge and the deck reaches toward -x.
    Box3 deck = BoundsOf({bridge.root.parts[0]});
    EXPECT_NEAR(deck.max.x, 0.0f, 1e-4f);
    EXPECT_NEAR(deck.min.x, -kBridgeLength, 1e-4f);
    EXPECT_NEAR(deck.max.y, 0.0f, 1e-4f);  // flush with the floor when down
    // The gap in the course is exactly the bridge's length, beyond its point.
    WorldDef course = BuildIntermediateCourse();
    Vec3 pivot;
    for (const NamedPointDef& p : course.points)
        if (p.name == "BRIDGE") pivot = p.position;
    bool nearSide = false, farSide = false, inGap = false;
    for (const WorldNode& leaf : course.root.children) {
        for (const Part& part : leaf.parts) {
            if (part.name != "floor") continue;
            Box3 b = BoundsOf({part});
            // Skips floors whose z range does not contain the pivot's z, as they lie beside the
            // bridge's line.
            if (b.min.z > pivot.z || b.max.z < pivot.z) continue;
            // The near floor starts at the pivot and the far floor ends one bridge length toward
            // -x from it.
            if (std::fabs(b.min.x - pivot.x) < 1e-3f) nearSide = true;
            if (std::fabs(b.max.x - (pivot.x - kBridgeLength)) < 1e-3f) farSide = true;
            // The gap is narrowed by 1 at both ends, so the two floors that just touch its edges
            // do not count as lying in it.
            if (b.max.x > pivot.x - kBridgeLength + 1 && b.min.x < pivot.x - 1) inGap = true;
        }
    }
    EXPECT_TRUE(nearSide);
    EXPECT_TRUE(farSide);
    EXPECT_FALSE(inGap);
}

TEST(ObjectWorlds, EveryObjectWorldIsASingleLeaf) {
    // Boards find an object from the world of the part a ball touched.
    for (const WorldModel& w : BuildObjectWorlds()) {
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(w.world.root.children.empty());
        std::vector<std::string> problems = CheckWorld(w.world);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(Models, ShellAndWumblerHaveTheSizesTheBallScalesFrom) {
    for (const MeshModel& m : BuildMeshes()) {
        std::vector<std::string> problems = CheckParts(m.parts);
        EXPECT_TRUE(problems.empty()) << m.name << ": " << problems.front();
        Box3 b = BoundsOf(m.parts);
        if (m.name == "Meshes\\Sphere") {
            EXPECT_NEAR(b.max.x, kShellRadius, 0.01);
            EXPECT_NEAR(b.min.y, -kShellRadius, 0.01);
        }
        if (m.name.find("Wumbler") != std::string::npos) {
            // The rodent fits inside a ball of radius 27.
            for (float v : {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z})
                EXPECT_LE(std::fabs(v), kWumblerRadius) << m.name;
            // The limits above allow a depth of twice kWumblerRadius, so the model must fill more
            // than half of it.
            EXPECT_GT(b.max.z - b.min.z, kWumblerRadius) << m.name << " is too small to see";
        }
    }
}

TEST(ContentNames, TheStartUpQueueHolds204Items) {
    size_t total = QueuedFonts().size() + QueuedTextures().size() + QueuedSprites().size() + QueuedMeshes().size() +
                   QueuedWorlds().size() + QueuedCollisionWorlds().size() + QueuedSounds().size();
    EXPECT_EQ(QueuedFonts().size(), 5u);
    EXPECT_EQ(QueuedTextures().size(), 39u);
    EXPECT_EQ(QueuedSprites().size(), 63u);
    EXPECT_EQ(QueuedMeshes().size(), 25u);
    EXPECT_EQ(QueuedWorlds().size(), 7u);
    EXPECT_EQ(QueuedSounds().size(), 61u);
    // The six lists checked above add up to 200, which leaves exactly 4 for QueuedCollisionWorlds.
    // The floor textures and race keys below are not part of the total.
    EXPECT_EQ(total, 204u);
    EXPECT_EQ(FloorTextures().size(), 20u);
    EXPECT_EQ(RaceKeys().size(), 15u);
}

TEST(ContentNames, PicturesGoUnderTexturesUnlessTheyNameTheirFolder) {
    // A bare name gets the textures folder in front. In each case letters become lower case and
    // backslashes become slashes, and a name that already has a folder keeps it.
    EXPECT_EQ(TextureDiskName("tourney-Tower.png"), "textures/tourney-tower.png");
    EXPECT_EQ(TextureDiskName("textures\\wumby1.png"), "textures/wumby1.png");
    EXPECT_EQ(TextureDiskName("Textures\\practice-level1.png"), "textures/practice-level1.png");
    EXPECT_EQ(TextureDiskName("fonts\\showcardgothic28\\data0.png"), "fonts/showcardgothic28/data0.png");
}
