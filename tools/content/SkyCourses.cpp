// The Sky race world, its pop cylinders and trap door, its pillar and
// magnifying-glass meshes and its cloud picture.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/content/Course.h"
#include "tools/content/CoursePieces.h"

namespace content {

namespace {

constexpr float kHalf = 160;

// A hidden trigger standing across the route: a ball rolling through it
// touches it once.
void Gate(WorldNode& node, const std::string& name, float x0, float x1, float z, float y) {
    Part gate;
    gate.name = name;
    gate.material = Coloured(1, 1, 0, 0.3f);
    Shaper(gate).Box({x0, y + 1, z - 5}, {x1, y + 120, z + 5}, Shaper::kAllFaces);
    node.parts.push_back(gate);
}

// A hidden trigger box over a stretch of the route.
void Zone(WorldNode& node, const std::string& name, float x0, float z0, float x1, float z1, float y) {
    Part zone;
    zone.name = name;
    zone.material = Coloured(1, 0.5f, 0, 0.3f);
    Shaper(zone).Box({x0, y + 1, z0}, {x1, y + 80, z1}, Shaper::kAllFaces);
    node.parts.push_back(zone);
}

}  // namespace

Vec3 SkyCylinderPoint(int number) {
    const int k = number - 1;
    return {kSkyFieldX0 + kSkyCylinderSpacing * float(k % 4), kSkyCylinderRise,
            kSkyFieldZ0 + kSkyCylinderSpacing * float(k / 4)};
}

// The Sky race: a walkway along +z high over the clouds, past pillars,
// across the peg field whose cylinders pop up while a ball is on it, by
// the ledge of the trap door whose ball rides down the course, and under
// the magnifying glass, to the goal.
WorldDef BuildSkyCourse() {
    CourseStyle style;
    style.floorTexture = "skychecker.png";
    style.wallTexture = "bluebrick.png";
    CourseBuilder c(style);

    StartPad(c, -240, -240, 240, 240, kSides & ~32);
    c.Point("CLOUDSCAPE", 0, -3000, 8000);

    WorldNode& w1 = c.Platform(-kHalf, 240, kHalf, 900, 0, kOpenBothZ);
    RailsAlongZ(c, w1, -kHalf, kHalf, 240, 900, 0);
    c.Decal(w1, "arrow1.png", 0, 0, 400, 0, 1);
    c.SafeSpot(0, 0, 600);
    int pillars = 0;
    auto pillarPair = [&](float z) {
        for (float x : {-kHalf - 60, kHalf + 60}) {
            char name[32];
            std::snprintf(name, sizeof name, "PILLAR%02d", ++pillars);
            c.Point(name, x, -600, z);
        }
    };
    for (float z : {400.0f, 800.0f}) pillarPair(z);

    // The peg field, its cylinders flush with the floor until they pop.
    const float f0 = 900, f1 = 1700;
    WorldNode& field = c.Platform(-320, f0, 320, f1, 0, kOpenBothZ);
    RailsAlongZ(c, field, -320, 320, f0, f1, 0);
    Gate(field, "E:PEGS", -320, 320, f0 + 60, 0);
    Gate(field, "E:NOPEGS", -320, 320, f1 - 40, 0);
    for (int n = 1; n <= kSkyCylinders; ++n) {
        const Vec3 p = SkyCylinderPoint(n);
        c.Point("POPCYLINDER" + std::to_string(n), p.x, p.y, p.z);
    }
    c.SafeSpot(0, 0, f0 + 30);
    c.SafeSpot(0, 0, f1 - 20);

    // Past the field, the trap door's ledge to the right; its ball jumps
    // out onto the walkway and rides down to the goal.
    const float t0 = 1700, t1 = 2100;
    WorldNode& w2 = c.Platform(-kHalf, t0, kHalf, t1, 0, kOpenBothZ & ~8);
    c.Rail(w2, -kHalf, t0, -kHalf + 20, t1, 0);
    Gate(w2, "E:TRAPPOP", -kHalf, kHalf, t0 + 120, 0);
    c.SafeSpot(0, 0, 1900);
    WorldNode& ledge = c.Platform(kHalf, t0 + 100, kHalf + 240, t1 - 100, 0, kSides & ~4);
    c.Rail(ledge, kHalf + 220, t0 + 100, kHalf + 240, t1 - 100, 0);
    c.Point("TRAPDOOR", kHalf + 120, 0, 1850, 90);
    c.Point("FOLLOWBALLSPOT", kHalf + 120, 30, 1900);
    PathDef path;
    path.name = "BallPath";
    path.points = {{kHalf + 60, 0, 1900}, {0, 0, 1950}, {0, 0, 2300}, {0, 0, 2700}, {0, 0, 3000}};
    c.World().paths.push_back(path);

    // Under the magnifying glass.
    const float g0 = 2100, g1 = 2700;
    WorldNode& w3 = c.Platform(-kHalf, g0, kHalf, g1, 0, kOpenBothZ);
    RailsAlongZ(c, w3, -kHalf, kHalf, g0, g1, 0);
    Zone(w3, "E:HEATON", -kHalf + 20, g0 + 100, kHalf - 20, g0 + 140, 0);
    Gate(w3, "E:HEATOFF", -kHalf, kHalf, g0 + 420, 0);
    c.Point("MAGNIFYER", 0, 200, g0 + 120);
    c.SafeSpot(0, 0, g0 + 40);
    c.SafeSpot(0, 0, g1 - 60);
    for (float z : {2300.0f, 2600.0f}) pillarPair(z);

    // The goal pad.
    const float z = 2700;
    GoalPad(c, {0, 240, 160, z, 0, z + 40, {0.3f, 0.6f, 1, 1}});

    c.CameraRail({0, 0, -200}, {0, 0, z + 200});
    c.Limit(-800, -1100);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildSkyPopCylinder(int kind) {
    WorldDef world;
    Part body;
    body.name = "popcylinder";
    body.material = kind == 1 ? Coloured(0.95f, 0.95f, 1.0f) : Coloured(0.35f, 0.55f, 1.0f);
    // Its top at the origin: flush with the floor when sunk, standing
    // kSkyCylinderRise proud of it when up.
    Shaper(body).Cylinder({0, -kSkyCylinderRise / 2 - 10, 0}, kSkyCylinderRadius, kSkyCylinderRise + 20, 1, 16);
    world.root.parts = {body};
    return world;
}

WorldDef BuildSkyTrapdoor() {
    // Hinged along local x at the origin, lying over local z 0..100.
    return BoxLeaf("trapdoor", Textured("brownbrick.png"), {-60, 0, 0}, {60, 8, 100});
}

std::vector<MeshModel> BuildSkyMeshes() {
    MeshModel pillar{"meshes\\skypillar", {}};
    {
        Part column;
        column.name = "pillar";
        column.material = Textured("bluebrick.png");
        Shaper(column).Cylinder({0, 250, 0}, 40, 500, 1, 12);
        Part cap;
        cap.name = "cap";
        cap.material = Coloured(0.9f, 0.9f, 0.95f);
        Shaper(cap).Box({-55, 500, -55}, {55, 530, 55});
        pillar.parts = {column, cap};
    }
    MeshModel glass{"meshes\\magnifyingglass", {}};
    {
        Part lens;
        lens.name = "lens";
        lens.material = Coloured(0.8f, 0.9f, 1.0f, 0.35f);
        Shaper(lens).Cylinder({0, 0, 0}, 90, 6, 1, 24);
        Part rim;
        rim.name = "rim";
        rim.material = Coloured(0.8f, 0.65f, 0.2f);
        Shaper r(rim);
        for (int k = 0; k < 24; ++k) {
            const float a = float(k) * 15.0f * 3.14159265f / 180.0f;
            r.Box({95 * std::cos(a) - 8, -6, 95 * std::sin(a) - 8}, {95 * std::cos(a) + 8, 6, 95 * std::sin(a) + 8});
        }
        Part handle;
        handle.name = "handle";
        handle.material = Coloured(0.45f, 0.25f, 0.1f);
        Shaper(handle).Box({100, -8, -8}, {260, 8, 8});
        glass.parts = {lens, rim, handle};
    }
    return {pillar, glass};
}

Canvas PaintClouds() {
    Canvas canvas(256, 256, MakeRgba(90, 150, 230, 255));
    canvas.VerticalGradient(MakeRgba(60, 120, 220, 255), MakeRgba(170, 210, 250, 255));
    const float blobs[][3] = {{60, 170, 40}, {110, 160, 55}, {170, 175, 45}, {210, 165, 35},
                              {40, 80, 30},  {90, 70, 40},   {200, 60, 38}, {140, 100, 30}};
    for (const auto& b : blobs) canvas.SoftSpot(b[0], b[1], b[2], MakeRgba(255, 255, 255, 230));
    return canvas;
}

}  // namespace content
