// The Neon race world and the tile, floor and electrode worlds it places.
#include <string>

#include "tools/content/Course.h"
#include "tools/content/CoursePieces.h"

namespace content {

// The Neon race: a dark course along +z, a bend toward +x, and a last
// straight along +z to the goal. Neon tiles hang off the first straight's
// left edge (a ball that strays onto one rides it down), electrified floors
// and electrodes flicker beside the way, and on the last straight the balls'
// lights go out between two surfaces while the lights floor beside it
// flickers instead.
WorldDef BuildNeonCourse() {
    CourseStyle style;
    style.floorTexture = "blackchecker.png";
    style.wallTexture = "purplebrick.png";
    CourseBuilder c(style);

    StartPad(c, -240, -240, 240, 240, kSides & ~32);

    // The first straight, with the tiles on its left and the electrified
    // floors on its right.
    WorldNode& first = c.Platform(-160, 240, 160, 1200, 0, kSides & ~16 & ~32);
    c.Decal(first, "arrow1.png", 0, 0, 420, 0, 1);
    for (float z : {450.0f, 800.0f, 1050.0f}) c.SafeSpot(0, 0, z);
    for (float z : {450.0f, 650.0f, 850.0f}) c.Point("NEONPLATFORM", -160 - kNeonTileHalf, 0, z);
    c.Point("DFLOOR1", 160 + 100, 0, 450);
    c.Point("DFLOOR2", 160 + 100, 0, 760);
    c.Point("DFLOOR3", 160 + 50, 0, 1000);

    // The bend toward +x, where a zoop sounds.
    WorldNode& bend = c.Platform(-160, 1200, 1400, 1500, 0, kSides & ~16 & ~8);
    EventSurface(bend, "E:ZOOP", -100, 1250, 100, 1450, 0);
    c.Rail(bend, -160, 1480, 1100, 1500, 0);
    c.Rail(bend, -160, 1200, -140, 1480, 0);
    c.Decal(bend, "arrow1.png", 400, 0, 1350, 1, 0);
    for (float x : {300.0f, 700.0f, 1250.0f}) c.SafeSpot(x, 0, 1350);
    for (float x : {500.0f, 900.0f}) c.Point("TRODE", x, 0, 1230);

    // The last straight: the lights go out at its start and come back on
    // near its end; the lights floor lies along its right side.
    WorldNode& dark = c.Platform(1100, 1500, 1400, 1800, 0, kSides & ~16 & ~32);
    EventSurface(dark, "E:LIGHTSOFF", 1120, 1520, 1380, 1600, 0);
    c.Rail(dark, 1100, 1500, 1120, 1800, 0);
    WorldNode& middle = c.Platform(1100, 1800, 1400, 2300, 0, kSides & ~16 & ~32);
    c.Rail(middle, 1100, 1800, 1120, 2300, 0);
    c.Point("DFLOOR4", 1400 + 100, 0, 2000);
    for (float z : {1700.0f, 2050.0f}) c.SafeSpot(1250, 0, z);
    WorldNode& light = c.Platform(1100, 2300, 1400, 2600, 0, kSides & ~16 & ~32);
    EventSurface(light, "E:LIGHTSON", 1120, 2400, 1380, 2480, 0);
    c.Rail(light, 1100, 2300, 1120, 2600, 0);
    c.Rail(light, 1380, 2300, 1400, 2600, 0);
    c.SafeSpot(1250, 0, 2350);

    GoalPad(c, {1250, 240, 160, 2600, 0, 2650, {1, 1, 0.2f, 1}});

    c.CameraRail({0, 0, -200}, {1250, 0, 2800});
    c.Limit(-700, -1000);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildNeonTile() {
    return BoxLeaf("N:NEONPLATFORM", Coloured(0.2f, 1.0f, 1.0f), {-kNeonTileHalf, -10, -kNeonTileHalf},
                  {kNeonTileHalf, 0, kNeonTileHalf});
}

WorldDef BuildNeonFloor(int number) {
    // Four shapes: a square, a long piece across x, one along z, and the
    // long lights floor.
    const Vec3 half[] = {{100, 0, 100}, {100, 0, 50}, {50, 0, 100}, {100, 0, 250}};
    const Vec3 h = half[(number - 1) & 3];
    return BoxLeaf("electric floor", Coloured(1.0f, 0.3f, 1.0f), {-h.x, -10, -h.z}, {h.x, 0, h.z});
}

WorldDef BuildNeonTrode() { return BoxLeaf("electrode", Coloured(1.0f, 1.0f, 0.3f), {-15, 0, -15}, {15, 60, 15}); }

}  // namespace content
