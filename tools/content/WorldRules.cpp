/*
 * Rule breaches are gathered as lines of text, so an empty result means the model passed.
 * CheckWorld looks at lights, points and paths, then walks the node tree through CheckNode, which
 * hands parts to CheckPart; CheckParts runs the same part check on a bare list. The helpers append
 * to the caller's vector and carry on after a problem, so one run can report several.
 */
#include "tools/content/WorldRules.h"

namespace content {

namespace {

void CheckPart(const Part& part, std::vector<std::string>& out) {
    if (part.name.empty()) out.push_back("a part has no name");
    if (part.name.size() > kMaxNameBytes) out.push_back("part name too long: " + part.name.substr(0, 40));
    if (part.material.texture.size() > kMaxNameBytes) out.push_back("texture name too long in " + part.name);
    if (part.strips.empty()) out.push_back("part " + part.name + " has no triangles");
    for (const Strip& s : part.strips)
        if (s.Triangles() < 1) out.push_back("part " + part.name + " has an empty strip");
    int flat = 0;
    // The cross product's length is twice the triangle's area, so an area under 0.0005 is flagged:
    // legs of 0.03 at a right angle give 0.0009. Counting first keeps this to one line per part.
    part.ForEachTriangle([&](const Vertex& a, const Vertex& b, const Vertex& c) {
        if (Length(Cross(b.p - a.p, c.p - a.p)) < 1e-3f) ++flat;
    });
    if (flat) out.push_back("part " + part.name + " has " + std::to_string(flat) + " triangles without area");
}

void CheckNode(const WorldNode& node, std::vector<std::string>& out) {
    if (!node.children.empty() && !node.parts.empty()) out.push_back("a node has both children and parts");
    if (node.children.empty() && node.parts.empty()) out.push_back("an empty leaf");
    // A node reported for holding both kinds still has its children and its parts checked.
    for (const WorldNode& child : node.children) CheckNode(child, out);
    for (const Part& part : node.parts) CheckPart(part, out);
}

}  // namespace

std::vector<std::string> CheckParts(const std::vector<Part>& parts) {
    std::vector<std::string> out;
    size_t vertices = 0;
    for (const Part& part : parts) {
        CheckPart(part, out);
        for (const Strip& s : part.strips) vertices += s.vertices.size();
    }
    // The limit applies to the total over the list, not to each part: 65535 passes, 65536 is
    // reported.
    if (vertices > kMaxVertices) out.push_back("too many vertices");
    return out;
}

std::vector<std::string> CheckWorld(const WorldDef& world) {
    std::vector<std::string> out;
    if (world.lights.size() > kMaxLights) out.push_back("more than eight lights");
    for (const NamedPointDef& p : world.points) {
        if (p.name.empty() || p.name.size() > kMaxNameBytes) out.push_back("a point name is empty or too long");
        if (p.material.texture.size() > kMaxNameBytes) out.push_back("texture name too long at " + p.name);
    }
    for (const PathDef& path : world.paths)
        if (path.name.empty() || path.points.empty()) out.push_back("a path is unnamed or empty");
    CheckNode(world.root, out);
    size_t vertices = 0;
    world.root.ForEachPart([&](const Part& part) {
        // A corner repeated in two strips counts twice.
        for (const Strip& s : part.strips) vertices += s.vertices.size();
    });
    if (vertices > kMaxVertices) out.push_back("too many vertices");
    return out;
}

}  // namespace content
