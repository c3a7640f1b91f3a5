// The Toob and Impossible race worlds and the object worlds their boards
// instance: each object world is one leaf with its pivot at the origin.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/content/Course.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Shaper face bits: 1 top, 2 bottom, 4 -x, 8 +x, 16 -z, 32 +z; 62 is every
// side but the top.
constexpr int kSides = 62;
constexpr int kOpenZ = kSides & ~16 & ~32;

Part MakePart(const std::string& name, const Material& material) {
    Part p;
    p.name = name;
    p.material = material;
    return p;
}

WorldDef Leaf(std::vector<Part> parts) {
    WorldDef world;
    world.root.parts = std::move(parts);
    return world;
}

// A tube section along z: its floor and a wall on either side.
WorldNode& Tube(CourseBuilder& c, float halfWidth, float z0, float z1, float y, int faces = kOpenZ) {
    WorldNode& node = c.Platform(-halfWidth, z0, halfWidth, z1, y, faces);
    c.Rail(node, -halfWidth, z0, -halfWidth + 20, z1, y, 60);
    c.Rail(node, halfWidth - 20, z0, halfWidth, z1, y, 60);
    return node;
}

// A tube section with an event surface across its floor, flush with it;
// the ball rolls over it as over the floor ("N:" parts are solid).
WorldNode& TubeWithPad(CourseBuilder& c, float halfWidth, float z0, float z1, float y, const std::string& pad,
                       const std::string& texture, float pz0, float pz1) {
    WorldNode& node = c.PlatformWithPad(-halfWidth, z0, halfWidth, z1, y, kOpenZ, pad, texture, -halfWidth + 20,
                                        pz0, halfWidth - 20, pz1);
    c.Rail(node, -halfWidth, z0, -halfWidth + 20, z1, y, 60);
    c.Rail(node, halfWidth - 20, z0, halfWidth, z1, y, 60);
    return node;
}

// A tube section with an unseen trigger ("E:" parts are touched but not
// solid) standing across it like a curtain, and an arrow on the floor.
WorldNode& TubeWithTrigger(CourseBuilder& c, float halfWidth, float z0, float z1, float y,
                           const std::string& trigger) {
    WorldNode& node = Tube(c, halfWidth, z0, z1, y);
    Part curtain = MakePart(trigger, Coloured(1, 1, 1, 0.3f));
    const float mid = 0.5f * (z0 + z1);
    Shaper(curtain).Box({-halfWidth + 20, y, mid - 40}, {halfWidth - 20, y + 120, mid + 40});
    node.parts.push_back(curtain);
    c.Decal(node, "arrow1.png", 0, y, mid, 0, 1);
    return node;
}

// A closed loop of points round (x, z), first point repeated last.
PathDef Loop(const std::string& name, float x, float z, float radius, int points) {
    PathDef path;
    path.name = name;
    for (int k = 0; k <= points; ++k) {
        const float a = 2.0f * kPi * float(k % points) / float(points);
        path.points.push_back({x + radius * std::sin(a), 0, z + radius * std::cos(a)});
    }
    return path;
}

// A cog about the x axis: a disc with teeth (as tall as `tooth`) round its
// rim.
std::vector<Part> Cog(const std::string& name, float radius, float thickness, int teeth, float tooth,
                      Colour4 colour) {
    Part body = MakePart(name, Coloured(colour.r, colour.g, colour.b));
    Shaper s(body);
    s.Cylinder({0, 0, 0}, radius, thickness, 0, 24);
    for (int k = 0; k < teeth; ++k) {
        const float a = 2.0f * kPi * float(k) / float(teeth);
        const float y = radius * std::sin(a), z = radius * std::cos(a);
        const Vec3 out{0, std::sin(a), std::cos(a)};
        const Vec3 side{0, -std::cos(a), std::sin(a)};
        // A tooth: a block standing out of the rim.
        const Vec3 c{0, y, z};
        const Vec3 tip = c + out * tooth;
        const Vec3 h = side * 10.0f;
        const Vec3 half{thickness / 2, 0, 0};
        s.Quad(c - h - half, c + h - half, tip + h - half, tip - h - half, {-1, 0, 0});
        s.Quad(tip - h + half, tip + h + half, c + h + half, c - h + half, {1, 0, 0});
        s.Quad(tip - h - half, tip + h - half, tip + h + half, tip - h + half, out);
        s.Quad(c - h - half, tip - h - half, tip - h + half, c - h + half, side * -1.0f);
        s.Quad(tip + h - half, c + h - half, c + h + half, tip + h + half, side);
    }
    Part hub = MakePart("hub", Coloured(0.3f, 0.3f, 0.35f));
    Shaper(hub).Cylinder({0, 0, 0}, radius * 0.25f, thickness + 10, 0, 12);
    return {body, hub};
}

}  // namespace

// The Toob race runs straight along +z through railed tubes: a spinning
// disc, a three-way branch that also sets the big saw chopping down the
// next tube, the small saw's alert and its run to the ledge it drops, three
// walking blocks, a fast two-way branch and the goal. Bumpers stand against
// the walls. The route keeps to either side of the saws' line.
WorldDef BuildToobCourse() {
    CourseStyle style;
    style.floorTexture = "toobchecker.png";
    style.wallTexture = "toobbrick.png";
    CourseBuilder c(style);
    const float w = 240;

    c.Platform(-w, -w, w, w, 0, kSides & ~32);
    c.Point("START1-1", 0, 0, 0);
    c.Point("START2-1", -60, 0, -60);
    c.Point("START2-2", 60, 0, 60);
    c.SafeSpot(0, 0, 0);

    // The spinning disc, and the first bumpers.
    WorldNode& t1 = Tube(c, w, w, 1400, 0);
    c.SafeSpot(0, 0, 420);
    c.Point("SPINNY01", 0, 0, 800);
    c.Bumper(t1, 1, -185, 0, 520);
    c.Bumper(t1, 2, 185, 0, 1150);
    c.SafeSpot(0, 0, 1250);
    c.Point("MOUSETRAP", -150, 0, 1300);

    // The three-way branch: the tube shoots the ball out of one of three
    // exits further on, and the big saw starts.
    TubeWithTrigger(c, w, 1400, 1700, 0, "E:BRANCH(A)");
    WorldNode& t2 = Tube(c, w, 1700, 3300, 0);
    for (int i = 0; i < 3; ++i) {
        const float x = -140.0f + 140.0f * float(i);
        char pos[32], aim[32];
        std::snprintf(pos, sizeof pos, "BRANCH(A)-POS%02d", i + 1);
        std::snprintf(aim, sizeof aim, "BRANCH(A)-VECTOR%02d", i + 1);
        c.Point(pos, x, 0, 1900);
        c.Point(aim, x, 0, 2100);
    }
    c.SafeSpot(-110, 0, 1950);
    // The big saw chops down the middle of the tube.
    c.Point("SAW", 0, 200, 2200);
    c.World().paths.push_back({"SAWPATH", {{0, 0, 2200}, {0, 0, 2500}, {0, 0, 2800}, {0, 0, 3100}}});
    c.Bumper(t2, 3, 190, 0, 2300);
    c.Bumper(t2, 4, -190, 0, 2750);
    c.Bumper(t2, 5, 190, 0, 3150);
    for (float z : {2350.0f, 2750.0f, 3150.0f}) c.SafeSpot(-110, 0, z);

    // The small saw wakes, runs along the right of the tube and drops the
    // ledge beside it.
    TubeWithTrigger(c, w, 3300, 3600, 0, "E:ALERTSAW2");
    c.SafeSpot(-110, 0, 3450);
    WorldNode& t3 = c.Platform(-w, 3600, w, 4800, 0, kOpenZ);
    c.Rail(t3, -w, 3600, -w + 20, 4800, 0, 60);
    c.Rail(t3, w - 20, 3600, w, 4300, 0, 60);
    c.Rail(t3, w - 20, 4700, w, 4800, 0, 60);
    // It waits sunk in the right wall and, woken, chops up out of its top.
    c.Point("SAW2", 230, 60, 3700);
    c.World().paths.push_back({"SMALLSAWPATH", {{230, 0, 3700}, {230, 0, 4000}, {260, 0, 4300}, {340, 0, 4500}}});
    c.Point("FALLOUT1", 340, 0, 4500);
    for (float z : {3900.0f, 4300.0f, 4700.0f}) c.SafeSpot(-110, 0, z);

    // The walking blocks, each on its own loop; the last the big one.
    WorldNode& t4 = Tube(c, w, 4800, 6000, 0);
    c.Point("BLOCKDAWG1", -140, 0, 5090);
    c.World().paths.push_back(Loop("DAWGPATH1", -140, 5050, 40, 8));
    c.Point("BLOCKDAWG2", 140, 0, 5390);
    c.World().paths.push_back(Loop("DAWGPATH2", 140, 5350, 40, 8));
    c.Point("BLOCKDAWG3", -130, 0, 5740);
    c.World().paths.push_back(Loop("DAWGPATH3", -130, 5700, 40, 8));
    c.Bumper(t4, 6, 190, 0, 5000);
    c.Bumper(t4, 7, 190, 0, 5750);
    for (float z : {5000.0f, 5400.0f, 5800.0f}) c.SafeSpot(0, 0, z);

    // The fast branch: two exits, shot out twice as hard.
    TubeWithTrigger(c, w, 6000, 6300, 0, "E:BRANCH(B)");
    WorldNode& t5 = Tube(c, w, 6300, 6800, 0);
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -100.0f : 100.0f;
        char pos[32], aim[32];
        std::snprintf(pos, sizeof pos, "BRANCH(B)-POS%02d", i + 1);
        std::snprintf(aim, sizeof aim, "BRANCH(B)-VECTOR%02d", i + 1);
        c.Point(pos, x, 0, 6400);
        c.Point(aim, x, 0, 6600);
    }
    c.Bumper(t5, 8, -190, 0, 6700);
    c.SafeSpot(0, 0, 6450);

    WorldNode& goal = c.PlatformWithPad(-300, 6800, 300, 7200, 0, kSides & ~16, "N:GOAL", "goal.png", -200, 6880,
                                        200, 7120);
    c.Rail(goal, -300, 7180, 300, 7200, 0, 40);
    c.Rail(goal, -300, 6800, -280, 7180, 0, 40);
    c.Rail(goal, 280, 6800, 300, 7180, 0, 40);
    c.SafeSpot(0, 0, 6850);
    c.Point("SECRETUNLOCK", 240, 0, 7140);
    c.FlagPole("FLAG01", -290, 40, 7190, 160, {0.5f, 0.5f, 1, 1});
    c.FlagPole("FLAG02", 290, 40, 7190, 160, {0.5f, 0.5f, 1, 1});

    c.CameraRail({0, 0, -200}, {0, 0, 7000});
    c.Limit(-500, -800);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildToobSpinny() {
    // A low disc lying on the floor, its top 4 above it; a stripe shows it
    // turning.
    Part disc = MakePart("N:SPINNY", Textured("toobchecker.png"));
    Shaper(disc).Cylinder({0, 2, 0}, kToobSpinnyRadius, 4, 1, 32);
    Part stripe = MakePart("N:SPINNY", Coloured(1.0f, 0.9f, 0.2f));
    Shaper(stripe).Box({-kToobSpinnyRadius + 10, 4, -12}, {kToobSpinnyRadius - 10, 5, 12}, 63 & ~2);
    return Leaf({disc, stripe});
}

WorldDef BuildToobSaw() {
    // Modelled standing on its hub's mount: the board hangs it upside down,
    // so the blade reaches down from the mount and the arm goes up.
    Part blade = MakePart("N:SAWTEETH", Coloured(0.8f, 0.8f, 0.85f));
    Shaper b(blade);
    b.Cylinder({0, 60, 0}, 60, 8, 0, 20);
    for (int k = 0; k < 12; ++k) {
        const float a = 2.0f * kPi * float(k) / 12.0f;
        const float y = 60 + 64 * std::sin(a), z = 64 * std::cos(a);
        b.Box({-3, y - 6, z - 6}, {3, y + 6, z + 6});
    }
    Part arm = MakePart("saw arm", Coloured(0.35f, 0.35f, 0.4f));
    Shaper(arm).Box({-8, -100, -8}, {8, 60, 8});
    return Leaf({blade, arm});
}

WorldDef BuildToobFallout() {
    Part top = MakePart("fallout", Textured("toobchecker.png"));
    Shaper(top).Box({-100, 0, -200}, {100, 0, 200}, 1);
    Part sides = MakePart("fallout sides", Textured("toobbrick.png", 0.9f));
    Shaper(sides).Box({-100, -40, -200}, {100, 0, 200}, kSides);
    return Leaf({top, sides});
}

WorldDef BuildToobBlockDawg(bool big) {
    // It walks toward local -z: the eyes are on that face.
    const float hx = big ? 40.0f : 30.0f, hz = big ? 60.0f : 30.0f, h = big ? 60.0f : 50.0f;
    Part block = MakePart("dawg", Coloured(0.6f, 0.45f, 0.3f));
    Shaper(block).Box({-hx, 0, -hz}, {hx, h, hz});
    Part eyes = MakePart("dawg eyes", Coloured(1, 1, 1));
    Shaper e(eyes);
    e.Box({-hx * 0.6f, h * 0.6f, -hz - 2}, {-hx * 0.2f, h * 0.85f, -hz});
    e.Box({hx * 0.2f, h * 0.6f, -hz - 2}, {hx * 0.6f, h * 0.85f, -hz});
    return Leaf({block, eyes});
}

// The Impossible race, along +z: a drum rolling under the floor, rotating
// discs that turn either way, a ramp where gravity is eased, a big cog that
// carries a ball sideways over its crest, bounce pads, swinging pendulums
// and plain cogs turning beside the track.
WorldDef BuildImpossibleCourse() {
    CourseStyle style;
    style.floorTexture = "redchecker.bmp";
    style.wallTexture = "redbrick.png";
    CourseBuilder c(style);
    const float w = 240;

    c.Platform(-w, -w, w, w, 0, kSides & ~32);
    c.Point("START1-1", 0, 0, 0);
    c.Point("START2-1", -60, 0, -60);
    c.Point("START2-2", 60, 0, 60);
    c.SafeSpot(0, 0, 0);

    // A drum turning about x, its crest a hump across the track.
    Tube(c, w, w, 1200, 0);
    c.SafeSpot(0, 0, 450);
    c.Point("LOOPER01", 0, 15 - kImpossibleLooperRadius, 700);
    c.Point("GEAR01", -320, 40, 1000);
    c.Point("GEAR02", 320, 40, 1000);
    c.SafeSpot(0, 0, 1000);

    // Two rotating discs.
    Tube(c, w, 1200, 2400, 0);
    c.Point("ROTATOR01", -60, 0, 1500);
    c.Point("ROTATOR02", 60, 0, 2000);
    for (float z : {1300.0f, 1750.0f, 2250.0f}) c.SafeSpot(0, 0, z);
    c.Point("MOUSETRAP", 170, 0, 2300);

    // Up a ramp with gravity eased, then eased no more.
    TubeWithTrigger(c, w, 2400, 2600, 0, "E:HELPINERTIA");
    WorldNode& ramp = c.RampZ(-w, 2600, w, 3200, 0, 150, kOpenZ);
    c.Rail(ramp, -w, 2600, -w + 20, 3200, 150, 60);
    c.Rail(ramp, w - 20, 2600, w, 3200, 150, 60);
    c.SafeSpot(0, 75, 2900);
    TubeWithTrigger(c, w, 3200, 3400, 150, "E:UNHELPINERTIA");
    c.SafeSpot(0, 150, 3300);

    // The big cog stands across the track, turning about z; its crest
    // carries a ball sideways.
    Tube(c, w, 3400, 4200, 150);
    c.Point("BIGGEAR01(TOUCH)", 0, 150 - kImpossibleBigGearRadius + 10, 3800, 90);
    for (float z : {3550.0f, 3800.0f, 4050.0f}) c.SafeSpot(0, 150, z);

    // Bounce pads, and pendulums swinging over them.
    TubeWithPad(c, w, 4200, 4500, 150, "N:BOUNCE", "arrow1.png", 4280, 4420);
    Tube(c, w, 4500, 5300, 150);
    c.Point("PENDULUM01", 0, 500, 4700);
    c.Point("PENDULUM02", 0, 500, 5100);
    for (float z : {4600.0f, 4900.0f, 5200.0f}) c.SafeSpot(0, 150, z);
    c.Point("BIGGEAR02", 620, 150, 5000, 90);

    WorldNode& goal = c.PlatformWithPad(-300, 5300, 300, 5700, 150, kSides & ~16, "N:GOAL", "goal.png", -200, 5380,
                                        200, 5620);
    c.Rail(goal, -300, 5680, 300, 5700, 150, 40);
    c.Rail(goal, -300, 5300, -280, 5680, 150, 40);
    c.Rail(goal, 280, 5300, 300, 5680, 150, 40);
    c.SafeSpot(0, 150, 5350);
    c.Point("SECRETUNLOCK", 240, 150, 5640);
    c.FlagPole("FLAG01", -290, 190, 5690, 160, {1, 0.2f, 0.2f, 1});
    c.FlagPole("FLAG02", 290, 190, 5690, 160, {1, 0.2f, 0.2f, 1});

    c.CameraRail({0, 0, -200}, {0, 150, 5500});
    c.Limit(-400, -700);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildImpossibleLooper() {
    // A drum about x, as wide as the track between its walls.
    Part drum = MakePart("looper", Textured("redchecker.bmp"));
    Shaper(drum).Cylinder({0, 0, 0}, kImpossibleLooperRadius, 440, 0, 24);
    Part bands = MakePart("looper bands", Coloured(1, 0.85f, 0.2f));
    Shaper(bands).Cylinder({0, 0, 0}, kImpossibleLooperRadius + 1, 30, 0, 24, false);
    return Leaf({drum, bands});
}

WorldDef BuildImpossibleGear() { return Leaf(Cog("gear", 80, 30, 10, 20, {0.7f, 0.7f, 0.75f, 1})); }

WorldDef BuildImpossibleBigGear() {
    // Low teeth: the cog's crest is a hump a ball rolls over.
    return Leaf(Cog("N:ONGEAR", kImpossibleBigGearRadius, 60, 48, 6, {0.9f, 0.6f, 0.2f, 1}));
}

WorldDef BuildImpossibleRotator() {
    Part disc = MakePart("N:ONROTATOR", Textured("redchecker.bmp"));
    Shaper(disc).Cylinder({0, 2, 0}, kImpossibleRotatorRadius, 4, 1, 32);
    Part stripe = MakePart("N:ONROTATOR", Coloured(1, 1, 1));
    Shaper(stripe).Box({-kImpossibleRotatorRadius + 10, 4, -12}, {kImpossibleRotatorRadius - 10, 5, 12}, 63 & ~2);
    return Leaf({disc, stripe});
}

WorldDef BuildImpossiblePendulum() {
    // Hanging from its pivot: the bob's bottom swings 290 below it, clear
    // of a ball on the floor under a pivot 350 up.
    Part arm = MakePart("pendulum arm", Coloured(0.4f, 0.4f, 0.45f));
    Shaper(arm).Box({-6, -250, -6}, {6, 0, 6});
    Part bob = MakePart("pendulum bob", Coloured(0.9f, 0.2f, 0.2f));
    Shaper(bob).Sphere({0, -255, 0}, {35, 35, 35}, 8, 12);
    return Leaf({arm, bob});
}

}  // namespace content
