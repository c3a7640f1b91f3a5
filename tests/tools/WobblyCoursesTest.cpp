// The Wobbly race's worlds keep to the shapes its objects rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tools/content/Course.h"
#include "tools/content/WorldRules.h"

using namespace content;

// Platform numbers run from 1 to kWobblyPlatformKinds, and each needs exactly one point; an absent
// name reads as 0 from the map and fails like a duplicate.
TEST(WobblyCourse, KeepsTheRulesOfAWorldAndNamesEachPlatformOnce) {
    WorldDef world = BuildWobblyCourse();
    std::vector<std::string> problems = CheckWorld(world);
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::map<std::string, int> names;
    for (const NamedPointDef& p : world.points) ++names[p.name];
    for (int n = 1; n <= kWobblyPlatformKinds; ++n) EXPECT_EQ(names["WOBBLY" + std::to_string(n)], 1) << n;
    EXPECT_EQ(names["WAVY1"], 1);
}

TEST(WobblyCourse, EachPlatformIsOneLeafWhoseSlabTopLiesLevelWithItsPivot) {
    for (int n = 1; n <= kWobblyPlatformKinds; ++n) {
        SCOPED_TRACE(n);
        WorldDef world = BuildWobblyPlatform(n);
        EXPECT_TRUE(CheckWorld(world).empty());
        EXPECT_TRUE(world.root.children.empty());
        // The slab's half width comes from the same function that is checked here against the
        // built geometry, so the two can't drift apart unnoticed.
        const float half = WobblyPlatformHalf(n);
        EXPECT_GT(half, 0.0f);
        // Without this flag a platform with no N:SQUAREWOBBLY part would skip every measurement
        // below and still pass.
        bool slab = false;
        for (const Part& part : world.root.parts) {
            if (part.name != "N:SQUAREWOBBLY") continue;
            slab = true;
            Box3 box = BoundsOf({part});
            EXPECT_FLOAT_EQ(box.max.y, 0.0f);
            EXPECT_FLOAT_EQ(box.max.x, half);
            EXPECT_FLOAT_EQ(box.min.z, -half);
        }
        EXPECT_TRUE(slab);
    }
    // A half of 0 is the answer for a number that has no platform; the loop above requires more
    // than 0 for each valid one.
    EXPECT_EQ(WobblyPlatformHalf(0), 0.0f);
    EXPECT_EQ(WobblyPlatformHalf(8), 0.0f);
}

// Turns each corner's z back into a slice number and collects the numbers, so the rows can be
// checked without knowing how the triangles are arranged.
TEST(WobblyCourse, TheWaveFloorHasARowOfCornersOnEverySliceLineAndNoneBetween) {
    WorldDef world = BuildWaveFloor();
    EXPECT_TRUE(CheckWorld(world).empty());
    EXPECT_TRUE(world.root.children.empty());
    std::set<int> rows;
    bool offLine = false, tops = false;
    for (const Part& part : world.root.parts)
        part.ForEachTriangle([&](const Vertex& a, const Vertex& b, const Vertex& c) {
            for (const Vertex* v : {&a, &b, &c}) {
                // The floor runs towards negative z, hence the sign. A corner at z = -3 *
                // kWaveSpacing gives 3 and is on a line; one at -3.5 * kWaveSpacing gives 3.5,
                // which is 0.5 from the nearest whole number, and sets offLine.
                const float slice = -v->p.z / kWaveSpacing;
                if (std::fabs(slice - std::round(slice)) > 1e-4f) offLine = true;
                // A set, so the many corners that share a row count once.
                rows.insert(int(std::lround(slice)));
                // Every corner lies on the top (y 0) or the underside.
                EXPECT_TRUE(v->p.y == 0.0f || v->p.y == -kWaveDepth);
                tops = tops || (part.name == "N:WAVY" && v->p.y == 0.0f);
            }
        });
    EXPECT_FALSE(offLine);
    EXPECT_TRUE(tops);
    // Taken together with the two checks below, this rules out gaps: kWaveSlices different whole
    // numbers from 0 to kWaveSlices - 1 must include every one between.
    EXPECT_EQ(rows.size(), size_t(kWaveSlices));
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(*rows.rbegin(), kWaveSlices - 1);
}

TEST(GlassCourse, EachTokenPointStandsOnItsOwnPadAtTheFootOfASlope) {
    WorldDef world = BuildGlassCourse();
    EXPECT_TRUE(CheckWorld(world).empty());
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const std::string point = "SMASHER" + std::to_string(n), pad = "N:TENBONUS" + std::to_string(n);
        // Points into world.points, so world has to stay alive and unchanged until the pad has
        // been compared.
        const NamedPointDef* at = nullptr;
        for (const NamedPointDef& p : world.points)
            if (p.name == point) at = &p;
        // Must come before the lambda below, which reads at without a check of its own.
        ASSERT_NE(at, nullptr);
        int pads = 0;
        world.root.ForEachPart([&](const Part& part) {
            if (part.name != pad) return;
            ++pads;
            // Flush with the floor round it, so the ball rolls over it whole.
            Box3 box = BoundsOf({part});
            // The pad's lowest and highest y both equal the point's height, so the pad has to be
            // completely flat as well as at the right level.
            EXPECT_FLOAT_EQ(box.min.y, at->position.y);
            EXPECT_FLOAT_EQ(box.max.y, at->position.y);
            EXPECT_LE(box.min.z, at->position.z);
            EXPECT_GE(box.max.z, at->position.z);
        });
        EXPECT_EQ(pads, 1);
    }
}

TEST(SkyCourse, TheFieldHoldsSixteenCylindersInRowsOfFourAndEveryObjectWorldIsOneLeaf) {
    WorldDef world = BuildSkyCourse();
    EXPECT_TRUE(CheckWorld(world).empty());
    std::map<std::string, Vec3> at;
    for (const NamedPointDef& p : world.points) at[p.name] = p.position;
    for (int n = 1; n <= kSkyCylinders; ++n) {
        const std::string name = "POPCYLINDER" + std::to_string(n);
        // Run for n = 1 first, so POPCYLINDER1 is known to exist before it is used as the
        // reference; operator[] would otherwise add it at a default position.
        ASSERT_TRUE(at.count(name)) << name;
        // Numbers 1-4 the first row across x, 5-8 the next row along z.
        const Vec3 first = at["POPCYLINDER1"], p = at[name];
        // The remainder gives the column and the quotient the row, both from 0. Number 6 has (6 -
        // 1) % 4 = 1 and (6 - 1) / 4 = 1, one spacing along x and one along z; number 16 is three
        // along each.
        EXPECT_FLOAT_EQ(p.x - first.x, kSkyCylinderSpacing * float((n - 1) % 4)) << n;
        EXPECT_FLOAT_EQ(p.z - first.z, kSkyCylinderSpacing * float((n - 1) / 4)) << n;
    }
    for (const char* name : {"TRAPDOOR", "FOLLOWBALLSPOT", "MAGNIFYER", "CLOUDSCAPE"}) EXPECT_TRUE(at.count(name)) << name;
    bool path = false;
    // The name and the length must hold for the same path, since one point alone gives no line to
    // follow.
    for (const PathDef& p : world.paths) path = path || (p.name == "BallPath" && p.points.size() >= 2);
    EXPECT_TRUE(path);
    for (const WorldDef& object : {BuildSkyPopCylinder(1), BuildSkyPopCylinder(2), BuildSkyTrapdoor()}) {
        EXPECT_TRUE(CheckWorld(object).empty());
        EXPECT_TRUE(object.root.children.empty());
        EXPECT_FALSE(object.root.parts.empty());
    }
    // A cylinder's top lies at its point, so sunk it is flush with the floor.
    EXPECT_FLOAT_EQ(BoundsOf(BuildSkyPopCylinder(1).root.parts).max.y, 0.0f);
}
