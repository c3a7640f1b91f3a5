// The Odd race world.
#include <string>

#include "tools/content/Course.h"
#include "tools/content/CoursePieces.h"

namespace content {

namespace {

// A hidden kill zone standing upright across x (for balls falling along -x).
void UprightLimit(WorldNode& node, const std::string& name, float x, float z0, float z1, float y0, float y1) {
    Part wall;
    wall.name = name;
    wall.material = Coloured(1, 0, 0, 0.5f);
    Shaper(wall).Quad({x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}, {1, 0, 0});
    node.parts.push_back(wall);
}

}  // namespace

// The Odd race runs along +z. Its first straight has two jump pipes in
// alcoves; then comes the sideways stretch, where gravity turns toward -x
// against a tall wall and back again, with a lift in an alcove that drops
// away under a ball; then a shrinking pipe beside the way and the random
// pipe, which drops a ball on one of two tracks; the tracks meet at the
// goal, where the falling balls come down.
WorldDef BuildOddCourse() {
    CourseStyle style;
    style.floorTexture = "orangechecker.bmp";
    style.wallTexture = "orangebrick.png";
    style.thickness = 200;
    CourseBuilder c(style);

    StartPad(c, -240, -240, 240, 240, kSides & ~32);

    // The first straight and the jump pipes.
    WorldNode& first = c.Platform(-160, 240, 160, 1000, 0, kSides & ~16 & ~32);
    c.Decal(first, "arrow1.png", 0, 0, 420, 0, 1);
    for (float z : {450.0f, 850.0f}) c.SafeSpot(0, 0, z);
    c.PlatformWithPad(-400, 500, -160, 700, 0, kSides & ~8, "N:JUMPFIRST", "redchecker.bmp", -340, 540, -220, 660);
    c.PlatformWithPad(160, 500, 400, 700, 0, kSides & ~4, "N:JUMPSECOND", "redchecker.bmp", 220, 540, 340, 660);
    c.Point("JUMPPIPE1", 0, 60, 900);
    c.Point("JUMPPIPE2", 0, 60, 300);

    // The sideways stretch: gravity along -x over its first part, against
    // the tall wall on the left; a ball that falls off it that way breaks at
    // the upright kill zone far to the left.
    WorldNode& side = c.Platform(-160, 1000, 160, 1600, 0, kSides & ~16 & ~32 & ~8);
    c.Platform(-220, 1000, -160, 1600, 200, kSides);
    EventSurface(side, "E:GRAVITY<TYPE>X</TYPE>", -160, 1040, 160, 1100, 0);
    EventSurface(side, "E:GRAVITY<TYPE>NORMAL</TYPE>", -160, 1440, 160, 1500, 0);
    UprightLimit(side, "E:LIMITX", -1400, -500, 5000, -700, 700);
    c.SafeSpot(0, 0, 1300);
    // The lift hangs beside the stretch on the right.
    c.Point("LIFTER", 260, 0, 1300);
    EventSurface(side, "E:DROPLIFT", 170, 1210, 350, 1390, 0);

    // The shrinking pipe in an alcove on the right, and the random pipe
    // across the way.
    WorldNode& pipes = c.Platform(-160, 1600, 160, 2000, 0, kSides & ~16 & ~32 & ~8);
    c.SafeSpot(0, 0, 1700);
    WorldNode& alcove = c.Platform(160, 1650, 460, 1900, 0, kSides & ~4);
    EventSurface(alcove, "E:SHRINK", 380, 1670, 440, 1880, 0);
    EventSurface(alcove, "E:GROWSOUND", 200, 1670, 230, 1880, 0);
    EventSurface(alcove, "E:GROW", 165, 1670, 195, 1880, 0);
    c.Point("SHRINKCENTER", 300, 60, 1775);
    EventSurface(pipes, "E:PIPERANDOM", -160, 1880, 160, 1980, 0);
    c.Platform(-160, 2000, 160, 2200, 0, kSides & ~16 & ~32);
    c.Platform(-560, 2200, 560, 2300, 0, kSides & ~16 & ~32);

    // The two tracks, each with its own kill zone below for a ball that
    // took its pipe.
    WorldNode& left = c.Platform(-560, 2300, -340, 3400, 0, kSides & ~16 & ~32);
    WorldNode& right = c.Platform(340, 2300, 560, 3400, 0, kSides & ~16 & ~32);
    c.Point("PIPERANDOM1", -450, 30, 2400);
    c.Point("PIPERANDOM2", 450, 30, 2400);
    EventSurface(left, "E:LIMITPIPE1", -760, 2300, -140, 3400, -260);
    EventSurface(right, "E:LIMITPIPE2", 140, 2300, 760, 3400, -260);
    c.SafeSpot(-450, 0, 2800);
    c.SafeSpot(450, 0, 2800);

    // The goal, where the shower comes down behind the pad.
    WorldNode& goal = c.PlatformWithPad(-560, 3400, 560, 3900, 0, kSides & ~16, "N:GOAL", "goal.png", -540, 3440, 540,
                                        3640);
    c.Rail(goal, -560, 3880, 560, 3900, 0, 40);
    c.Rail(goal, -560, 3400, -540, 3880, 0, 40);
    c.Rail(goal, 540, 3400, 560, 3880, 0, 40);
    c.SafeSpot(0, 0, 3700);
    for (int i = 0; i < 3; ++i) c.Point("LAUNCH0" + std::to_string(i + 1), -300.0f + 300.0f * i, 500, 3780);
    c.Point("CHROMESHADOW", 0, 0, 3780);
    c.FlagPole("FLAG01", -550, 40, 3890, 160, {1, 0.5f, 0, 1});
    c.FlagPole("FLAG02", 550, 40, 3890, 160, {1, 0.5f, 0, 1});

    c.CameraRail({0, 0, -200}, {0, 0, 3800});
    c.Limit(-700, -1000);
    c.AddDaylight();
    return c.Finish();
}

}  // namespace content
