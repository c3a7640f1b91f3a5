// The model writers read back through the checker's own readers, which
// follow the formats' definitions and share no code with the writers.
#include <gtest/gtest.h>

#include "tools/content/Bytes.h"
#include "tools/content/MeshFiles.h"
#include "tools/content/Readers.h"

using namespace content;

namespace {

// Makes a part holding one 10 by 10 square at height y, facing up. Without a texture it gets a
// plain colour. The tests rely on its corners running from 0 to 10 in x and z and on its single
// strip of four vertices.
Part Square(const std::string& name, float y, const std::string& texture = {}) {
    Part p;
    p.name = name;
    p.material = texture.empty() ? Coloured(0.5f, 0.25f, 1.0f) : Textured(texture);
    Shaper(p).Quad({0, y, 0}, {10, y, 0}, {10, y, 10}, {0, y, 10}, {0, 1, 0});
    return p;
}

}  // namespace

TEST(MeshFiles, QuadIsOneStripOfTwoUpwardTriangles) {
    Part p = Square("floor", 0);
    ASSERT_EQ(p.strips.size(), 1u);
    EXPECT_EQ(p.strips[0].Triangles(), 2);
    int n = 0;
    // Successive triangles in a strip alternate in winding, so ForEachTriangle has to swap corners
    // on every second one for both normals to point up.
    p.ForEachTriangle([&](const Vertex& a, const Vertex& b, const Vertex& c) {
        Vec3 normal = Cross(b.p - a.p, c.p - a.p);
        EXPECT_GT(normal.y, 0) << "triangle " << n << " faces away from the ball";
        ++n;
    });
    EXPECT_EQ(n, 2);
}

TEST(MeshFiles, BoxFacesAllPointOutward) {
    Part p;
    p.name = "box";
    Shaper(p).Box({-1, -2, -3}, {4, 5, 6});
    int n = 0;
    p.ForEachTriangle([&](const Vertex& a, const Vertex& b, const Vertex& c) {
        Vec3 centre = (a.p + b.p + c.p) * (1.0f / 3);
        // (1.5, 1.5, 1.5) is the middle of the box, halfway between -1 and 4, -2 and 5, and -3 and
        // 6. A face points outward when its normal agrees with the direction from there to the
        // triangle's centre.
        Vec3 out = centre - Vec3{1.5f, 1.5f, 1.5f};
        EXPECT_GT(Dot(Cross(b.p - a.p, c.p - a.p), out), 0);
        ++n;
    });
    // Six faces of two triangles each.
    EXPECT_EQ(n, 12);
}

TEST(MeshFiles, MeshReadsBackWithNamesMaterialsAndStrips) {
    struct Case {
        std::string name, texture;
        bool stencil;
        float alpha;
    };
    // The cases vary name, texture, stencil and alpha so that a reader that loses its place after
    // an absent name or texture would go wrong in a later group.
    const Case cases[] = {{"", "", false, 1.0f}, {"named", "goal.png", true, 0.5f}, {"plain", "", true, 1.0f}};
    std::vector<Part> parts;
    for (const Case& c : cases) {
        Part p = Square(c.name, 1.0f, c.texture);
        p.material.stencil = c.stencil;
        p.material.diffuse.a = c.alpha;
        parts.push_back(p);
    }
    std::vector<uint8_t> bytes = EncodeMesh(parts);
    MeshInfo mesh;
    std::string error;
    ASSERT_TRUE(ReadMesh(bytes, mesh, error)) << error;
    ASSERT_EQ(mesh.groups.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const PartInfo& g = mesh.groups[i];
        EXPECT_EQ(g.name, cases[i].name);
        // The named flag has to follow from the stored name, so an empty name reads back as
        // unnamed.
        EXPECT_EQ(g.named, !cases[i].name.empty());
        EXPECT_EQ(g.material.texture, cases[i].texture);
        EXPECT_EQ(g.material.stencil, cases[i].stencil);
        EXPECT_FLOAT_EQ(g.material.diffuse.a, cases[i].alpha);
        ASSERT_EQ(g.strips.size(), 1u);
        ASSERT_EQ(g.strips[0].vertices.size(), 4u);
        for (size_t v = 0; v < 4; ++v) EXPECT_FLOAT_EQ(g.strips[0].vertices[v].p.x, parts[i].strips[0].vertices[v].p.x);
    }
    // Bounds hold the three minimums, then the three maximums: index 0 is the lowest x, 4 the
    // highest y and 5 the highest z. The squares lie at y = 1 and reach z = 10.
    EXPECT_FLOAT_EQ(mesh.bounds[0], 0);
    EXPECT_FLOAT_EQ(mesh.bounds[4], 1);
    EXPECT_FLOAT_EQ(mesh.bounds[5], 10);
    // A name's stored length counts its terminating zero: "named" is 6.
    ByteReader in(bytes);
    // The file opens with the number of groups, and the first group's name length follows
    // directly.
    EXPECT_EQ(in.I32(), 3);
    EXPECT_EQ(in.I32(), 0);  // the unnamed group stores length 0
}

TEST(MeshFiles, WorldReadsBackPointsPathsLightsAndTree) {
    WorldDef w;
    w.AddPoint("START1-1", {1, 2, 3}, {0, 45, 0});
    // AddPoint returns the stored point, so the material set through this reference ends up in the
    // world.
    NamedPointDef& flag = w.AddPoint("FLAG01", {4, 5, 6});
    flag.hasMaterial = true;
    flag.material = Textured("goal.png");
    w.paths.push_back(PathDef{"CAMERALOCUS", {{0, 9, 0}, {100, 9, 50}}});
    w.lights.push_back(LightDef{{1, 2, 3}, {0, 0, 0}, {0.5f, 0.25f, 1.0f, 1}});
    WorldNode a, b;
    a.parts.push_back(Square("floor", 0));
    b.parts.push_back(Square("N:GOAL", 50, "goal.png"));
    b.parts.push_back(Square("E:LIMIT", -20));
    // The leaves are copied into the tree here, so their parts have to be added before this line.
    w.root.children = {a, b};

    std::vector<uint8_t> bytes = EncodeMeshWorld(w);
    WorldInfo info;
    std::string error;
    ASSERT_TRUE(ReadMeshWorld(bytes, info, error)) << error;
    ASSERT_EQ(info.points.size(), 2u);
    EXPECT_EQ(info.points[0].name, "START1-1");
    EXPECT_FLOAT_EQ(info.points[0].position.z, 3);
    EXPECT_FLOAT_EQ(info.points[0].rotation.y, 45);
    EXPECT_FALSE(info.points[0].hasMaterial);
    EXPECT_TRUE(info.points[1].hasMaterial);
    EXPECT_EQ(info.points[1].material.texture, "goal.png");
    ASSERT_EQ(info.paths.size(), 1u);
    EXPECT_EQ(info.paths[0].points.size(), 2u);
    ASSERT_EQ(info.lights.size(), 1u);
    EXPECT_FLOAT_EQ(info.lights[0].colour.g, 0.25f);
    // Three squares of four vertices share one array.
    EXPECT_EQ(info.vertices.size(), 12u);
    ASSERT_EQ(info.root.children.size(), 2u);
    EXPECT_TRUE(info.root.parts.empty());
    // Leaf boxes are tight round their own parts; the root's is their union.
    EXPECT_FLOAT_EQ(info.root.children[0].box[4], 0);
    EXPECT_FLOAT_EQ(info.root.children[1].box[1], -20);
    // The second leaf holds the goal at 50 and the limit at -20, so its box spans both heights,
    // and the root's box has the same y range because the floor at 0 lies between.
    EXPECT_FLOAT_EQ(info.root.children[1].box[4], 50);
    EXPECT_FLOAT_EQ(info.box[1], -20);
    EXPECT_FLOAT_EQ(info.box[4], 50);
    // Strips index the one vertex array in tree order.
    const PartInfo& goal = info.root.children[1].parts[0];
    EXPECT_EQ(goal.name, "N:GOAL");
    ASSERT_EQ(goal.strips.size(), 1u);
    // The floor in the first leaf takes vertices 0 to 3, so the goal's strip starts at 4.
    EXPECT_EQ(goal.strips[0].first, 4);
    EXPECT_FLOAT_EQ(info.vertices[size_t(goal.strips[0].first)].p.y, 50);
    std::vector<WorldTriangle> tris = WorldTriangles(info);
    // Two triangles for each of the three squares, and all of them must still face up after being
    // expanded from strips.
    ASSERT_EQ(tris.size(), 6u);
    for (const WorldTriangle& t : tris) EXPECT_GT(Cross(t.b - t.a, t.c - t.a).y, 0);
}

// The NOCOLLIDE mark in a part's name keeps it out of the collision file. The E:LIMIT part stays
// in, and the order of the remaining parts is kept.
TEST(MeshFiles, CollisionLeavesOutNoCollideParts) {
    WorldDef w;
    w.root.parts.push_back(Square("floor", 0));
    w.root.parts.push_back(Square("T:arrow(NOCOLLIDE)", 1));
    w.root.parts.push_back(Square("E:LIMIT", -5));
    NodeInfo node;
    std::string error;
    ASSERT_TRUE(ReadMeshCollision(EncodeMeshCollision(w), node, error)) << error;
    ASSERT_EQ(node.parts.size(), 2u);
    EXPECT_EQ(node.parts[0].name, "floor");
    EXPECT_EQ(node.parts[1].name, "E:LIMIT");
    ASSERT_EQ(node.parts[0].triangles.size(), 2u);
    // The same winding as the strips: still facing up.
    const auto& t = node.parts[0].triangles[1];
    EXPECT_GT(Cross(t[1] - t[0], t[2] - t[0]).y, 0);
}

TEST(MeshFiles, ShortOrDamagedFilesAreRefused) {
    WorldDef w;
    w.root.parts.push_back(Square("floor", 0));
    std::vector<uint8_t> good = EncodeMeshWorld(w);
    WorldInfo info;
    std::string error;
    // The cuts give an empty file, one too short for a single four-byte integer, one broken off
    // halfway and one lacking its last byte.
    for (size_t cut : {size_t(0), size_t(3), good.size() / 2, good.size() - 1}) {
        std::vector<uint8_t> shortFile(good.begin(), good.begin() + long(cut));
        EXPECT_FALSE(ReadMeshWorld(shortFile, info, error)) << "cut at " << cut;
    }
    std::vector<uint8_t> longer = good;
    // One byte too many must be refused as well, so a reader has to end exactly where the file
    // does.
    longer.push_back(0);
    EXPECT_FALSE(ReadMeshWorld(longer, info, error));
}
