/*
 * Turns small trees of named triangle lists into file bytes and loads them through the worlds' own
 * readers, so the tests use the same path as real files. For a visual world the vertices are
 * gathered into one list first, and each triangle is then written as a strip that names its first
 * vertex by index. That works only while the gathering and the writing visit the leaves in the
 * same order. A collision world has no vertex list: each triangle's corners are written in place.
 */
#pragma once
// Small worlds for the collision tests: visual worlds written as
// ".meshworld" bytes (one strip per triangle), and collision worlds built
// straight from triangles.

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshFileReader.h"
#include "framework/geometry/MeshWorld.h"

namespace fixtures {

// The order of the corners sets the facing: the cross product of b - a and c - a points to the
// front, as Floor relies on.
struct Tri {
    Vec3 a, b, c;
};

struct PartLayout {
    std::string name;  // empty: unnamed
    std::vector<Tri> triangles;
};

// A node: parts for a leaf, or children.
struct NodeLayout {
    // When children are present the writers skip this list, although BoundsOf still counts its
    // triangles.
    std::vector<PartLayout> parts;
    std::vector<NodeLayout> children;
};

// Covers the node's own triangles and, by recursion, those of all nodes below it.
inline BoundingBox BoundsOf(const NodeLayout& node) {
    BoundingBox box;
    for (const PartLayout& p : node.parts) {
        for (const Tri& t : p.triangles) {
            box.Extend(t.a);
            box.Extend(t.b);
            box.Extend(t.c);
        }
    }
    for (const NodeLayout& c : node.children) box.Extend(BoundsOf(c));
    // A node without triangles gets a zero-size box at the origin. As a child it therefore draws
    // the origin into its parent's box.
    if (box.IsEmpty()) box = BoundingBox(Vec3(), Vec3());
    return box;
}

inline void WriteBox(MeshFileWriter& out, const BoundingBox& box) {
    const float f[6] = {box.mMin.x, box.mMin.y, box.mMin.z, box.mMax.x, box.mMax.y, box.mMax.z};
    out.WriteFloats(f, 6);
}

// Adds three vertices per triangle and shares none between neighbours, which is what lets
// WriteNode step its index by 3.
inline void CollectVertices(const NodeLayout& node, std::vector<MeshVertex>& vertices) {
    for (const NodeLayout& c : node.children) CollectVertices(c, vertices);
    for (const PartLayout& p : node.parts) {
        for (const Tri& t : p.triangles) {
            for (const Vec3* v : {&t.a, &t.b, &t.c}) {
                MeshVertex mv;
                mv.x = v->x;
                mv.y = v->y;
                mv.z = v->z;
                // The normal points up whatever way the triangle faces, so tests should not take
                // the facing from it.
                mv.ny = 1.0f;
                vertices.push_back(mv);
            }
        }
    }
}

// Writes the box and the child count, then either the children or a zero followed by the parts.
// nextVertex is passed by reference so that the numbering runs on from leaf to leaf.
inline void WriteNode(MeshFileWriter& out, const NodeLayout& node, int& nextVertex) {
    WriteBox(out, BoundsOf(node));
    if (!node.children.empty()) {
        out.WriteInt32(static_cast<int32_t>(node.children.size()));
        for (const NodeLayout& c : node.children) WriteNode(out, c, nextVertex);
        return;
    }
    out.WriteInt32(0);
    out.WriteInt32(static_cast<int32_t>(node.parts.size()));
    for (const PartLayout& p : node.parts) {
        out.WriteText(p.name);
        const float material[17] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10};
        out.WriteFloats(material, 17);
        out.WriteInt32(0);  // stencil
        out.WriteInt32(0);  // no texture
        out.WriteInt32(static_cast<int32_t>(p.triangles.size()));
        for (size_t i = 0; i < p.triangles.size(); ++i) {
            // A strip of one triangle, then its first vertex. The strips of the first part thus
            // start at 0, 3, 6 and so on.
            out.WriteInt32(1);
            out.WriteInt32(nextVertex);
            nextVertex += 3;
        }
    }
}

// Vertices are laid out children first, then parts, matching WriteNode's
// walk order of leaves (depth-first).
inline void CollectInWriteOrder(const NodeLayout& node, std::vector<MeshVertex>& vertices) {
    // A node with children returns without its own parts, just as WriteNode does. Vertices
    // gathered here for parts that are never written would shift the index of every later strip.
    if (!node.children.empty()) {
        for (const NodeLayout& c : node.children) CollectInWriteOrder(c, vertices);
        return;
    }
    CollectVertices(node, vertices);
}

// The vertices come before the nodes whose strips refer to them.
inline std::vector<uint8_t> WorldBytes(const NodeLayout& root) {
    MeshFileWriter out;
    out.WriteInt32(0);  // points
    out.WriteInt32(0);  // paths
    out.WriteInt32(0);  // lights
    WriteBox(out, BoundsOf(root));
    std::vector<MeshVertex> vertices;
    CollectInWriteOrder(root, vertices);
    out.WriteInt32(static_cast<int32_t>(vertices.size()));
    for (const MeshVertex& v : vertices) out.WriteVertex(v);
    // Ends equal to vertices.size() when both walks agree.
    int next = 0;
    WriteNode(out, root, next);
    return out.Bytes();
}

inline std::unique_ptr<MeshWorld> VisualWorld(const NodeLayout& root) {
    auto world = std::make_unique<MeshWorld>(nullptr);
    // Gives null when the reader refuses the bytes, so a test should check the pointer before
    // using the world.
    if (!world->ReadBytes(WorldBytes(root), "test")) return nullptr;
    return world;
}

// A collision world made directly from triangles, with its own identity
// transform.
inline std::unique_ptr<MeshCollision> CollisionWorld(const NodeLayout& root) {
    auto world = std::make_unique<MeshCollision>(nullptr);
    if (!world->ReadCollisionBytes([&] {
            MeshFileWriter out;
            // A lambda can't call itself by name, so it is handed itself as self. The return type
            // is spelled out because the recursive call comes before the first return, where it
            // could not yet be deduced.
            const auto write = [&](const auto& self, const NodeLayout& node) -> void {
                WriteBox(out, BoundsOf(node));
                if (!node.children.empty()) {
                    out.WriteInt32(static_cast<int32_t>(node.children.size()));
                    for (const NodeLayout& c : node.children) self(self, c);
                    return;
                }
                out.WriteInt32(0);
                out.WriteInt32(static_cast<int32_t>(node.parts.size()));
                for (const PartLayout& p : node.parts) {
                    out.WriteText(p.name);
                    out.WriteInt32(static_cast<int32_t>(p.triangles.size()));
                    for (const Tri& t : p.triangles) {
                        // Nine floats, the corners a, b, c in turn; unlike the visual format, no
                        // material or index goes with them.
                        const float f[9] = {t.a.x, t.a.y, t.a.z, t.b.x, t.b.y,
                                            t.b.z, t.c.x, t.c.y, t.c.z};
                        out.WriteFloats(f, 9);
                    }
                }
            };
            write(write, root);
            return out.Bytes();
        }())) {
        return nullptr;
    }
    return world;
}

// Two triangles facing up: the square from -size to size at height y.
inline std::vector<Tri> Floor(float size, float y = 0.0f) {
    // The two triangles share the diagonal from (-size, size) to (size, -size) in x and z. For the
    // first, b - a is (0, 0, 2 * size) and c - a is (2 * size, 0, 0), whose cross product points
    // along +y.
    return {{{-size, y, -size}, {-size, y, size}, {size, y, -size}},
            {{-size, y, size}, {size, y, size}, {size, y, -size}}};
}

}  // namespace fixtures
