// The Beginner and Intermediate race worlds and the Intermediate bridge.
#include <string>

#include "tools/content/Course.h"
#include "tools/content/CoursePieces.h"

namespace content {

namespace {

constexpr int kNoMinusZ = kSides & ~16;
constexpr int kNoPlusZ = kSides & ~32;
constexpr int kNoMinusX = kSides & ~4;
constexpr int kNoPlusX = kSides & ~8;

}  // namespace

// The Beginner race: a start pad, three terraces stepping down toward the
// goal, railed on both sides, with bumpers standing to either side of the
// line down the middle; a ball that strays into one is kicked across the
// terrace. The course runs straight along +z.
WorldDef BuildBeginnerCourse() {
    CourseStyle style;
    style.floorTexture = "orangechecker.bmp";
    style.wallTexture = "orangebrick.png";
    CourseBuilder c(style);

    StartPad(c, -240, -240, 240, 240, kNoPlusZ);
    c.FlagPole("SMALLFLAG01", -230, 0, -230, 90, {1, 0.6f, 0.2f, 1});
    c.FlagPole("SMALLFLAG02", 230, 0, -230, 90, {1, 0.6f, 0.2f, 1});

    // First terrace, bumpers 1 and 2.
    WorldNode& t1 = c.Platform(-240, 240, 240, 1400, 0, kSides & ~16 & ~32);
    RailsAlongZ(c, t1, -240, 240, 240, 1400, 0);
    c.Bumper(t1, 1, -130, 0, 650);
    c.Bumper(t1, 2, 130, 0, 1000);
    c.Decal(t1, "arrow1.png", 0, 0, 420, 0, 1);
    for (float z : {450.0f, 800.0f, 1200.0f}) c.SafeSpot(0, 0, z);
    c.Point("MOUSETRAP", -120, 0, 1250);
    c.Point("SIGN01", 200, 0, 500, 90);

    // Down to the second terrace: bumpers 3 to 5.
    c.RampZ(-240, 1400, 240, 1900, 0, -150, kSides & ~16 & ~32);
    c.SafeSpot(0, -75, 1650);
    WorldNode& t2 = c.Platform(-240, 1900, 240, 3000, -150, kSides & ~16 & ~32);
    RailsAlongZ(c, t2, -240, 240, 1900, 3000, -150);
    c.Bumper(t2, 3, -140, -150, 2150);
    c.Bumper(t2, 4, 140, -150, 2450);
    c.Bumper(t2, 5, -140, -150, 2750);
    for (float z : {2050.0f, 2450.0f, 2850.0f}) c.SafeSpot(0, -150, z);
    // An enemy that chases a ball coming within 400 of it.
    c.Point("BADBALL<CHASE>400</CHASE><HOME>600</HOME>", 150, -150, 2900);

    // Down to the third terrace: bumpers 6 to 8.
    c.RampZ(-240, 3000, 240, 3500, -150, -300, kSides & ~16 & ~32);
    c.SafeSpot(0, -225, 3250);
    WorldNode& t3 = c.Platform(-240, 3500, 240, 4400, -300, kSides & ~16 & ~32);
    RailsAlongZ(c, t3, -240, 240, 3500, 4400, -300);
    c.Bumper(t3, 6, 140, -300, 3700);
    c.Bumper(t3, 7, -140, -300, 3950);
    c.Bumper(t3, 8, 140, -300, 4200);
    for (float z : {3650.0f, 3950.0f, 4250.0f}) c.SafeSpot(0, -300, z);

    // The goal pad, railed on its far side.
    GoalPad(c, {0, 300, 200, 4400, -300, 4450, {1, 0.85f, 0.1f, 1}});

    c.CameraRail({0, 0, -200}, {0, -300, 4600});
    c.Limit(-800, -1100);
    c.AddDaylight();
    return c.Finish();
}

// The Intermediate race: up the first straight, round a bend toward -x, to a
// gap the bridge spans when it is down; beyond it a second straight to the
// goal. The bridge's pivot stands on the near edge of the gap, so the
// raised bridge lifts its far end out of reach.
WorldDef BuildIntermediateCourse() {
    CourseStyle style;
    style.floorTexture = "bluechecker.bmp";
    style.wallTexture = "bluebrick.png";
    CourseBuilder c(style);

    StartPad(c, -240, -240, 240, 240, kNoPlusZ);

    WorldNode& s1 = c.Platform(-160, 240, 160, 1200, 0, kSides & ~16 & ~32);
    RailsAlongZ(c, s1, -160, 160, 240, 1200, 0);
    for (float z : {500.0f, 900.0f}) c.SafeSpot(0, 0, z);
    c.Point("MOUSETRAP", 90, 0, 700);

    // The bend, toward -x.
    WorldNode& bend = c.Platform(-160, 1200, 160, 1520, 0, kNoMinusZ & ~4);
    c.Rail(bend, -160, 1500, 160, 1520, 0);
    c.Rail(bend, 140, 1200, 160, 1500, 0);
    c.Decal(bend, "arrow1.png", 0, 0, 1360, -1, 0);
    c.SafeSpot(0, 0, 1360);

    // The approach to the gap, with the tar warning beside it.
    const float edge = -1000, far = edge - kBridgeLength;
    WorldNode& approach = c.Platform(edge, 1200, -160, 1520, 0, kNoPlusX);
    c.Rail(approach, edge, 1200, -160, 1220, 0);
    c.Rail(approach, edge, 1500, -160, 1520, 0);
    for (float x : {-450.0f, -800.0f}) c.SafeSpot(x, 0, 1360);
    c.Point("SIGN-TARPIT", -700, 0, 1560, 90);
    c.Platform(-760, 1520, -640, 1620, 0, kSides);
    c.Point("BRIDGE", edge, 0, 1360);

    // Beyond the gap, safe spots tagged (B): a ball that has crossed comes
    // back on this side once a switch has told it so.
    WorldNode& beyond = c.Platform(-2300, 1200, far, 1520, 0, kNoMinusX);
    c.Rail(beyond, -2300, 1200, far, 1220, 0);
    c.Rail(beyond, -2300, 1500, far, 1520, 0);
    c.TaggedSafeSpot(far - 100, 0, 1360, "B");
    c.TaggedSafeSpot(-1900, 0, 1360, "B");
    c.Point("BADBALL<CHASE>300</CHASE>", -1800, 0, 1440);

    WorldNode& goal =
        c.PlatformWithPad(-2700, 1160, -2300, 1560, 0, kNoPlusX, "N:GOAL", "goal.png", -2620, 1240, -2380, 1480);
    c.Rail(goal, -2700, 1160, -2680, 1560, 0, 40);
    c.Rail(goal, -2680, 1540, -2300, 1560, 0, 40);
    c.Rail(goal, -2680, 1160, -2300, 1180, 0, 40);
    c.SafeSpot(-2350, 0, 1360);
    c.FlagPole("FLAG01", -2690, 40, 1170, 160, {0.3f, 0.5f, 1, 1});
    c.FlagPole("FLAG02", -2690, 40, 1550, 160, {0.3f, 0.5f, 1, 1});

    c.CameraRail({0, 0, -200}, {-2500, 0, 1360});
    c.Limit(-600, -900);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildIntermediateBridge() {
    WorldDef world;
    Part deck;
    deck.name = "N:BRIDGE";
    deck.material = Textured("brownbrick.png");
    Shaper(deck).Box({-kBridgeLength, -20, -kBridgeHalfWidth}, {0, 0, kBridgeHalfWidth});
    Part rails;
    rails.name = "bridge rails";
    rails.material = Coloured(0.55f, 0.35f, 0.2f);
    Shaper r(rails);
    r.Box({-kBridgeLength, 0, -kBridgeHalfWidth}, {0, 30, -kBridgeHalfWidth + 12});
    r.Box({-kBridgeLength, 0, kBridgeHalfWidth - 12}, {0, 30, kBridgeHalfWidth});
    world.root.parts = {deck, rails};
    return world;
}

}  // namespace content
