// The Dizzy and Tower race worlds and the worlds and meshes of their
// machinery. Every machine is one leaf with its pivot at the origin.
#include <string>

#include "tools/content/Course.h"

namespace content {

namespace {

// Shaper face bits: 1 top, 2 bottom, 4 -x, 8 +x, 16 -z, 32 +z; 62 is every
// side but the top.
constexpr int kSides = 62;
constexpr int kOpenZ = kSides & ~16 & ~32;

Part NamedPart(const std::string& name, const Material& material) {
    Part p;
    p.name = name;
    p.material = material;
    return p;
}

WorldDef OneLeaf(std::vector<Part> parts) {
    WorldDef world;
    world.root.parts = std::move(parts);
    return world;
}

void RailsAlongZ(CourseBuilder& c, WorldNode& node, float x0, float x1, float z0, float z1, float y) {
    c.Rail(node, x0, z0, x0 + 20, z1, y);
    c.Rail(node, x1 - 20, z0, x1, z1, y);
}

}  // namespace

// The Dizzy race runs along +z: a straight with tippers and glue blobs to
// either side of its middle, a wide square with the swirl on the line and a
// tar pool beside it, a second straight with the water wheel turning in a
// trough off its left side, and the goal.
WorldDef BuildDizzyCourse() {
    CourseStyle style;
    style.floorTexture = "brightgreenchecker.bmp";
    style.wallTexture = "brightgreenbrick.png";
    CourseBuilder c(style);

    c.Platform(-240, -240, 240, 240, 0, kSides & ~32);
    c.Point("START1-1", 0, 0, 0);
    c.Point("START2-1", -60, 0, -60);
    c.Point("START2-2", 60, 0, 60);
    c.SafeSpot(0, 0, 0);

    // The first straight: tippers hinged on the rails, glue creeping beside
    // the middle line.
    WorldNode& s1 = c.Platform(-240, 240, 240, dizzy::kSwirlSquareZ0, 0, kOpenZ);
    RailsAlongZ(c, s1, -240, 240, 240, dizzy::kSwirlSquareZ0, 0);
    for (float z : {500.0f, 900.0f, 1250.0f}) c.SafeSpot(0, 0, z);
    c.Point("TIPPER01", -220, 0, 600);
    c.Point("TIPPER02", 220, 0, 1000, 180);
    c.Point("GLUEBIE01", 160, 0, 700);
    c.Point("GLUEBIE02", -160, 0, 1150);
    c.Point("MOUSETRAP", 100, 0, 450);

    // The swirl square: the swirl turns on the middle line, the tar pool
    // lies off to the right with its warning sign.
    const float z0 = dizzy::kSwirlSquareZ0, z1 = dizzy::kSwirlSquareZ1;
    WorldNode& square = c.PlatformWithPad(-400, z0, 400, z1, 0, kOpenZ, "N:TARPIT", "blackchecker.png", 240,
                                          dizzy::kSwirlCentreZ - 120, 380, dizzy::kSwirlCentreZ + 120);
    c.Rail(square, -400, z0, -380, z1, 0);
    c.Rail(square, 380, z0, 400, z1, 0);
    c.Point("SWIRL", 0, 0, dizzy::kSwirlCentreZ);
    c.SafeSpot(0, 0, z0 + 100);
    c.SafeSpot(-300, 0, dizzy::kSwirlCentreZ);
    c.SafeSpot(0, 0, z1 - 100);
    c.Point("TarBubble01", 280, 0, dizzy::kSwirlCentreZ - 60);
    c.Point("TarBubble02", 340, 0, dizzy::kSwirlCentreZ + 40);
    c.Point("TARBUBBLE03", 300, 0, dizzy::kSwirlCentreZ + 90);
    c.Point("SIGN-TARPIT", 200, 0, dizzy::kSwirlCentreZ - 200, 270);

    // The second straight, open on its left where the wheel's drum turns in
    // its trough, its top flush with the floor.
    const float s2z0 = z1, s2z1 = z1 + 1000;
    WorldNode& s2 = c.Platform(-dizzy::kWheelTroughX, s2z0, 240, s2z1, 0, kOpenZ);
    c.Rail(s2, 220, s2z0, 240, s2z1, 0);
    c.Rail(s2, -dizzy::kWheelTroughX, s2z0, -dizzy::kWheelTroughX + 20, dizzy::kWheelCentreZ - 200, 0);
    c.Rail(s2, -dizzy::kWheelTroughX, dizzy::kWheelCentreZ + 200, -dizzy::kWheelTroughX + 20, s2z1, 0);
    c.Point("WATERWHEEL", -dizzy::kWheelTroughX - dizzy::kWheelHalfWidth, -dizzy::kWheelRadius,
            dizzy::kWheelCentreZ);
    for (float z : {s2z0 + 200, s2z0 + 600}) c.SafeSpot(0, 0, z);
    c.Point("BADBALL<CHASE>300</CHASE>", 150, 0, s2z0 + 800);

    WorldNode& goal = c.PlatformWithPad(-300, s2z1, 300, s2z1 + 400, 0, kSides & ~16, "N:GOAL", "goal.png", -200,
                                        s2z1 + 80, 200, s2z1 + 320);
    c.Rail(goal, -300, s2z1 + 380, 300, s2z1 + 400, 0, 40);
    c.Rail(goal, -300, s2z1, -280, s2z1 + 380, 0, 40);
    c.Rail(goal, 280, s2z1, 300, s2z1 + 380, 0, 40);
    c.SafeSpot(0, 0, s2z1 + 50);
    c.FlagPole("FLAG01", -290, 40, s2z1 + 390, 160, {0.4f, 1, 0.3f, 1});
    c.FlagPole("FLAG02", 290, 40, s2z1 + 390, 160, {0.4f, 1, 0.3f, 1});

    c.CameraRail({0, 0, -200}, {0, 0, s2z1 + 200});
    c.Limit(-700, -1000);
    c.AddDaylight();
    return c.Finish();
}

// A plate hinged along local z at the origin, reaching along +x; tipping
// stands it up.
WorldDef BuildDizzyTipper() {
    Part plate = NamedPart("tipper", Textured("greyoutlinechecker.png"));
    Shaper(plate).Box({0, -12, -70}, {dizzy::kTipperLength, 0, 70});
    return OneLeaf({plate});
}

// The wheel's drum turns about x through the origin; paddles stand out of
// it in which a ball can be caught.
WorldDef BuildDizzyWaterWheel() {
    Part drum = NamedPart("N:WATERWHEEL", Coloured(0.55f, 0.38f, 0.2f));
    Shaper(drum).Cylinder({0, 0, 0}, dizzy::kWheelRadius, 2 * dizzy::kWheelHalfWidth, 0, 24, true);
    Part paddles = NamedPart("N:WHEELEMBED", Coloured(0.4f, 0.26f, 0.12f));
    Shaper p(paddles);
    const float r = dizzy::kWheelRadius, w = dizzy::kWheelHalfWidth - 10;
    p.Box({-w, r, -8}, {w, r + 30, 8});
    p.Box({-w, -r - 30, -8}, {w, -r, 8});
    p.Box({-w, -8, r}, {w, 8, r + 30});
    p.Box({-w, -8, -r - 30}, {w, 8, -r});
    return OneLeaf({drum, paddles});
}

// A thin disc that turns about y through its centre, its top a little
// above the floor it lies on.
WorldDef BuildDizzySwirl() {
    Part disc = NamedPart("N:SWIRL", Textured("purplechecker.bmp"));
    Shaper(disc).Cylinder({0, 1, 0}, dizzy::kSwirlRadius, 2, 1, 32, true);
    return OneLeaf({disc});
}

// A blob of glue sitting on the floor; the course squashes it about y = 0.
WorldDef BuildDizzyGluebie() {
    Part blob = NamedPart("glue", Coloured(0.3f, 0.9f, 0.2f, 0.8f));
    Shaper(blob).Sphere({0, 30, 0}, {55, 35, 55}, 8, 14);
    return OneLeaf({blob});
}

}  // namespace content
