// The Wobbly race world, its seven tilting platforms and its wave floor.
#include <cstdio>
#include <string>

#include "tools/content/Course.h"
#include "tools/content/CoursePieces.h"

namespace content {

namespace {

// How far each platform reaches from its pivot, and so how far a ball must
// roll off centre to tip it fully.
constexpr float kPlatformHalf[kWobblyPlatformKinds] = {150, 100, 150, 175, 155, 150, 100};
constexpr float kPlatformThickness = 30;

// Where the route's pieces lie along +z: fixed walkways between the
// platforms, the wave floor after the third platform.
constexpr float kWalkHalf = 160;

}  // namespace

float WobblyPlatformHalf(int number) {
    return number >= 1 && number <= kWobblyPlatformKinds ? kPlatformHalf[number - 1] : 0.0f;
}

// The Wobbly race: a walkway along +z broken by platforms balanced on
// posts, each flush with the walkway when level. The ball must cross each
// one while it tips under it; halfway along, the wave floor rolls.
WorldDef BuildWobblyCourse() {
    CourseStyle style;
    style.floorTexture = "brightgreenchecker.bmp";
    style.wallTexture = "brightgreenbrick.png";
    CourseBuilder c(style);

    // The one-player race starts on the two-player points.
    StartPad(c, -240, -240, 240, 240, kSides & ~32);
    c.FlagPole("SMALLFLAG01", -230, 0, -230, 90, {0.6f, 0.9f, 0.3f, 1});
    c.FlagPole("SMALLFLAG02", 230, 0, -230, 90, {0.6f, 0.9f, 0.3f, 1});

    float z = 240;
    auto walk = [&](float length, bool spot) {
        WorldNode& w = c.Platform(-kWalkHalf, z, kWalkHalf, z + length, 0, kOpenBothZ);
        RailsAlongZ(c, w, -kWalkHalf, kWalkHalf, z, z + length, 0);
        if (spot) c.SafeSpot(0, 0, z + length * 0.5f);
        z += length;
        return &w;
    };
    auto platform = [&](int n) {
        const float half = kPlatformHalf[n - 1];
        char name[16];
        std::snprintf(name, sizeof name, "WOBBLY%d", n);
        c.Point(name, 0, 0, z + half);
        // The post it balances on stands on the sea bed far below.
        z += 2 * half;
    };

    WorldNode* first = walk(460, true);
    c.Decal(*first, "arrow1.png", 0, 0, 400, 0, 1);
    c.Point("SIGN01", 200, 0, 500, 90);
    platform(1);
    walk(200, true);
    platform(2);
    walk(200, true);
    platform(3);
    walk(200, true);
    // The wave floor reaches back along -z from its point.
    const float waveLength = kWaveSlices * kWaveSpacing - kWaveSpacing;
    c.Point("WAVY1", 0, 0, z + waveLength);
    z += waveLength;
    WorldNode* after = walk(200, true);
    c.Point("MOUSETRAP", 100, 0, z - 100);
    (void)after;
    platform(4);
    walk(200, true);
    platform(5);
    walk(200, true);
    platform(6);
    walk(200, true);
    platform(7);
    walk(200, true);

    // The goal pad, railed on its far sides.
    GoalPad(c, {0, 240, 160, z, 0, z + 40, {0.6f, 0.9f, 0.3f, 1}});

    c.CameraRail({0, 0, -200}, {0, 0, z + 200});
    c.Limit(-600, -900);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildWobblyPlatform(int number) {
    const float half = WobblyPlatformHalf(number);
    WorldDef world;
    Part slab;
    slab.name = "N:SQUAREWOBBLY";
    slab.material = Textured(number % 2 ? "yelllowchecker.png" : "greyoutlinechecker.png");
    Shaper(slab).Box({-half, -kPlatformThickness, -half}, {half, 0, half});
    Part post;
    post.name = "pivot";
    post.material = Coloured(0.5f, 0.4f, 0.3f);
    Shaper(post).Cone({0, -kPlatformThickness - 60, 0}, 25, 60, 10);
    world.root.parts = {slab, post};
    return world;
}

WorldDef BuildWaveFloor() {
    WorldDef world;
    Part top;
    top.name = "N:WAVY";
    top.material = Textured("skychecker.png");
    Part sides;
    sides.name = "wave sides";
    sides.material = Textured("brightgreenbrick.png", 0.9f);
    Shaper t(top), s(sides);
    const float h = kWalkHalf, d = kWaveDepth;
    // One row of quads per slice, so every corner lies on a slice line.
    for (int i = 0; i + 1 < kWaveSlices; ++i) {
        const float z0 = -kWaveSpacing * float(i), z1 = -kWaveSpacing * float(i + 1);
        t.Quad({-h, 0, z0}, {h, 0, z0}, {h, 0, z1}, {-h, 0, z1}, {0, 1, 0});
        s.Quad({-h, -d, z1}, {h, -d, z1}, {h, -d, z0}, {-h, -d, z0}, {0, -1, 0});
        s.Quad({-h, 0, z0}, {-h, 0, z1}, {-h, -d, z1}, {-h, -d, z0}, {-1, 0, 0});
        s.Quad({h, 0, z1}, {h, 0, z0}, {h, -d, z0}, {h, -d, z1}, {1, 0, 0});
    }
    const float end = -kWaveSpacing * float(kWaveSlices - 1);
    s.Quad({h, 0, 0}, {-h, 0, 0}, {-h, -d, 0}, {h, -d, 0}, {0, 0, 1});
    s.Quad({-h, 0, end}, {h, 0, end}, {h, -d, end}, {-h, -d, end}, {0, 0, -1});
    world.root.parts = {top, sides};
    return world;
}

}  // namespace content
