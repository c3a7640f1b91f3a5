// The Up race world and the lift, drum and button worlds it places.
#include <string>

#include "tools/content/Course.h"
#include "tools/content/CoursePieces.h"

namespace content {

namespace {

Material Steel() { return Coloured(0.6f, 0.65f, 0.7f); }

}  // namespace

// The Up race climbs three levels along +z. The ground level leads past a
// time button to a lift in a shaft that raises a ball to the middle level;
// there a vacuum tube takes it up to the top level, the goal at its end. A
// long way round on the left climbs the same heights by two ramps, and an
// alcove off the ground level holds a speed drum that shoots a ball off
// along +z. Every block is tall, so a ball below a level meets its wall.
WorldDef BuildUpCourse() {
    CourseStyle style;
    style.floorTexture = "bluechecker.bmp";
    style.wallTexture = "bluebrick.png";
    style.thickness = 200;
    CourseBuilder c(style);

    // The start pad and the ground straight, with the button on it.
    StartPad(c, -240, -240, 240, 240, kSides & ~32);
    WorldNode& ground = c.Platform(-160, 240, 160, 1200, 0, kSides & ~16 & ~32);
    c.Rail(ground, 140, 240, 160, 300, 0);
    c.Rail(ground, 140, 560, 160, 1200, 0);
    c.Rail(ground, -160, 240, -140, 900, 0);
    c.Point("TIMEBUTTON", 0, 0, 700);
    c.Decal(ground, "arrow1.png", 0, 0, 420, 0, 1);
    for (float z : {450.0f, 1000.0f}) c.SafeSpot(0, 0, z);
    c.Point("MOUSETRAP", -90, 0, 560);

    // The drum's alcove on the right.
    WorldNode& alcove = c.Platform(160, 300, 480, 560, 0, kSides & ~4);
    c.Rail(alcove, 460, 300, 480, 560, 0);
    c.Point("SPEEDCYLINDER", 320, 40, 430);

    // The lift shaft at the end of the ground straight: the lift's deck is
    // flush with the floor at rest, the pit floor just below it, the
    // shaft's sides and the middle level's wall as high as the middle level.
    c.Point("LIFTER", 0, 0, 1270);
    c.Platform(-70, 1200, 70, 1340, -21, kSides);
    c.Platform(-160, 1200, -70, 1340, 150, kSides);
    c.Platform(70, 1200, 160, 1340, 150, kSides);

    // The middle level, with the tube's intake near its far end.
    WorldNode& middle = c.Platform(-160, 1340, 160, 2400, 150, kSides & ~4);
    c.Rail(middle, 140, 1340, 160, 2400, 150);
    c.Rail(middle, -160, 2380, 160, 2400, 150);
    for (float z : {1600.0f, 2000.0f}) c.SafeSpot(0, 150, z);
    c.Decal(middle, "arrow1.png", 0, 150, 2250, 0, 1, 40);
    c.Point("VAC-IN1", 0, 150, 2250);
    c.Point("VAC-OUT1", 0, 440, 2560);
    c.Point("VAC-VEC1", 0, 440, 2660);

    // The long way round: off the ground straight to the left, up a ramp to
    // the middle level, then up another to the top.
    // The ramps are climbed with the gravity cap lowered, and it is put
    // back at their tops.
    WorldNode& foot = c.Platform(-480, 900, -160, 1100, 0, kSides & ~8 & ~32);
    EventSurface(foot, "E:HELPINERTIA", -480, 1040, -320, 1100, 0);
    c.RampZ(-480, 1100, -320, 1900, 0, 150, kSides & ~16 & ~32);
    WorldNode& landing = c.Platform(-480, 1900, -160, 2100, 150, kSides & ~8 & ~16 & ~32);
    EventSurface(landing, "E:UNHELPINERTIA", -480, 1900, -320, 1960, 150);
    EventSurface(landing, "E:HELPINERTIA", -480, 2040, -320, 2100, 150);
    c.RampZ(-480, 2100, -320, 2900, 150, 400, kSides & ~16 & ~32);
    WorldNode& summit = c.Platform(-480, 2900, -160, 3100, 400, kSides & ~8 & ~16);
    EventSurface(summit, "E:UNHELPINERTIA", -480, 2900, -320, 2960, 400);

    // The top level: the tube shoots a ball out over its pop-out floor,
    // which gives it back its size; the goal beyond.
    WorldNode& top = c.Platform(-160, 2500, 160, 3300, 400, kSides & ~4 & ~32);
    EventSurface(top, "E:VACPOPOUT", -150, 2510, 150, 2760, 400);
    c.Rail(top, 140, 2500, 160, 3300, 400);
    c.Rail(top, -160, 2500, 160, 2520, 400);
    for (float z : {2800.0f, 3100.0f}) c.SafeSpot(0, 400, z);

    GoalPad(c, {0, 240, 160, 3300, 400, 3350, {0.3f, 0.6f, 1, 1}});

    c.CameraRail({0, 0, -200}, {0, 400, 3500});
    c.Limit(-700, -1000);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildUpLifter() {
    return BoxLeaf("lift deck", Textured("pinkchecker.bmp"), {-kUpLifterHalf, -20, -kUpLifterHalf},
                   {kUpLifterHalf, 0, kUpLifterHalf});
}

WorldDef BuildUpSpeedCylinder() {
    WorldDef world;
    Part drum;
    drum.name = "N:SPEEDCYLINDER";
    drum.material = Steel();
    Shaper(drum).Cylinder({0, 0, 0}, kUpCylinderRadius, 200, 0, 20);
    world.root.parts = {drum};
    return world;
}

WorldDef BuildUpButton() { return BoxLeaf("N:EXTRATIME", Coloured(1.0f, 0.2f, 0.2f), {-40, -16, -40}, {40, 4, 40}); }

}  // namespace content
