#pragma once
// Writers of the game's binary model formats, little-endian, field by field:
//
// ".mesh": int32 groups; per group a name (int32 length counting the
// terminating zero, then the bytes and the zero; 0 for none), a pivot
// (3 floats), the material, int32 strip count and per strip int32 n then
// n + 2 vertices; after the groups the bounds (6 floats).
//
// ".meshworld": named points, paths and lights, the world box, one vertex
// array, then the node tree depth-first; a node with children stores no part
// count, a leaf stores its parts with strips as (int32 n, int32 first).
//
// ".meshcollision": the same tree with, per part, its name and its triangles
// as nine floats each; parts marked "(NOCOLLIDE)" are left out, as the game
// leaves them out of the collision it builds.
//
// A material is ambient, diffuse, specular, emissive (rgba floats each),
// float power, int32 stencil (1 on, 0 off), int32 has-texture (1 or 0) and
// the texture's name.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/Geometry.h"

namespace content {

struct NamedPointDef {
    std::string name;
    Vec3 position;
    Vec3 rotation;  // degrees
    bool hasMaterial = false;
    Material material;
};

struct PathDef {
    std::string name;
    std::vector<Vec3> points;  // the game keeps x and z
};

struct LightDef {
    Vec3 position, target;
    Colour4 colour;  // rgb used
};

// A node holds either children or parts, never both.
struct WorldNode {
    std::vector<WorldNode> children;
    std::vector<Part> parts;

    Box3 Bounds() const;
    void ForEachPart(const std::function<void(const Part&)>& fn) const;
};

struct WorldDef {
    std::vector<NamedPointDef> points;
    std::vector<PathDef> paths;
    std::vector<LightDef> lights;
    WorldNode root;

    NamedPointDef& AddPoint(const std::string& name, Vec3 position, Vec3 rotation = {});
};

std::vector<uint8_t> EncodeMesh(const std::vector<Part>& parts);
std::vector<uint8_t> EncodeMeshWorld(const WorldDef& world);
std::vector<uint8_t> EncodeMeshCollision(const WorldDef& world);

constexpr const char* kNoCollideMarker = "(NOCOLLIDE)";

}  // namespace content
