// The Dizzy and Tower race worlds and the worlds and meshes of their
// machinery. Every machine is one leaf with its pivot at the origin.
#include <string>

#include "tools/content/Course.h"
#include "tools/content/Models.h"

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

// A trigger the ball rolls through: a low box standing on a floor of the
// node, reported when touched and never in the way.
void Trigger(WorldNode& node, const std::string& name, float x0, float z0, float x1, float z1, float y) {
    Part trigger = NamedPart(name, Coloured(1, 0.9f, 0.3f, 0.5f));
    Shaper(trigger).Box({x0, y, z0}, {x1, y + 12, z1});
    node.parts.push_back(trigger);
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

// The Tower race: behind the start a back lot with the catapult, which
// throws a ball in its cup further back; ahead a hall with a trap door in
// its floor, a second with two maces that a trigger across its entrance
// arms (they strike on the left, the way past is on the right), a landing
// from which the drawbridge, brought down by a trigger, spans a moat
// towards +x, and the last hall past the chomper and the windmill to the
// goal.
WorldDef BuildTowerCourse() {
    CourseStyle style;
    style.floorTexture = "greyoutlinechecker.png";
    style.wallTexture = "brownbrick.png";
    CourseBuilder c(style);
    using namespace tower;

    // The back lot, joined to the start pad; the catapult's cup lies on it,
    // open towards the start.
    WorldNode& lot = c.Platform(-240, kLotZ0, 240, -240, 0, kSides & ~32);
    c.Rail(lot, -240, kLotZ0, -220, -240, 0);
    c.Rail(lot, 220, kLotZ0, 240, -240, 0);
    c.Rail(lot, -240, kLotZ0, 240, kLotZ0 + 20, 0);
    c.SafeSpot(0, 0, kLotZ0 + 200);
    c.SafeSpot(120, 0, -700);
    c.Point("CATAPULT01", 0, 0, kCatapultZ);

    c.Platform(-240, -240, 240, 240, 0, kOpenZ);
    c.Point("START1-1", 0, 0, 0);
    c.Point("START2-1", -60, 0, -60);
    c.Point("START2-2", 60, 0, 60);
    c.SafeSpot(0, 0, 0);
    c.FlagPole("FLAG01", -230, 0, 230, 160, {1, 0.8f, 0.1f, 1});
    c.FlagPole("FLAG02", 230, 0, 230, 160, {1, 0.8f, 0.1f, 1});

    // The first hall, with the trap door's hole in its floor.
    const float hx0 = kTrapdoorX - 50, hx1 = kTrapdoorX + 50;
    const float hz0 = kTrapdoorZ - 47.5f, hz1 = kTrapdoorZ + 47.5f;
    WorldNode& left = c.Platform(-240, 240, hx0, kHall1Z1, 0, kOpenZ & ~8);
    c.Rail(left, -240, 240, -220, kHall1Z1, 0);
    WorldNode& right = c.Platform(hx1, 240, 240, kHall1Z1, 0, kOpenZ & ~4);
    c.Rail(right, 220, 240, 240, kHall1Z1, 0);
    c.Platform(hx0, 240, hx1, hz0, 0, kOpenZ & ~4 & ~8);
    c.Platform(hx0, hz1, hx1, kHall1Z1, 0, kOpenZ & ~4 & ~8);
    c.Point("TRAPDOOR01", kTrapdoorX, 0, kTrapdoorZ);
    for (float z : {400.0f, 1000.0f}) c.SafeSpot(-120, 0, z);
    c.Point("MOUSETRAP", 170, 0, 1100);

    // The mace hall: the trigger across its entrance, the maces' pivots on
    // its left rail.
    WorldNode& maces = c.Platform(-240, kHall1Z1, 240, kHall2Z1, 0, kOpenZ);
    Trigger(maces, "E:MACETRIGGER", -240, kHall1Z1, 240, kHall1Z1 + 60, 0);
    c.Rail(maces, 220, kHall1Z1, 240, kHall2Z1, 0);
    c.Point("MACE01", -240, 0, kMace1Z);
    c.Point("MACE02", -240, 0, kMace2Z);
    for (float z : {kHall1Z1 + 150, kMace1Z, kMace2Z}) c.SafeSpot(kSafeLaneX, 0, z);

    // The landing, the moat and the far side: the bridge hinges on the
    // landing's +x edge and, down, reaches the far side.
    WorldNode& landing = c.Platform(-240, kHall2Z1, kMoatX0, kLandingZ1, 0, kSides & ~16 & ~8);
    Trigger(landing, "E:OPENSESAME", -240, kHall2Z1, kMoatX0, kHall2Z1 + 60, 0);
    c.Rail(landing, -240, kHall2Z1, -220, kLandingZ1, 0);
    c.Rail(landing, -240, kLandingZ1 - 20, kMoatX0, kLandingZ1, 0);
    c.SafeSpot(0, 0, kBridgeZ);
    c.Point("DRAWBRIDGE", kMoatX0, 0, kBridgeZ);
    const float farX1 = kMoatX1 + 400;
    WorldNode& far = c.Platform(kMoatX1, kHall2Z1, farX1, kLandingZ1, 0, kSides & ~4 & ~32);
    c.Rail(far, kMoatX1, kHall2Z1, farX1, kHall2Z1 + 20, 0);
    c.Rail(far, farX1 - 20, kHall2Z1, farX1, kLandingZ1, 0);
    c.SafeSpot(kMoatX1 + 200, 0, kBridgeZ);

    // The last hall: the chomper pops up in its middle, the windmill turns
    // beside it, a turret stands on its rail.
    const float midX = kMoatX1 + 200;
    WorldNode& last = c.Platform(kMoatX1, kLandingZ1, farX1, kHall3Z1, 0, kOpenZ);
    Trigger(last, "E:BITE", kMoatX1, kLandingZ1 + 200, farX1, kLandingZ1 + 260, 0);
    c.Rail(last, kMoatX1, kLandingZ1, kMoatX1 + 20, kHall3Z1, 0);
    c.Rail(last, farX1 - 20, kLandingZ1, farX1, kHall3Z1, 0);
    c.Point("CHOMPER", midX + 120, 0, kLandingZ1 + 450);
    c.Point("WINDMILL", farX1 + 150, 250, kLandingZ1 + 400);
    c.Point("TURRET01", farX1 - 60, 0, kHall3Z1 - 100);
    for (float z : {kLandingZ1 + 150, kLandingZ1 + 550}) c.SafeSpot(midX, 0, z);

    WorldNode& goal = c.PlatformWithPad(kMoatX1 - 100, kHall3Z1, farX1 + 100, kHall3Z1 + 400, 0, kSides & ~16,
                                        "N:GOAL", "goal.png", midX - 200, kHall3Z1 + 80, midX + 200, kHall3Z1 + 320);
    c.Rail(goal, kMoatX1 - 100, kHall3Z1 + 380, farX1 + 100, kHall3Z1 + 400, 0, 40);
    c.Rail(goal, kMoatX1 - 100, kHall3Z1, kMoatX1 - 80, kHall3Z1 + 380, 0, 40);
    c.Rail(goal, farX1 + 80, kHall3Z1, farX1 + 100, kHall3Z1 + 380, 0, 40);
    c.SafeSpot(midX, 0, kHall3Z1 + 50);

    c.CameraRail({0, 0, kLotZ0 + 60}, {midX, 0, kHall3Z1 + 200});
    c.Limit(-700, -1000);
    c.AddDaylight();
    return c.Finish();
}

// The arm lies along +z from its pivot at the origin, its cup at the far
// end; the cup's bottom is the trigger, its wall towards the pivot stops a
// ball rolling in. Swinging it about x throws towards -z.
WorldDef BuildTowerCatapult() {
    Part arm = NamedPart("catapult arm", Coloured(0.55f, 0.38f, 0.2f));
    Shaper a(arm);
    a.Box({-25, -12, -20}, {25, 0, tower::kCupZ1});
    a.Box({-45, 0, tower::kCupZ0 - 12}, {45, 30, tower::kCupZ0});          // the wall towards the pivot
    a.Box({-57, 0, tower::kCupZ0 - 12}, {-45, 30, tower::kCupZ1});         // the sides
    a.Box({45, 0, tower::kCupZ0 - 12}, {57, 30, tower::kCupZ1});
    Part cup = NamedPart("E:CATAPULTBOTTOM", Coloured(0.9f, 0.8f, 0.2f));
    Shaper(cup).Box({-45, 0, tower::kCupZ0}, {45, 20, tower::kCupZ1});
    return OneLeaf({arm, cup});
}

// Modelled lying down: the deck reaches along +x from the hinge; the course
// stands it up about z. The chains run from its far corners to the wall
// above the hinge.
WorldDef BuildTowerDrawbridge() {
    Part deck = NamedPart("drawbridge", Textured("brownbrick.png"));
    Shaper(deck).Box({0, -20, -tower::kBridgeHalfWidth}, {tower::kBridgeLength, 0, tower::kBridgeHalfWidth});
    WorldDef world = OneLeaf({deck});
    const float w = tower::kBridgeHalfWidth - 10;
    world.AddPoint("Chain1Bridge", {tower::kBridgeLength - 10, 0, -w});
    world.AddPoint("Chain2Bridge", {tower::kBridgeLength - 10, 0, w});
    world.AddPoint("Chain1Wall", {0, tower::kBridgeLength, -w});
    world.AddPoint("Chain2Wall", {0, tower::kBridgeLength, w});
    return world;
}

// Modelled lying along +x from its pivot; the course raises it about z.
// BREAKER is where the head strikes when it lies at 10 degrees.
WorldDef BuildTowerMace() {
    Part arm = NamedPart("mace arm", Coloured(0.35f, 0.3f, 0.3f));
    Shaper(arm).Box({0, -8, -8}, {tower::kMaceLength - 40, 8, 8});
    Part head = NamedPart("N:MACE", Coloured(0.6f, 0.6f, 0.65f));
    Shaper(head).Box({tower::kMaceLength - 40, -40, -40}, {tower::kMaceLength + 40, 40, 40});
    WorldDef world = OneLeaf({arm, head});
    world.AddPoint("BREAKER", {tower::kMaceLength * 0.98481f, tower::kMaceLength * 0.17365f, 0});
    return world;
}

// Four sails turning about x through the hub at the origin.
WorldDef BuildTowerWindmill() {
    Part sails = NamedPart("windmill", Coloured(0.9f, 0.9f, 0.85f));
    Shaper s(sails);
    s.Box({-10, 20, -25}, {10, 240, 25});
    s.Box({-10, -240, -25}, {10, -20, 25});
    s.Box({-10, -25, 20}, {10, 25, 240});
    s.Box({-10, -25, -240}, {10, 25, -20});
    s.Box({-20, -20, -20}, {20, 20, 20});
    return OneLeaf({sails});
}

// A round tower standing on the origin.
WorldDef BuildTowerTurret() {
    Part tower = NamedPart("turret", Textured("brownbrick.png"));
    Shaper t(tower);
    t.Cylinder({0, 120, 0}, 45, 240, 1, 16, true);
    t.Box({-55, 240, -55}, {55, 270, 55});
    return OneLeaf({tower});
}

std::vector<MeshModel> BuildTowerMeshes() {
    std::vector<MeshModel> out;
    Part link = NamedPart("link", Coloured(1, 0.85f, 0.1f));
    Shaper l(link);
    l.Box({-6, -10, -2}, {6, -7, 2});
    l.Box({-6, 7, -2}, {6, 10, 2});
    l.Box({-6, -10, -2}, {-3, 10, 2});
    l.Box({3, -10, -2}, {6, 10, 2});
    out.push_back({"Meshes\\YellowLink", {link}});
    // One half of the chomper's jaw, hinged at the origin along z.
    Part jaw = NamedPart("jaw", Coloured(0.3f, 0.6f, 0.2f));
    Shaper(jaw).Box({0, 0, -40}, {35, 25, 40});
    Part teeth = NamedPart("teeth", Coloured(1, 1, 0.95f));
    Shaper tt(teeth);
    for (float z : {-30.0f, -10.0f, 10.0f, 30.0f}) tt.Box({28, 25, z - 5}, {35, 37, z + 5});
    out.push_back({"Meshes\\Chomper", {jaw, teeth}});
    return out;
}

}  // namespace content
