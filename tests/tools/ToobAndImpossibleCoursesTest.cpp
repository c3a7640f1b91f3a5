// The Toob and Impossible race worlds and the object worlds their boards
// instance, as the content builder makes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "tools/content/Course.h"
#include "tools/content/WorldRules.h"

using namespace content;

namespace {

Box3 BoundsOf(const WorldNode& node, const std::string& partName) {
    Box3 box;
    for (const Part& part : node.parts)
        if (part.name == partName)
            part.ForEachTriangle([&](const Vertex& a, const Vertex& b, const Vertex& c) {
                box.Add(a.p);
                box.Add(b.p);
                box.Add(c.p);
            });
    return box;
}

struct ObjectWorld {
    const char* name;
    WorldDef (*build)();
    const char* part;  // a part the game looks for or that shows the shape
    std::function<void(const Box3&)> shape;
};

WorldDef BigDawg() { return BuildToobBlockDawg(true); }
WorldDef SmallDawg() { return BuildToobBlockDawg(false); }

TEST(ToobAndImpossibleObjects, EachIsOneLeafWithItsPivotWhereTheBoardTurnsIt) {
    const ObjectWorld worlds[] = {
        {"Level8-Spinny", BuildToobSpinny, "N:SPINNY",
         [](const Box3& b) {
             // A low disc lying on the floor round its centre.
             EXPECT_NEAR(b.min.y, 0, 1e-3);
             EXPECT_LE(b.max.y, 6);
             EXPECT_NEAR(b.max.x, kToobSpinnyRadius, 1);
         }},
        {"Level8-Saw", BuildToobSaw, "N:SAWTEETH",
         [](const Box3& b) {
             // Standing on its mount: hung upside down it reaches below it;
             // its blade in the y-z plane, thin along x.
             EXPECT_GE(b.min.y, -12);  // its lowest tooth just past the mount
             EXPECT_GT(b.max.y, 100);
             EXPECT_LT(b.max.x - b.min.x, 10);
         }},
        {"Level8-Fallout", BuildToobFallout, "fallout", [](const Box3& b) { EXPECT_NEAR(b.max.y, 0, 1e-3); }},
        {"Level8-Blockdawg1", SmallDawg, "dawg eyes", [](const Box3& b) { EXPECT_LT(b.min.z, -30); }},
        {"Level8-Blockdawg2", BigDawg, "dawg eyes", [](const Box3& b) { EXPECT_LT(b.min.z, -60); }},
        {"LevelImpossible-Looper", BuildImpossibleLooper, "looper",
         [](const Box3& b) {
             // A drum about x, centred on its pivot.
             EXPECT_NEAR(b.max.y, kImpossibleLooperRadius, 1);
             EXPECT_NEAR(b.min.z, -kImpossibleLooperRadius, 1);
             EXPECT_GT(b.max.x - b.min.x, 400);
         }},
        {"LevelImpossible-Gear", BuildImpossibleGear, "gear", [](const Box3& b) { EXPECT_LT(b.max.x, 20); }},
        {"LevelImpossible-BigGear", BuildImpossibleBigGear, "N:ONGEAR",
         [](const Box3& b) { EXPECT_NEAR(b.max.y, kImpossibleBigGearRadius + 6, 1); }},
        {"LevelImpossible-Rotator", BuildImpossibleRotator, "N:ONROTATOR",
         [](const Box3& b) { EXPECT_NEAR(b.max.x, kImpossibleRotatorRadius, 1); }},
        {"LevelImpossible-Pendulum", BuildImpossiblePendulum, "pendulum bob",
         [](const Box3& b) { EXPECT_LT(b.max.y, 0); }},
    };
    for (const ObjectWorld& w : worlds) {
        SCOPED_TRACE(w.name);
        const WorldDef world = w.build();
        const std::vector<std::string> problems = CheckWorld(world);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(world.root.children.empty());
        const Box3 box = BoundsOf(world.root, w.part);
        ASSERT_FALSE(box.Empty()) << w.part;
        w.shape(box);
    }
}

std::map<std::string, Vec3> Points(const WorldDef& world) {
    std::map<std::string, Vec3> out;
    for (const NamedPointDef& p : world.points) out[p.name] = p.position;
    return out;
}

TEST(ToobCourse, ItsPathsAndBranchExitsAreThereForTheBoard) {
    const WorldDef world = BuildToobCourse();
    const std::vector<std::string> problems = CheckWorld(world);
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::map<std::string, const PathDef*> paths;
    for (const PathDef& p : world.paths) paths[p.name] = &p;
    for (const char* name : {"SAWPATH", "SMALLSAWPATH", "DAWGPATH1", "DAWGPATH2", "DAWGPATH3"}) {
        ASSERT_TRUE(paths.count(name)) << name;
        EXPECT_GE(paths[name]->points.size(), 3u) << name;
    }
    // The walking blocks walk loops: each path ends where it began, and
    // the block's point is on it.
    const auto points = Points(world);
    for (int k = 1; k <= 3; ++k) {
        const PathDef& loop = *paths["DAWGPATH" + std::to_string(k)];
        EXPECT_NEAR(loop.points.front().x, loop.points.back().x, 1e-3f);
        EXPECT_NEAR(loop.points.front().z, loop.points.back().z, 1e-3f);
        const Vec3 dawg = points.at("BLOCKDAWG" + std::to_string(k));
        EXPECT_NEAR(dawg.x, loop.points.front().x, 1e-3f);
        EXPECT_NEAR(dawg.z, loop.points.front().z, 1e-3f);
    }
    // The small saw's run ends at the ledge it drops.
    const Vec3 ledge = points.at("FALLOUT1");
    EXPECT_NEAR(paths["SMALLSAWPATH"]->points.back().x, ledge.x, 1e-3f);
    EXPECT_NEAR(paths["SMALLSAWPATH"]->points.back().z, ledge.z, 1e-3f);
    // Branch exits numbered from 01, each with its aim further on.
    struct Branch {
        const char* name;
        int exits;
    };
    for (const Branch& b : {Branch{"BRANCH(A)", 3}, Branch{"BRANCH(B)", 2}}) {
        int found = 0;
        for (int i = 1; i <= 5; ++i) {
            char pos[32], aim[32];
            std::snprintf(pos, sizeof pos, "%s-POS%02d", b.name, i);
            std::snprintf(aim, sizeof aim, "%s-VECTOR%02d", b.name, i);
            if (!points.count(pos) || !points.count(aim)) break;
            EXPECT_GT(points.at(aim).z, points.at(pos).z) << pos;
            ++found;
        }
        EXPECT_EQ(found, b.exits) << b.name;
    }
}

TEST(ImpossibleCourse, ItsCarryingCogIsMarkedAndStandsAcrossTheTrack) {
    const WorldDef world = BuildImpossibleCourse();
    const std::vector<std::string> problems = CheckWorld(world);
    EXPECT_TRUE(problems.empty()) << problems.front();
    int touch = 0;
    for (const NamedPointDef& p : world.points) {
        if (p.name.find("TOUCH") == std::string::npos) continue;
        ++touch;
        EXPECT_EQ(p.name.rfind("BIGGEAR", 0), 0u) << p.name;
        // Turned to stand across the track, its crest just above the floor.
        EXPECT_EQ(p.rotation.y, 90.0f);
        EXPECT_GT(p.position.y + kImpossibleBigGearRadius, 150.0f);
        EXPECT_LT(p.position.y + kImpossibleBigGearRadius, 150.0f + 20.0f);
    }
    EXPECT_EQ(touch, 1);
}

}  // namespace
