#include "tools/content/Course.h"

#include <algorithm>
#include <cstdio>

#include "tools/content/CoursePieces.h"

namespace content {

WorldNode& CourseBuilder::NewLeaf() {
    mWorld.root.children.emplace_back();
    return mWorld.root.children.back();
}

WorldNode& CourseBuilder::Platform(float x0, float z0, float x1, float z1, float y, int faces) {
    return RampX(x0, z0, x1, z1, y, y, faces);
}

WorldNode& CourseBuilder::RampX(float x0, float z0, float x1, float z1, float yAtX0, float yAtX1, int faces) {
    return SlopedLeaf(x0, z0, x1, z1, {yAtX0, yAtX1, yAtX1, yAtX0}, faces);
}

WorldNode& CourseBuilder::RampZ(float x0, float z0, float x1, float z1, float yAtZ0, float yAtZ1, int faces) {
    return SlopedLeaf(x0, z0, x1, z1, {yAtZ0, yAtZ0, yAtZ1, yAtZ1}, faces);
}

WorldNode& CourseBuilder::SlopedLeaf(float x0, float z0, float x1, float z1, std::array<float, 4> topY, int faces) {
    WorldNode& leaf = NewLeaf();
    Part floor;
    floor.name = "floor";
    floor.material = Textured(mStyle.floorTexture);
    Part wall;
    wall.name = "wall";
    wall.material = Textured(mStyle.wallTexture, 0.9f);
    float low = *std::min_element(topY.begin(), topY.end()) - mStyle.thickness;
    Shaper(floor).Ramp({x0, low, z0}, {x1, 0, z1}, topY, 1);
    Shaper(wall).Ramp({x0, low, z0}, {x1, 0, z1}, topY, faces & ~1);
    leaf.parts.push_back(floor);
    if (!wall.strips.empty()) leaf.parts.push_back(wall);
    return leaf;
}

void CourseBuilder::Rail(WorldNode& node, float x0, float z0, float x1, float z1, float y, float height) {
    Part rail;
    rail.name = "rail";
    rail.material = Coloured(0.95f, 0.85f, 0.3f);
    Shaper(rail).Box({x0, y, z0}, {x1, y + height, z1}, 63 & ~2);
    node.parts.push_back(rail);
}

void CourseBuilder::Decal(WorldNode& node, const std::string& texture, float x, float y, float z, float dx, float dz,
                          float half) {
    Part decal;
    // Drawn with the see-through parts and kept out of the collision, so the
    // ball rolls over it as over the floor.
    decal.name = "T:arrow(NOCOLLIDE)";
    decal.material = Textured(texture);
    Vec3 d = Normalized({dx, 0, dz});
    Vec3 r{d.z, 0, -d.x};
    Vec3 c{x, y + 1.0f, z};
    Shaper(decal).QuadUV(c - r * half + d * half, c + r * half + d * half, c + r * half - d * half,
                         c - r * half - d * half, {0, 1, 0}, {0, 0, 1, 0, 1, 1, 0, 1});
    node.parts.push_back(decal);
}

void CourseBuilder::FlagPole(const std::string& pointName, float x, float y, float z, float height, Colour4 colour) {
    WorldNode& leaf = NewLeaf();
    Part pole;
    pole.name = "flagpole";
    pole.material = Coloured(0.85f, 0.85f, 0.9f);
    Shaper(pole).Cylinder({x, y + height / 2, z}, 4, height, 1, 8);
    leaf.parts.push_back(pole);
    NamedPointDef& p = mWorld.AddPoint(pointName, {x, y + height, z});
    p.hasMaterial = true;
    p.material = Coloured(colour.r, colour.g, colour.b, colour.a);
    p.material.emissive = {colour.r * 0.3f, colour.g * 0.3f, colour.b * 0.3f, 1};
}

WorldNode& CourseBuilder::PlatformWithPad(float x0, float z0, float x1, float z1, float y, int faces,
                                           const std::string& padName, const std::string& padTexture, float px0,
                                           float pz0, float px1, float pz1) {
    WorldNode& leaf = NewLeaf();
    Part floor;
    floor.name = "floor";
    floor.material = Textured(mStyle.floorTexture);
    Shaper f(floor);
    auto top = [&](float a0, float b0, float a1, float b1) {
        f.Quad({a0, y, b0}, {a1, y, b0}, {a1, y, b1}, {a0, y, b1}, {0, 1, 0});
    };
    top(x0, z0, px0, z1);
    top(px1, z0, x1, z1);
    top(px0, z0, px1, pz0);
    top(px0, pz1, px1, z1);
    Part pad;
    pad.name = padName;
    pad.material = Textured(padTexture);
    Shaper(pad).QuadUV({px0, y, pz1}, {px1, y, pz1}, {px1, y, pz0}, {px0, y, pz0}, {0, 1, 0},
                       {0, 0, 1, 0, 1, 1, 0, 1});
    Part wall;
    wall.name = "wall";
    wall.material = Textured(mStyle.wallTexture, 0.9f);
    Shaper(wall).Box({x0, y - mStyle.thickness, z0}, {x1, y, z1}, faces & ~1);
    leaf.parts.push_back(floor);
    leaf.parts.push_back(pad);
    if (!wall.strips.empty()) leaf.parts.push_back(wall);
    return leaf;
}

void CourseBuilder::Limit(float limitY, float groundY, float margin) {
    Box3 box = mWorld.root.Bounds();
    float x0 = box.min.x - margin, x1 = box.max.x + margin, z0 = box.min.z - margin, z1 = box.max.z + margin;
    {
        WorldNode& leaf = NewLeaf();
        Part limit;
        // Touching it marks a ball as fallen; it never blocks and is never drawn.
        limit.name = "E:LIMIT";
        limit.material = Coloured(1, 0, 0);
        Shaper(limit).Quad({x0, limitY, z0}, {x1, limitY, z0}, {x1, limitY, z1}, {x0, limitY, z1}, {0, 1, 0});
        leaf.parts.push_back(limit);
    }
    {
        WorldNode& leaf = NewLeaf();
        Part ground;
        ground.name = "seabed(NOSHADOW)";
        ground.material = Coloured(0.15f, 0.3f, 0.6f);
        Shaper s(ground, 2048);
        s.Quad({x0, groundY, z0}, {x1, groundY, z0}, {x1, groundY, z1}, {x0, groundY, z1}, {0, 1, 0});
        leaf.parts.push_back(ground);
    }
}

void CourseBuilder::Point(const std::string& name, float x, float y, float z, float headingY) {
    mWorld.AddPoint(name, {x, y, z}, {0, headingY, 0});
}

void CourseBuilder::SafeSpot(float x, float y, float z) {
    char name[32];
    std::snprintf(name, sizeof name, "SAFESPOT%02d", ++mSafeSpots);
    Point(name, x, y, z);
    mRoute.push_back({x, y, z});
}

void CourseBuilder::TaggedSafeSpot(float x, float y, float z, const std::string& tag) {
    char name[48];
    std::snprintf(name, sizeof name, "SAFESPOT%02d(%s)", ++mSafeSpots, tag.c_str());
    Point(name, x, y, z);
    mRoute.push_back({x, y, z});
}

void CourseBuilder::Bumper(WorldNode& node, int number, float x, float y, float z, float radius) {
    Part post;
    post.name = "N:BUMPER" + std::to_string(number);
    post.material = Coloured(1.0f, 0.35f, 0.1f);
    post.material.emissive = {0.25f, 0.08f, 0.02f, 1};
    Shaper(post).Cylinder({x, y + 30, z}, radius, 60, 1, 12);
    node.parts.push_back(post);
}

void CourseBuilder::CameraRail(Vec3 leadIn, Vec3 leadOut) {
    // The camera's look point is drawn toward the rail, so the rail keeps to
    // the middle of the route: the view follows the course round its bends
    // instead of swinging with every wobble of the ball.
    PathDef rail;
    rail.name = kCameraRailName;
    auto add = [&](Vec3 p) {
        if (!rail.points.empty()) {
            Vec3 last = rail.points.back();
            if (Length(Vec3{p.x - last.x, 0, p.z - last.z}) < 1.0f) return;
        }
        rail.points.push_back({p.x, p.y + kCameraRailHeight, p.z});
    };
    add(leadIn);
    for (const Vec3& p : mRoute) add(p);
    add(leadOut);
    mWorld.paths.push_back(rail);
}

void CourseBuilder::AddDaylight() {
    mWorld.lights.push_back(LightDef{{600, 1200, -800}, {0, 0, 0}, {0.9f, 0.9f, 0.85f, 1}});
    mWorld.lights.push_back(LightDef{{-800, 600, 600}, {0, 0, 0}, {0.35f, 0.35f, 0.45f, 1}});
}

WorldDef CourseBuilder::Finish() { return mWorld; }

// The Warm-Up race: a winding run of raised platforms with gentle ramps,
// rails on the outside of each bend, arrows, signs and flags, from the start
// pad to the goal pad. The camera looks along (-x, +z), so the course runs
// up the screen in turns of +z and -x.
WorldDef BuildWarmUpCourse() {
    CourseStyle style;
    style.floorTexture = "pinkchecker.bmp";
    style.wallTexture = "purplebrick.png";
    CourseBuilder c(style);
    const int kOpenZ0 = 62 & ~16, kOpenZ1 = 62 & ~32, kOpenX1 = 62 & ~8;

    // Start pad and the first straight.
    StartPad(c, -240, -240, 240, 240, kOpenZ1);
    c.FlagPole("SMALLFLAG01", -230, 0, -230, 90, {1, 0.3f, 0.7f, 1});
    c.FlagPole("SMALLFLAG02", 230, 0, -230, 90, {1, 0.3f, 0.7f, 1});
    WorldNode& s1 = c.Platform(-160, 240, 160, 1200, 0, 62 & ~16 & ~32);
    c.Decal(s1, "arrow1.png", 0, 0, 420, 0, 1);
    for (float z : {420.0f, 700.0f, 1000.0f}) c.SafeSpot(0, 0, z);
    c.Point("MOUSETRAP", 90, 0, 800);

    // First bend, turning toward -x, with a sign on a ledge outside it.
    WorldNode& c1 = c.Platform(-160, 1200, 160, 1520, 0, kOpenZ0 & ~4);
    c.Rail(c1, -160, 1500, 160, 1520, 0);
    c.Rail(c1, 140, 1200, 160, 1500, 0);
    c.Decal(c1, "arrow1.png", 0, 0, 1360, -1, 0);
    c.SafeSpot(0, 0, 1360);
    c.Platform(160, 1520, 280, 1640, 0, 62);
    c.Point("SIGN01", 220, 0, 1580, 45);

    // Down a gentle ramp to the second bend.
    c.RampX(-1100, 1200, -160, 1520, -120, 0, 62 & ~4 & ~8);
    for (float x : {-400.0f, -700.0f, -950.0f}) c.SafeSpot(x, -120 * (-160 - x) / 940.0f, 1360);
    WorldNode& c2 = c.Platform(-1420, 1200, -1100, 1520, -120, kOpenX1 & ~32);
    c.Rail(c2, -1420, 1200, -1400, 1520, -120);
    c.Rail(c2, -1400, 1200, -1100, 1220, -120);
    c.Decal(c2, "arrow1.png", -1260, -120, 1360, 0, 1);
    c.SafeSpot(-1260, -120, 1360);

    // A narrow straight.
    c.Platform(-1360, 1520, -1160, 2400, -120, 62 & ~16 & ~32);
    for (float z : {1750.0f, 2100.0f}) c.SafeSpot(-1260, -120, z);

    // Third bend, a sign outside it, then up the ramp to the goal.
    WorldNode& c3 = c.Platform(-1420, 2400, -1100, 2720, -120, kOpenZ0 & ~4);
    c.Rail(c3, -1420, 2700, -1100, 2720, -120);
    c.Rail(c3, -1120, 2400, -1100, 2700, -120);
    c.Decal(c3, "arrow1.png", -1260, -120, 2560, -1, 0);
    c.SafeSpot(-1260, -120, 2560);
    c.Platform(-1100, 2720, -980, 2840, -120, 62);
    c.Point("SIGN02", -1040, -120, 2780, 45);
    c.RampX(-2300, 2400, -1420, 2720, 0, -120, 62 & ~4 & ~8);
    for (float x : {-1650.0f, -1950.0f, -2200.0f}) c.SafeSpot(x, -120 * (x + 2300) / 880.0f, 2560);

    // The goal pad, railed on its far sides, with flags at its corners.
    WorldNode& goal =
        c.PlatformWithPad(-2700, 2360, -2300, 2760, 0, kOpenX1, "N:GOAL", "goal.png", -2620, 2440, -2380, 2680);
    c.Rail(goal, -2700, 2360, -2680, 2760, 0, 40);
    c.Rail(goal, -2680, 2740, -2300, 2760, 0, 40);
    c.Rail(goal, -2680, 2360, -2300, 2380, 0, 40);
    c.SafeSpot(-2350, 0, 2560);
    c.FlagPole("FLAG01", -2690, 40, 2370, 160, {1, 0.85f, 0.1f, 1});
    c.FlagPole("FLAG02", -2690, 40, 2750, 160, {1, 0.85f, 0.1f, 1});

    // The rail starts behind the start pad and ends over the middle of the goal.
    c.CameraRail({0, 0, -200}, {-2500, 0, 2560});

    c.Limit(-500, -800);
    c.AddDaylight();
    return c.Finish();
}

}  // namespace content
