// The Master race world and the worlds only it loads: the two-player bridge
// and the two bridges the hammer throws over.
#include <cmath>
#include <string>

#include "tools/content/Course.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Shaper face bits: 1 top, 2 bottom, 4 -x, 8 +x, 16 -z, 32 +z.
constexpr int kSides = 62;
constexpr int kOpenZ = kSides & ~16 & ~32;

constexpr float kHalf = 240.0f;

Part MakePart(const std::string& name, const Material& material) {
    Part p;
    p.name = name;
    p.material = material;
    return p;
}

// An event gate across the course: touched, never solid.
void Trigger(WorldNode& node, const std::string& name, float z0, float z1, float y = 0) {
    Part pad = MakePart(name, Coloured(1, 0.2f, 0.2f));
    Shaper(pad).Box({-kHalf + 20, y + 2, z0}, {kHalf - 20, y + 60, z1}, 63 & ~2);
    node.parts.push_back(pad);
    Part stripe = MakePart("stripe", Coloured(1, 0.8f, 0.1f));
    Shaper(stripe).Quad({-kHalf + 20, y + 1, z0}, {kHalf - 20, y + 1, z0}, {kHalf - 20, y + 1, z1},
                        {-kHalf + 20, y + 1, z1}, {0, 1, 0});
    node.parts.push_back(stripe);
}

WorldNode& Straight(CourseBuilder& c, float z0, float z1, float y = 0) {
    WorldNode& node = c.Platform(-kHalf, z0, kHalf, z1, y, kOpenZ);
    c.Rail(node, -kHalf, z0, -kHalf + 20, z1, y);
    c.Rail(node, kHalf - 20, z0, kHalf, z1, y);
    return node;
}

PathDef Loop(const std::string& name, float x, float z, float radius, int points) {
    PathDef path;
    path.name = name;
    for (int k = 0; k <= points; ++k) {
        const float a = 2.0f * kPi * float(k % points) / float(points);
        path.points.push_back({x + radius * std::sin(a), 0, z + radius * std::cos(a)});
    }
    return path;
}

WorldDef Deck(const std::string& name, float halfX, float halfZ, const Material& material) {
    WorldDef world;
    Part deck = MakePart(name, material);
    Shaper(deck).Box({-halfX, -20, -halfZ}, {halfX, 0, halfZ});
    world.root.parts.push_back(deck);
    return world;
}

}  // namespace

WorldDef BuildMasterCourse() {
    CourseStyle style;
    style.floorTexture = "greyoutlinechecker.png";
    style.wallTexture = "brownbrick.png";
    CourseBuilder c(style);
    using namespace master;

    // The start.
    WorldNode& start = c.Platform(-300, -400, 300, 240, 0, kSides & ~32);
    c.Rail(start, -300, -400, 300, -380, 0);
    c.Point("START1-1", 0, 0, 0);
    c.Point("START2-1", -60, 0, -60);
    c.Point("START2-2", 60, 0, 60);
    c.SafeSpot(0, 0, 0);

    // The bumper straight, the tippers and the glue ledge beside it, and the
    // hammer's call at its end.
    WorldNode& s1 = Straight(c, 240, 1400);
    c.Bumper(s1, 1, -190, 0, 500);
    c.Bumper(s1, 2, 190, 0, 650);
    c.Bumper(s1, 3, -190, 0, 950);
    c.Bumper(s1, 4, 190, 0, 1100);
    for (float z : {450.0f, 800.0f, 1150.0f}) c.SafeSpot(0, 0, z);
    c.Point("TIPPER01", -420, 0, 600);
    c.Point("TIPPER02", 420, 0, 900);
    c.Point("GLUEBIE01", -490, 0, 1150);
    c.Point("TarBubble01", -540, 0, 1100);
    c.Point("TarBubble02", -440, 0, 1200);
    Trigger(s1, "E:CALLHAMMER", 1280, 1380);
    // A new platform may move the nodes made before it: s1 is finished first.
    c.PlatformWithPad(-700, 950, -280, 1350, 0, kSides, "N:TARPIT", "blackchecker.png", -660, 1000, -320, 1300);

    // The hammer's plaza: cylinders either side of the way through, the
    // tipping bridges off its sides.
    WorldNode& plaza = c.Platform(-500, 1400, 500, 2400, 0, kSides);
    c.Rail(plaza, -500, 1400, -480, 2400, 0);
    c.Rail(plaza, 480, 1400, 500, 2400, 0);
    c.Rail(plaza, -500, 1400, -kHalf, 1420, 0);
    c.Rail(plaza, kHalf, 1400, 500, 1420, 0);
    c.Rail(plaza, -500, 2380, -kHalf, 2400, 0);
    c.Rail(plaza, kHalf, 2380, 500, 2400, 0);
    Part chase = MakePart("E:HAMMERCHASE", Coloured(1, 0.2f, 0.2f));
    Shaper(chase).Box({-kHalf, 2, 1450}, {kHalf, 60, 1520}, 63 & ~2);
    plaza.parts.push_back(chase);
    for (float z : {1650.0f, 1900.0f, 2150.0f}) c.SafeSpot(0, 0, z);
    int cylinder = 0;
    for (float z : {kCylinderZ0, kCylinderZ0 + 300.0f, kCylinderZ0 + 600.0f}) {
        for (float x : {-kCylinderX, kCylinderX}) {
            c.Point("POPCYLINDER" + std::to_string(++cylinder), x, kCylinderRise, z);
        }
    }
    c.Point("BONK", 440, 0, 1900);
    c.Point("HAMMERAREA1", -460, 0, 1440);
    c.Point("HAMMERAREA2", 460, 0, 1440);
    c.Point("HAMMERAREA3", -460, 0, 2360);
    c.Point("HAMMERAREA4", 460, 0, 2360);
    c.Point("HAMMERSAFESMACK", 300, 0, 2250);
    c.Point("BBRIDGE1", -640, 0, 1900);
    c.Point("BBRIDGE2", 640, 0, 1900);
    WorldNode& far1 = c.Platform(-1100, 1750, -800, 2050, 0, kSides);
    c.Rail(far1, -1100, 1750, -1080, 2050, 0);
    WorldNode& far2 = c.Platform(800, 1750, 1100, 2050, 0, kSides);
    c.Rail(far2, 1080, 1750, 1100, 2050, 0);

    // The walking blocks, and the bridge that lowers to the catapult's
    // landing on the left.
    WorldNode& s2 = c.Platform(-kHalf, 2400, kHalf, 3200, 0, kOpenZ);
    c.Rail(s2, kHalf - 20, 2400, kHalf, 3200, 0);
    c.Rail(s2, -kHalf, 2400, -kHalf + 20, kBridgeZ - 130, 0);
    c.Rail(s2, -kHalf, kBridgeZ + 130, -kHalf + 20, 3200, 0);
    c.Point("BLOCKDAWG1", -150, 0, 2690);
    c.World().paths.push_back(Loop("DAWGPATH1", -150, 2650, 40, 8));
    c.Point("BLOCKDAWG2", 150, 0, 3040);
    c.World().paths.push_back(Loop("DAWGPATH2", 150, 3000, 40, 8));
    for (float z : {2600.0f, 2850.0f, 3100.0f}) c.SafeSpot(0, 0, z);
    c.Point("BRIDGE", -kHalf, 0, kBridgeZ);
    WorldNode& landing = c.Platform(-kHalf - 400 - 300, kBridgeZ - 150, -kHalf - 400, kBridgeZ + 150, 0, kSides);
    c.Rail(landing, -kHalf - 700, kBridgeZ - 150, -kHalf - 680, kBridgeZ + 150, 0);
    c.Point("CATAPULT", -kHalf - 550, 0, kBridgeZ);
    // The two-player bridge's far side, on the right.
    c.Platform(kTwoPlayerBridgeX1, 2450, kTwoPlayerBridgeX1 + 300, 2750, 0, kSides);

    // The launcher: a gate that blasts the ball up and on toward the goal.
    WorldNode& s3 = Straight(c, 3200, kLaunchPlatformZ1);
    c.SafeSpot(0, 0, 3300);
    Trigger(s3, "E:LAUNCH", kLaunchZ, kLaunchZ + 60);
    c.Point("EXPLODEHELPER", 0, 0, kLaunchZ + 30);
    c.Point("LAUNCHPOINT", 0, 40, kLandingZ);
    // The blast chamber's roof over where the ball comes out: the blast
    // rings off it and the ball drops back onto the way to the goal.
    c.Platform(-kHalf, kLandingZ - 150, kHalf, kLandingZ + 150, kRoofY + 40, kSides);

    // Where the blast comes down, the goal.
    WorldNode& goal = c.PlatformWithPad(-300, kGoalZ0, 300, kGoalZ0 + 700, 0, kSides, "N:GOAL", "goal.png", -200,
                                        kGoalZ0 + 350, 200, kGoalZ0 + 650);
    c.Rail(goal, -300, kGoalZ0 + 680, 300, kGoalZ0 + 700, 0);
    c.Rail(goal, -300, kGoalZ0, -280, kGoalZ0 + 680, 0);
    c.Rail(goal, 280, kGoalZ0, 300, kGoalZ0 + 680, 0);
    c.SafeSpot(0, 0, kLandingZ);
    c.Point("SECRETUNLOCK", 240, 0, kGoalZ0 + 640);
    c.FlagPole("FLAG01", -290, 40, kGoalZ0 + 690, 160, {0.84f, 0.74f, 0.3f, 1});
    c.FlagPole("FLAG02", 290, 40, kGoalZ0 + 690, 160, {0.84f, 0.74f, 0.3f, 1});

    c.CameraRail({0, 0, -300}, {0, 0, kGoalZ0 + 600});
    c.Limit(-500, -800);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildMasterTwoPlayerBridge() {
    // In course coordinates: a deck from the right rail of the walking
    // blocks' straight over to the ledge beyond.
    WorldDef world;
    Part deck = MakePart("2P bridge", Textured("brownbrick.png"));
    Shaper(deck).Box({master::kHalfWidth, -20, 2520}, {master::kTwoPlayerBridgeX1, 0, 2680});
    world.root.parts.push_back(deck);
    return world;
}

WorldDef BuildMasterTippingBridge(int number) {
    // Standing on its point, a deck across the gap off the plaza's side.
    (void)number;
    return Deck("tipping bridge", 160, 100, Coloured(0.84f, 0.74f, 0.3f));
}

}  // namespace content
