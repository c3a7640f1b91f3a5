/*
 * Builds stock pieces in two ways. The pads, rails and event surfaces add to a course in progress,
 * the pads handing back their node so the caller can add more to it. The machine worlds stand
 * alone: a named part is shaped, then OneLeaf puts it in the root of a new world.
 */
#include "tools/content/CoursePieces.h"

#include <utility>

namespace content {

WorldNode& StartPad(CourseBuilder& c, float x0, float z0, float x1, float z1, int faces) {
    WorldNode& pad = c.Platform(x0, z0, x1, z1, 0, faces);
    // The starts and safe spot ignore the bounds passed in, so the pad must cover -60 to 60 in
    // both x and z.
    c.Point("START1-1", 0, 0, 0);
    c.Point("START2-1", -60, 0, -60);
    c.Point("START2-2", 60, 0, 60);
    c.SafeSpot(0, 0, 0);
    return pad;
}

WorldNode& GoalPad(CourseBuilder& c, const GoalPadShape& g) {
    const float x0 = g.centreX - g.half, x1 = g.centreX + g.half, z0 = g.z0, z1 = g.z0 + 400;
    WorldNode& goal = c.PlatformWithPad(x0, z0, x1, z1, g.y, kSides & ~16, "N:GOAL", "goal.png", g.centreX - g.padHalf,
                                        z0 + 80, g.centreX + g.padHalf, z0 + 320);
    // The far rail takes the full width; the side rails stop 20 short of z1 so the corners do not
    // overlap.
    c.Rail(goal, x0, z1 - 20, x1, z1, g.y, 40);
    c.Rail(goal, x0, z0, x0 + 20, z1 - 20, g.y, 40);
    c.Rail(goal, x1 - 20, z0, x1, z1 - 20, g.y, 40);
    c.SafeSpot(g.centreX, g.y, g.safeZ);
    // Height 40 is the rail's top and 10 its half-width, so each pole stands centred on a rail
    // corner.
    c.FlagPole("FLAG01", x0 + 10, g.y + 40, z1 - 10, 160, g.flag);
    c.FlagPole("FLAG02", x1 - 10, g.y + 40, z1 - 10, 160, g.flag);
    return goal;
}

void RailsAlongZ(CourseBuilder& c, WorldNode& node, float x0, float x1, float z0, float z1, float y) {
    // Both rails lie inside the bounds: -240 to 240 leaves 440 clear.
    c.Rail(node, x0, z0, x0 + 20, z1, y);
    c.Rail(node, x1 - 20, z0, x1, z1, y);
}

void EventSurface(WorldNode& node, const std::string& name, float x0, float z0, float x1, float z1, float y) {
    Part pad;
    pad.name = name;
    pad.material = Coloured(1, 1, 1, 0.5f);
    Shaper(pad).Quad({x0, y + 2, z1}, {x1, y + 2, z1}, {x1, y + 2, z0}, {x0, y + 2, z0}, {0, 1, 0});
    // The node gets a copy, so the quad must be added before this.
    node.parts.push_back(pad);
}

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

WorldDef BoxLeaf(const std::string& name, const Material& material, Vec3 min, Vec3 max) {
    Part box = NamedPart(name, material);
    Shaper(box).Box(min, max);
    return OneLeaf({box});
}

WorldDef StripedDisc(const std::string& name, float radius, const Material& disc, const Material& stripe) {
    Part top = NamedPart(name, disc);
    Shaper(top).Cylinder({0, 2, 0}, radius, 4, 1, 32);
    Part band = NamedPart(name, stripe);
    // The stripe sits on the disc's top at 4, so its bottom face is left out. Radius 100 gives a
    // stripe from -90 to 90.
    Shaper(band).Box({-radius + 10, 4, -12}, {radius - 10, 5, 12}, 63 & ~2);
    return OneLeaf({top, band});
}

}  // namespace content
