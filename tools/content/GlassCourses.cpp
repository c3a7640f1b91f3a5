// The Glass race world.
#include <string>

#include "tools/content/Course.h"
#include "tools/content/CoursePieces.h"

namespace content {

namespace {

constexpr float kHalf = 160;
constexpr float kTokenPad = 70;

}  // namespace

// The Glass race: down two long slopes along +z, each ending on a pad that
// holds a bonus token; a ball that comes down fast enough shatters it.
// Between them lies a bridge of glass that slows whatever rolls on it.
WorldDef BuildGlassCourse() {
    CourseStyle style;
    style.floorTexture = "greyoutlinechecker.png";
    style.wallTexture = "purplebrick.png";
    CourseBuilder c(style);

    StartPad(c, -240, -240, 240, 240, kSides & ~32);

    WorldNode& w1 = c.Platform(-kHalf, 240, kHalf, 800, 0, kOpenBothZ);
    RailsAlongZ(c, w1, -kHalf, kHalf, 240, 800, 0);
    c.Decal(w1, "arrow1.png", 0, 0, 400, 0, 1);
    c.SafeSpot(0, 0, 520);
    c.Point("SIGN01", 200, 0, 500, 90);

    // The first slope and the first token.
    c.RampZ(-kHalf, 800, kHalf, 1500, 0, -220, kOpenBothZ);
    c.SafeSpot(0, -110, 1150);
    const float t1 = 1650;
    WorldNode& p1 = c.PlatformWithPad(-kHalf, 1500, kHalf, 1900, -220, kOpenBothZ, "N:TENBONUS1", "skychecker.png",
                                      -kTokenPad, t1 - kTokenPad, kTokenPad, t1 + kTokenPad);
    RailsAlongZ(c, p1, -kHalf, kHalf, 1500, 1900, -220);
    c.Point("SMASHER1", 0, -220, t1);
    c.SafeSpot(0, -220, 1850);

    // The glass bridge.
    WorldNode& glass = c.PlatformWithPad(-kHalf, 1900, kHalf, 2500, -220, kOpenBothZ, "N:GLASS", "skychecker.png",
                                         -kHalf + 20, 1900, kHalf - 20, 2500);
    RailsAlongZ(c, glass, -kHalf, kHalf, 1900, 2500, -220);
    c.SafeSpot(0, -220, 2200);
    c.Point("MOUSETRAP", 100, -220, 2400);

    // The second slope and the second token.
    c.RampZ(-kHalf, 2500, kHalf, 3200, -220, -440, kOpenBothZ);
    c.SafeSpot(0, -330, 2850);
    const float t2 = 3350;
    WorldNode& p2 = c.PlatformWithPad(-kHalf, 3200, kHalf, 3600, -440, kOpenBothZ, "N:TENBONUS2", "skychecker.png",
                                      -kTokenPad, t2 - kTokenPad, kTokenPad, t2 + kTokenPad);
    RailsAlongZ(c, p2, -kHalf, kHalf, 3200, 3600, -440);
    c.Point("SMASHER2", 0, -440, t2);
    c.SafeSpot(0, -440, 3550);

    // The goal pad.
    const float z = 3600;
    GoalPad(c, {0, 240, 160, z, -440, z + 40, {1, 0.4f, 1, 1}});

    c.CameraRail({0, 0, -200}, {0, -440, z + 200});
    c.Limit(-1000, -1300);
    c.AddDaylight();
    return c.Finish();
}

}  // namespace content
