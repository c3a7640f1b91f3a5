#pragma once
// The pieces the race worlds are built from over and over: the start pad,
// rails along a straight, hidden event surfaces, and the single-leaf
// worlds of the machines.

#include <string>
#include <vector>

#include "tools/content/Course.h"

namespace content {

// Shaper face bits: 1 top, 2 bottom, 4 -x, 8 +x, 16 -z, 32 +z; 62 is every
// side but the top.
constexpr int kSides = 62;
// Every side but the top and the two ends along z: a straight that other
// platforms continue at both ends.
constexpr int kOpenBothZ = kSides & ~16 & ~32;

// The start pad over x0..x1, z0..z1 at height 0, walled on `faces`, with
// player 1's start at the origin, the two-player starts either side of it
// and the first safe spot there too.
WorldNode& StartPad(CourseBuilder& c, float x0, float z0, float x1, float z1, int faces);
// The goal pad at the end of a race along +z: 400 long from z0 at height
// y, from centreX - half to centreX + half, open toward -z, with the goal
// ("N:GOAL") inset 80 from either end and padHalf either side of the
// middle, rails 40 high round its three closed sides, the last safe spot
// at safeZ and the two flags at its far corners.
struct GoalPadShape {
    float centreX;
    float half;
    float padHalf;
    float z0;
    float y;
    float safeZ;
    Colour4 flag;
};
WorldNode& GoalPad(CourseBuilder& c, const GoalPadShape& shape);
// A rail 20 wide along each side (x0 and x1) of a straight from z0 to z1.
void RailsAlongZ(CourseBuilder& c, WorldNode& node, float x0, float x1, float z0, float z1, float y);
// A hidden event surface ("E:...") lying just above a floor of the node at
// height y: a ball rolling over the floor touches it, and the floor below
// stays solid.
void EventSurface(WorldNode& node, const std::string& name, float x0, float z0, float x1, float z1, float y);
// A part with its name and material and no faces yet.
Part NamedPart(const std::string& name, const Material& material);
// A world of one leaf, its root, holding `parts`.
WorldDef OneLeaf(std::vector<Part> parts);
// A machine's world of one leaf holding one box from min to max, named
// `name`, with every face.
WorldDef BoxLeaf(const std::string& name, const Material& material, Vec3 min, Vec3 max);
// A turning disc's world, one leaf: a low disc of `radius` lying on the
// floor with its top 4 above it, and a stripe across it in `stripe` that
// shows it turning; both parts are named `name`.
WorldDef StripedDisc(const std::string& name, float radius, const Material& disc, const Material& stripe);

}  // namespace content
