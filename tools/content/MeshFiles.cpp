/*
 * Turns parts and world trees into the byte vectors of the model formats. Each encoder fills its
 * own ByteWriter from front to back and hands over the bytes at the end, so the order of the write
 * calls is the file layout. Small helpers write the records the formats share, while two recursive
 * writers walk the node tree. The world encoder makes two passes over that tree, first pooling the
 * vertices and then writing strips that index into the pool, so both passes must visit strips in
 * the same order.
 */
#include "tools/content/MeshFiles.h"

#include "tools/content/Bytes.h"

namespace content {

namespace {

void WriteVec3(ByteWriter& out, const Vec3& v) {
    out.F32(v.x);
    out.F32(v.y);
    out.F32(v.z);
}

void WriteColour(ByteWriter& out, const Colour4& c) {
    out.F32(c.r);
    out.F32(c.g);
    out.F32(c.b);
    out.F32(c.a);
}

void WriteMaterial(ByteWriter& out, const Material& m) {
    WriteColour(out, m.ambient);
    WriteColour(out, m.diffuse);
    WriteColour(out, m.specular);
    WriteColour(out, m.emissive);
    out.F32(m.power);
    out.I32(m.stencil ? 1 : 0);
    // The flag tells a reader whether a name follows, so an untextured material ends right here.
    out.I32(m.texture.empty() ? 0 : 1);
    if (!m.texture.empty()) out.CountedText(m.texture);
}

void WriteVertex(ByteWriter& out, const Vertex& v) {
    WriteVec3(out, v.p);
    WriteVec3(out, v.n);
    out.F32(v.u);
    out.F32(v.v);
}

void WriteBox(ByteWriter& out, const Box3& b) {
    // An empty box still fills its six floats, which keeps the fields after it in place.
    if (b.Empty()) {
        for (int i = 0; i < 6; ++i) out.F32(0);
        return;
    }
    WriteVec3(out, b.min);
    WriteVec3(out, b.max);
}

void WriteName(ByteWriter& out, const std::string& name) {
    if (name.empty())
        out.I32(0);
    else
        out.CountedText(name);
}

// Visits children before parts, in list order, to match the numbering in WriteWorldNode. A node
// with both would add its own parts' vertices here while the writer skips those parts, shifting
// the index of every later strip.
void GatherVertices(const WorldNode& node, std::vector<Vertex>& all) {
    for (const WorldNode& child : node.children) GatherVertices(child, all);
    for (const Part& part : node.parts)
        for (const Strip& s : part.strips) all.insert(all.end(), s.vertices.begin(), s.vertices.end());
}

// next is the pool index of the coming strip's first vertex, shared by reference through the whole
// recursion. Strips of 4 and 6 vertices at the start are written as (2, 0) and (4, 4), leaving
// next at 10.
void WriteWorldNode(ByteWriter& out, const WorldNode& node, int& next) {
    WriteBox(out, node.Bounds());
    if (!node.children.empty()) {
        out.I32(int32_t(node.children.size()));
        for (const WorldNode& child : node.children) WriteWorldNode(out, child, next);
        return;
    }
    out.I32(0);
    out.I32(int32_t(node.parts.size()));
    for (const Part& part : node.parts) {
        out.CountedText(part.name);
        WriteMaterial(out, part.material);
        out.I32(int32_t(part.strips.size()));
        for (const Strip& s : part.strips) {
            out.I32(s.Triangles());
            out.I32(next);
            next += int(s.vertices.size());
        }
    }
}

void WriteCollisionNode(ByteWriter& out, const WorldNode& node) {
    // The box covers the node's unmarked and marked parts alike, so it can be larger than the
    // triangles written below it.
    WriteBox(out, node.Bounds());
    if (!node.children.empty()) {
        out.I32(int32_t(node.children.size()));
        for (const WorldNode& child : node.children) WriteCollisionNode(out, child);
        return;
    }
    out.I32(0);
    // Filtered into a list first because the count goes out ahead of the parts. The marker may
    // stand anywhere in the name, and a leaf with nothing solid writes a count of 0.
    std::vector<const Part*> solid;
    for (const Part& part : node.parts)
        if (part.name.find(kNoCollideMarker) == std::string::npos) solid.push_back(&part);
    out.I32(int32_t(solid.size()));
    for (const Part* part : solid) {
        WriteName(out, part->name);
        // Must equal the number of callbacks below, since a reader has only this count to find
        // where the next part starts.
        out.I32(part->TriangleCount());
        part->ForEachTriangle([&](const Vertex& a, const Vertex& b, const Vertex& c) {
            for (const Vertex* v : {&a, &b, &c}) WriteVec3(out, v->p);
        });
    }
}

}  // namespace

Box3 WorldNode::Bounds() const {
    Box3 box;
    for (const WorldNode& child : children) box.Add(child.Bounds());
    box.Add(BoundsOf(parts));
    return box;
}

void WorldNode::ForEachPart(const std::function<void(const Part&)>& fn) const {
    for (const WorldNode& child : children) child.ForEachPart(fn);
    for (const Part& part : parts) fn(part);
}

// The returned reference lets the caller fill in a material, but adding another point may
// reallocate the vector and leave it dangling.
NamedPointDef& WorldDef::AddPoint(const std::string& name, Vec3 position, Vec3 rotation) {
    NamedPointDef p;
    p.name = name;
    p.position = position;
    p.rotation = rotation;
    points.push_back(p);
    return points.back();
}

std::vector<uint8_t> EncodeMesh(const std::vector<Part>& parts) {
    ByteWriter out;
    out.I32(int32_t(parts.size()));
    for (const Part& part : parts) {
        WriteName(out, part.name);
        for (int i = 0; i < 3; ++i) out.F32(0);  // pivot
        WriteMaterial(out, part.material);
        out.I32(int32_t(part.strips.size()));
        for (const Strip& s : part.strips) {
            // Only the triangle count is stored; the vertices follow inline, so a strip must hold
            // exactly two more than it.
            out.I32(s.Triangles());
            for (const Vertex& v : s.vertices) WriteVertex(out, v);
        }
    }
    WriteBox(out, BoundsOf(parts));
    return out.Take();
}

std::vector<uint8_t> EncodeMeshWorld(const WorldDef& world) {
    ByteWriter out;
    out.I32(int32_t(world.points.size()));
    for (const NamedPointDef& p : world.points) {
        out.CountedText(p.name);
        WriteVec3(out, p.position);
        WriteVec3(out, p.rotation);
        out.I32(p.hasMaterial ? 1 : 0);
        if (p.hasMaterial) WriteMaterial(out, p.material);
    }
    out.I32(int32_t(world.paths.size()));
    for (const PathDef& path : world.paths) {
        out.CountedText(path.name);
        out.I32(int32_t(path.points.size()));
        for (const Vec3& p : path.points) WriteVec3(out, p);
    }
    out.I32(int32_t(world.lights.size()));
    for (const LightDef& light : world.lights) {
        out.I32(0);  // directional
        WriteVec3(out, light.position);
        WriteVec3(out, light.target);
        out.F32(light.colour.r);
        out.F32(light.colour.g);
        out.F32(light.colour.b);
    }
    WriteBox(out, world.root.Bounds());
    std::vector<Vertex> all;
    GatherVertices(world.root, all);
    out.I32(int32_t(all.size()));
    for (const Vertex& v : all) WriteVertex(out, v);
    // Starts at 0 because the pool holds this tree's vertices alone.
    int next = 0;
    WriteWorldNode(out, world.root, next);
    return out.Take();
}

std::vector<uint8_t> EncodeMeshCollision(const WorldDef& world) {
    ByteWriter out;
    WriteCollisionNode(out, world.root);
    return out.Take();
}

}  // namespace content
