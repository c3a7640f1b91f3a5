// The arena worlds: a square floor at height 100 with four spawn-platform
// pits, the four starts, the camera's look-at point, stands round the
// outside and the kill zone below. Each arena adds its own floor pieces.
#include <string>

#include "tools/content/Course.h"
#include "tools/content/Geometry.h"

namespace content {

namespace {

constexpr float kFloorY = 100;
constexpr float kHalf = 800;
// The spawn platforms stand over pits in the floor. A platform sinks 8 a
// tick and stops when its ground is less than 75 below it: from its home
// at 245 over a pit bottom at 5 it comes to rest at 85, its top (15 above
// its origin) flush with the floor.
constexpr float kPlatformHome = 245;
constexpr float kPitBottom = 5;
constexpr float kPitHalf = 75;
constexpr float kPitCentre = 400;
// A safe spot floats over its platform, within reach of its top.
constexpr float kSpotAbovePlatform = 30;

// Bands of the floor along one axis: the pits cut out of the middle of
// the second and fourth.
constexpr float kBands[6] = {-kHalf, -kPitCentre - kPitHalf, -kPitCentre + kPitHalf, kPitCentre - kPitHalf,
                             kPitCentre + kPitHalf, kHalf};

bool IsPit(int i, int j) { return (i == 1 || i == 3) && (j == 1 || j == 3); }

// A hole of the given half width may be cut in the middle of the floor,
// for a floor piece that tilts down into it.
CourseBuilder ArenaFloor(const std::string& floorTexture, const std::string& wallTexture, float holeHalf = 0) {
    CourseStyle style;
    style.floorTexture = floorTexture;
    style.wallTexture = wallTexture;
    CourseBuilder c(style);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            if (IsPit(i, j)) continue;
            if (i == 2 && j == 2 && holeHalf > 0) {
                const float a = kBands[2], b = kBands[3], h = holeHalf;
                c.Platform(a, a, b, -h, kFloorY);
                c.Platform(a, h, b, b, kFloorY);
                c.Platform(a, -h, -h, h, kFloorY);
                c.Platform(h, -h, b, h, kFloorY);
                continue;
            }
            c.Platform(kBands[i], kBands[j], kBands[i + 1], kBands[j + 1], kFloorY);
        }
    int n = 0;
    for (float x : {-kPitCentre, kPitCentre})
        for (float z : {-kPitCentre, kPitCentre}) {
            ++n;
            c.Platform(x - kPitHalf, z - kPitHalf, x + kPitHalf, z + kPitHalf, kPitBottom);
            c.Point("PLATFORM" + std::to_string(n), x, kPlatformHome, z);
            c.SafeSpot(x, kPlatformHome + kSpotAbovePlatform, z);
        }
    c.Point("START2-1", -250, kFloorY, -250);
    c.Point("START2-2", 250, kFloorY, 250);
    c.Point("START2-3", -250, kFloorY, 250);
    c.Point("START2-4", 250, kFloorY, -250);
    c.Point("CAMERALOOKAT", 0, kFloorY, 0);
    c.Point("STANDS1", 0, 0, kHalf + 300, 0);
    c.Point("STANDS2", 0, 0, -kHalf - 300, 180);
    return c;
}

WorldDef FinishArena(CourseBuilder& c) {
    c.Limit(-300, -600);
    c.AddDaylight();
    return c.Finish();
}

}  // namespace

WorldDef BuildWarmUpArena() {
    CourseBuilder c = ArenaFloor("pinkchecker.bmp", "purplebrick.png");
    return FinishArena(c);
}

WorldDef BuildBeginnerArena() {
    CourseBuilder c = ArenaFloor("orangechecker.bmp", "orangebrick.png");
    WorldNode& middle = c.Platform(-150, -150, 150, 150, kFloorY + 1, 1);
    c.Bumper(middle, 1, -100, kFloorY + 1, 0);
    c.Bumper(middle, 2, 100, kFloorY + 1, 0);
    c.Bumper(middle, 3, 0, kFloorY + 1, -100);
    c.Bumper(middle, 4, 0, kFloorY + 1, 100);
    return FinishArena(c);
}

// A raised ridge down the middle of the floor from edge to edge, ramps up
// both its sides, so no corner holds a ball that pushes at another.
WorldDef BuildIntermediateArena() {
    CourseBuilder c = ArenaFloor("bluechecker.bmp", "bluebrick.png");
    c.Platform(-100, -kHalf, 100, kHalf, kFloorY + 60);
    c.RampX(-250, -kHalf, -100, kHalf, kFloorY, kFloorY + 60);
    c.RampX(100, -kHalf, 250, kHalf, kFloorY + 60, kFloorY);
    return FinishArena(c);
}

// A pad near the -x edge turns a ball's gravity toward -x, so it falls
// onto the wall standing along that edge; the wall's face is a pad that
// turns gravity back down, and a pad on the far side of the floor does too.
WorldDef BuildOddArena() {
    CourseBuilder c = ArenaFloor("redchecker.bmp", "redbrick.png");
    c.PlatformWithPad(-700, -100, -550, 100, kFloorY + 1, 1, "E:GRAVITY<TYPE>X</TYPE>", "arrow1.png", -690, -90, -560,
                      90);
    c.PlatformWithPad(550, -100, 700, 100, kFloorY + 1, 1, "E:GRAVITY<TYPE>NORMAL</TYPE>", "arrow1.png", 560, -90,
                      690, 90);
    WorldNode& face = c.World().root.children.emplace_back();
    Part wall;
    wall.name = "odd wall";
    wall.material = Textured("redbrick.png");
    Shaper(wall).Box({-kHalf - 60, kFloorY - 40, -kHalf}, {-kHalf, kFloorY + 500, kHalf}, 63);
    face.parts.push_back(wall);
    Part pad;
    pad.name = "E:GRAVITY<TYPE>NORMAL</TYPE>";
    pad.material = Textured("arrow1.png");
    const float x = -kHalf + 1;
    Shaper(pad).Quad({x, kFloorY + 30, kHalf}, {x, kFloorY + 30, -kHalf}, {x, kFloorY + 500, -kHalf},
                     {x, kFloorY + 500, kHalf}, {1, 0, 0});
    face.parts.push_back(pad);
    return FinishArena(c);
}

WorldDef BuildToobArena() {
    CourseBuilder c = ArenaFloor("toobchecker.png", "toobbrick.png");
    WorldNode& middle = c.Platform(-200, -200, 200, 200, kFloorY + 1, 1);
    c.Bumper(middle, 1, 0, kFloorY + 1, 0);
    c.Bumper(middle, 2, -140, kFloorY + 1, -140);
    c.Bumper(middle, 3, 140, kFloorY + 1, -140);
    c.Bumper(middle, 4, -140, kFloorY + 1, 140);
    c.Bumper(middle, 5, 140, kFloorY + 1, 140);
    return FinishArena(c);
}

// Two glass panes across the floor slow a ball that rolls on them.
WorldDef BuildGlassArena() {
    CourseBuilder c = ArenaFloor("skychecker.png", "bluebrick.png");
    c.PlatformWithPad(-300, -60, 300, 60, kFloorY + 1, 1, "N:GLASS1", "bluechecker.bmp", -290, -50, 290, 50);
    c.PlatformWithPad(-60, 120, 60, 600, kFloorY + 1, 1, "N:GLASS2", "bluechecker.bmp", -50, 130, 50, 590);
    return FinishArena(c);
}

// Launch pads in two corners throw a ball up from the middle.
WorldDef BuildMasterArena() {
    CourseBuilder c = ArenaFloor("blackchecker.png", "brownbrick.png");
    c.PlatformWithPad(-700, 550, -550, 700, kFloorY + 1, 1, "E:LAUNCH1", "arrow1.png", -690, 560, -560, 690);
    c.PlatformWithPad(550, -700, 700, -550, kFloorY + 1, 1, "E:LAUNCH2", "arrow1.png", 560, -690, 690, -560);
    c.Point("LAUNCHPOINT", 0, kFloorY + 150, 0);
    return FinishArena(c);
}

// Two swirling discs on the floor between the starts.
WorldDef BuildDizzyArena() {
    CourseBuilder c = ArenaFloor("greenchecker.bmp", "greenbrick.png");
    c.Point("SPINNY1", -220, kFloorY, 220);
    c.Point("SPINNY2", 220, kFloorY, -220);
    return FinishArena(c);
}

// A raised tier across the middle of the floor, a ramp at each end of it
// and a lift on each long side that carries a ball up to it.
WorldDef BuildUpArena() {
    CourseBuilder c = ArenaFloor("pinkchecker.bmp", "purplebrick.png");
    constexpr float kTier = kFloorY + 100;
    c.Platform(-300, -150, 300, 150, kTier);
    c.RampX(-550, -150, -300, 150, kFloorY, kTier);
    c.RampX(300, -150, 550, 150, kTier, kFloorY);
    c.Point("LIFTER100-1", 0, kFloorY, -230);
    c.Point("LIFTER100-2", 0, kFloorY, 230);
    return FinishArena(c);
}

// Four cogs turning on the floor and a bounce pad in the middle.
WorldDef BuildImpossibleArena() {
    CourseBuilder c = ArenaFloor("redchecker.bmp", "redbrick.png");
    c.PlatformWithPad(-80, -80, 80, 80, kFloorY + 1, 1, "N:BOUNCE", "arrow1.png", -70, -70, 70, 70);
    c.Point("GEAR1", 0, kFloorY + 40, -250);
    c.Point("GEAR2", 0, kFloorY + 40, 250);
    c.Point("GEAR3", -250, kFloorY + 40, 0);
    c.Point("GEAR4", 250, kFloorY + 40, 0);
    return FinishArena(c);
}

// Two maces swinging across the middle, a catapult at the +z edge that
// throws a ball over the floor, and two turrets in the corners.
WorldDef BuildTowerArena() {
    CourseBuilder c = ArenaFloor("greyoutlinechecker.png", "brownbrick.png");
    c.Point("MACE01", -150, kFloorY, 0);
    c.Point("MACE02", 150, kFloorY, 0);
    c.Point("CATAPULT01", 0, kFloorY, 620);
    c.Point("TURRET01", -650, kFloorY, -650);
    c.Point("TURRET02", 650, kFloorY, 650);
    return FinishArena(c);
}

// Fans sunk in the floor at the two x edges, blowing inward; one of them is
// a super fan.
WorldDef BuildExpertArena() {
    CourseBuilder c = ArenaFloor("redchecker.bmp", "redbrick.png");
    c.Point("FAN1", 650, kFloorY, -250, 0);
    c.Point("FAN2", -650, kFloorY, 250, 180);
    c.Point("FAN3 SUPER", 650, kFloorY, 250, 0);
    return FinishArena(c);
}

// The arena's first material, with no texture, which the board paints and
// the spawn platforms and stands copy: a keel deep under the floor, below
// the kill zone, so no falling ball ever lands on it.
void FloorTrim(CourseBuilder& c, float r, float g, float b) {
    WorldNode trim;
    Part band;
    band.name = "floor keel";
    band.material = Coloured(r, g, b);
    Shaper(band).Box({-100, -700, -100}, {100, -680, 100}, 63);
    trim.parts.push_back(band);
    auto& children = c.World().root.children;
    children.insert(children.begin(), trim);
}

// A wide tilting platform over a hole in the middle of the floor, its top
// flush with the floor; it tips down into the hole.
WorldDef BuildWobblyArena() {
    CourseBuilder c = ArenaFloor("greenchecker.bmp", "greenbrick.png", 232);
    c.Point("WOBBLY1", 0, kFloorY, 0);
    FloorTrim(c, 0.56f, 0.76f, 0.27f);
    return FinishArena(c);
}

// The Wobbly arena's platform ("Levels\Level7-Wobbly8"): a square slab,
// its top at the origin, on a pivot.
WorldDef BuildWobblyArenaPlatform() {
    constexpr float kSlabHalf = 220;
    WorldDef world;
    Part slab;
    slab.name = "N:SQUAREWOBBLY";
    slab.material = Textured("yelllowchecker.png");
    Shaper(slab).Box({-kSlabHalf, -20, -kSlabHalf}, {kSlabHalf, 0, kSlabHalf});
    Part post;
    post.name = "pivot";
    post.material = Coloured(0.5f, 0.4f, 0.3f);
    Shaper(post).Cone({0, -80, 0}, 25, 60, 10);
    world.root.parts = {slab, post};
    return world;
}

// A flickering plate fills a hole in the middle of the floor: while it is
// gone a ball there falls. Kick pads at two edges throw a ball back in.
WorldDef BuildNeonArena() {
    CourseBuilder c = ArenaFloor("blackchecker.png", "bluebrick.png", 232);
    c.Point("FLICKRING1", 0, kFloorY, 0);
    c.PlatformWithPad(-700, -100, -550, 100, kFloorY + 1, 1, "N:BUMP", "arrow1.png", -690, -90, -560, 90);
    c.PlatformWithPad(550, -100, 700, 100, kFloorY + 1, 1, "N:BUMP", "arrow1.png", 560, -90, 690, 90);
    return FinishArena(c);
}

// The Neon arena's flickering plate ("Levels\LevelDark-Flickring"), its top
// at the origin.
WorldDef BuildNeonArenaFloor() {
    WorldDef world;
    Part plate;
    plate.name = "flicker plate";
    plate.material = Textured("yelllowchecker.png");
    Shaper(plate).Box({-230, -20, -230}, {230, 0, 230});
    world.root.parts = {plate};
    return world;
}

// A six-by-six field of pop cylinders in the middle of the floor, six edge
// cylinders just inside each edge and a pillar off each corner; the floor's
// first material is the keel the board paints sky blue.
WorldDef BuildSkyArena() {
    CourseBuilder c = ArenaFloor("skychecker.png", "bluebrick.png");
    // A cylinder's top is at its point, which stands its rise above the
    // floor: sunk, it is flush with the floor.
    const float y = kFloorY + kSkyCylinderRise;
    for (int a = 0; a < 36; ++a)
        c.Point("POPCYLINDER" + std::to_string(a + 1), -250 + 100 * float(a % 6), y, -250 + 100 * float(a / 6));
    int n = 0;
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 6; ++k) {
            const float along = -500 + 200 * float(k);
            const float in = kHalf - 60;
            const float x = side == 0 ? along : side == 1 ? in : side == 2 ? -along : -in;
            const float z = side == 0 ? in : side == 1 ? -along : side == 2 ? -in : along;
            c.Point("EDGECYLINDER" + std::to_string(++n), x, y, z);
        }
    for (float x : {-kHalf - 150, kHalf + 150})
        for (float z : {-kHalf - 150, kHalf + 150}) c.Point("PILLAR" + std::to_string(++n), x, 0, z);
    FloorTrim(c, 0.09f, 0.58f, 0.93f);
    return FinishArena(c);
}

}  // namespace content
