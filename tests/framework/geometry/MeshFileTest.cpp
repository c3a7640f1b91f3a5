// ".mesh" files, the vertex cache and its ".cached" files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>

#include "framework/app/App.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/VertexCache.h"
#include "MeshFixtures.h"

using namespace meshtest;

namespace {

// Feeds hand-laid ".mesh" bytes, vertex lists and ".cached" files to the mesh loader and checks
// the result, in places byte for byte. MeshFile turns GroupLayout records into file bytes, which
// the reader tests pass to ReadBinaryBytes whole, cut short or one byte too long. The weld tests
// call BeginPart, AddVertex and then BuildMesh on a VertexCache before reading its indices,
// vertices and faces. The cache file tests repeat that sequence under one name, so a later build
// meets the file an earlier one left. Tests that touch the disk hold a ScratchRoots, which
// redirects the content and user roots and restores them when destroyed.
struct GroupLayout {
    std::string name;  // empty: unnamed
    int32_t stencil = 0;
    // Becomes the fourth component of the diffuse colour. The field test expects 1 to load as
    // opaque, and 0.5 and 0 as translucent.
    float alpha = 1.0f;
    std::string texture;  // empty: none
    // A count of n takes n + 2 vertices in the file, so {4, 1} stands for 6 + 3 = 9 vertices.
    std::vector<int> strips;  // triangle counts
};

// Strip s of a group holds vertices whose x counts up from 100 * s.
std::vector<uint8_t> MeshFile(const std::vector<GroupLayout>& groups) {
    MeshFileWriter w;
    w.WriteInt32(int32_t(groups.size()));
    // Runs on across strips and groups, so a vertex's x equals its index in the whole file. With
    // strips {1, 4} the first strip holds x 0 to 2 and the second x 3 to 8. The tests tell
    // vertices apart by x, so restarting the count at a strip would break them.
    int serial = 0;
    for (const GroupLayout& g : groups) {
        w.WriteText(g.name);
        const float pivot[3] = {1, 2, 3};
        w.WriteFloats(pivot, 3);
        w.WriteRgba({0.1f, 0.1f, 0.1f, 1});
        w.WriteRgba({1, 0.5f, 0.25f, g.alpha});
        w.WriteRgba({1, 1, 1, 1});
        w.WriteRgba({0, 0, 0, 1});
        w.WriteFloat(20.0f);
        w.WriteInt32(g.stencil);
        // The name follows only after a 1. Text written after a 0 would put the fields behind it
        // out of step with the reader.
        w.WriteInt32(g.texture.empty() ? 0 : 1);
        if (!g.texture.empty()) w.WriteText(g.texture);
        w.WriteInt32(int32_t(g.strips.size()));
        for (int n : g.strips) {
            w.WriteInt32(n);
            // y alternates between 0 and 1 while z rises by one on every second vertex: k = 0 to 3
            // gives (0, 0), (1, 0), (0, 1), (1, 1) in y and z. This zigzag keeps the triangles
            // from collapsing into lines.
            for (int k = 0; k < n + 2; ++k) w.WriteVertex(V(float(serial++), float(k & 1), float(k / 2)));
        }
    }
    // The box deliberately differs from the extent of the vertices, whose coordinates start at 0.
    // Bounds computed from the vertices would have a smallest z of 0, so finding -3 shows that the
    // stored box was read.
    WriteBox(w, -1, -2, -3, 4, 5, 6);
    return w.Bytes();
}

TEST(MeshFileTest, ReadsGroupsFieldByField) {
    struct Case {
        GroupLayout group;
        bool translucent;
        bool stencil;
    };
    // The stencil flag is expected for the value 1 and not for 2, so it is no plain test against
    // zero. Translucency follows a diffuse alpha below 1, including 0. The last row has no strips:
    // a group without vertices must still load as a part.
    const Case cases[] = {
        {{"", 0, 1.0f, "", {1}}, false, false},
        {{"Body", 1, 1.0f, "shell.png", {4, 1}}, false, true},
        {{"Glow", 2, 0.5f, "", {2}}, true, false},
        {{"Zero", 0, 0.0f, "a.png", {}}, true, false},
    };
    for (const Case& c : cases) {
        MeshData data;
        ASSERT_TRUE(data.ReadBinaryBytes(MeshFile({c.group}))) << c.group.name;
        ASSERT_EQ(data.mParts.size(), 1u);
        const MeshPart& part = *data.mParts[0];
        EXPECT_EQ(part.HasName(), !c.group.name.empty());
        if (part.HasName()) {
            EXPECT_STREQ(part.Name(), c.group.name.c_str());
        }
        EXPECT_EQ(part.mNodePosition[2], 3.0f);
        const MeshMaterial& m = data.Materials()[0];
        EXPECT_EQ(m.translucent, c.translucent) << c.group.name;
        EXPECT_EQ(m.stencil, c.stencil) << c.group.name;
        EXPECT_EQ(m.textureName, c.group.texture);
        EXPECT_EQ(m.diffuse.g, 0.5f);
        EXPECT_EQ(m.power, 20.0f);
        int gathered = 0;
        for (int n : c.group.strips) gathered += n + 2;
        EXPECT_EQ(data.VertexCount(), gathered);
        EXPECT_TRUE(data.mGathered);
        // Strips lie back to back in the one vertex array, so each start is the sum of the sizes
        // before it: {4, 1} starts at 0 and 6. As x equals the file-wide index, the vertex at a
        // start must have that start as its x.
        int first = 0;
        for (size_t s = 0; s < part.mStrips.size(); ++s) {
            EXPECT_EQ(part.mStrips[s].mFirstVertex, first);
            EXPECT_EQ(data.mVertices[size_t(first)].x, float(first));
            first += c.group.strips[s] + 2;
        }
        EXPECT_EQ(data.mBounds.mMin.z, -3.0f);
        EXPECT_EQ(data.mBounds.mMax.x, 4.0f);
    }
}

// A ".mesh" file spelled out byte by byte, independent of any writer: one
// named, textured, translucent group with one single-triangle strip.
TEST(MeshFileTest, ReadsAHandWrittenFile) {
    // The file is three runs: the fields up to the triangle count, 96 bytes for three vertices of
    // 32 bytes each, and the box. Taking the corners from ThreeCornerBytes holds this format to
    // the same vertex layout as the cache and world files.
    const std::vector<uint8_t> bytes = JoinBytes({{
        0x01, 0x00, 0x00, 0x00,                          // one group
        0x02, 0x00, 0x00, 0x00, 'A', 0x00,               // name "A", length with its zero
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,  // pivot 1, 2,
        0x00, 0x00, 0x40, 0x40,                          //   3
        0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3E,  // ambient 0.25, 0.25,
        0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3F,  //   0.25, 1
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x3F,  // diffuse 1, 0.5,
        0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x3F,  //   0.25, alpha 0.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // specular 0, 0,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,  //   0, 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // emissive 0, 0,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,  //   0, 1
        0x00, 0x00, 0x20, 0x41,                          // power 10
        0x01, 0x00, 0x00, 0x00,                          // stencil on
        0x01, 0x00, 0x00, 0x00,                          // has a texture:
        0x06, 0x00, 0x00, 0x00, 't', '.', 'p', 'n', 'g', 0x00,  // "t.png"
        0x01, 0x00, 0x00, 0x00,                          // one strip
        0x01, 0x00, 0x00, 0x00,                          // of one triangle: 3 vertices
    }, ThreeCornerBytes(), {
        // bounds (-1, 0, 0) .. (2, 0.5, 1)
        0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3F,
    }});
    MeshData data;
    ASSERT_TRUE(data.ReadBinaryBytes(bytes));
    ASSERT_EQ(data.mParts.size(), 1u);
    const MeshPart& part = *data.mParts[0];
    EXPECT_STREQ(part.Name(), "A");
    EXPECT_EQ(part.mNodePosition[0], 1.0f);
    EXPECT_EQ(part.mNodePosition[1], 2.0f);
    EXPECT_EQ(part.mNodePosition[2], 3.0f);
    ASSERT_EQ(data.Materials().size(), 1u);
    const MeshMaterial& m = data.Materials()[0];
    // Exact comparison works because 0.25, 0.5 and 1 have exact binary representations, so no
    // rounding can creep in between the bytes and these literals.
    EXPECT_EQ(m.ambient, (MeshRgba{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(m.diffuse, (MeshRgba{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(m.specular, (MeshRgba{0, 0, 0, 1}));
    EXPECT_EQ(m.emissive, (MeshRgba{0, 0, 0, 1}));
    EXPECT_EQ(m.power, 10.0f);
    EXPECT_TRUE(m.stencil);
    EXPECT_TRUE(m.translucent);
    EXPECT_EQ(m.textureName, "t.png");
    ASSERT_EQ(part.mStrips.size(), 1u);
    EXPECT_EQ(part.mStrips[0].mTriangleCount, 1);
    EXPECT_EQ(part.mStrips[0].mFirstVertex, 0);
    ASSERT_EQ(data.VertexCount(), 3);
    // The second corner differs from the first in z and v, the third in x and u. A reader that
    // swapped two of these fields would put the 1 or the 2 in the wrong place.
    EXPECT_EQ(data.mVertices[1].z, 1.0f);
    EXPECT_EQ(data.mVertices[1].ny, 1.0f);
    EXPECT_EQ(data.mVertices[1].v, 1.0f);
    EXPECT_EQ(data.mVertices[2].x, 2.0f);
    EXPECT_EQ(data.mVertices[2].u, 1.0f);
    EXPECT_EQ(data.mBounds.mMin, Vec3(-1, 0, 0));
    EXPECT_EQ(data.mBounds.mMax, Vec3(2, 0.5f, 1));
}

TEST(MeshFileTest, StripTrianglesSwapTheirLastTwoVerticesOnOddTriangles) {
    MeshData data;
    ASSERT_TRUE(data.ReadBinaryBytes(MeshFile({{"", 0, 1, "", {1, 4}}})));
    const MeshPart& part = *data.mParts[0];
    const MeshVertex *a, *b, *c;
    data.StripTriangle(part.mStrips[0], 0, a, b, c);
    EXPECT_EQ(a->x, 0.0f);
    EXPECT_EQ(b->x, 1.0f);
    EXPECT_EQ(c->x, 2.0f);
    // Triangle k of a strip starting at f takes vertices f + k, f + k + 1 and f + k + 2, the last
    // two swapped when k is odd. The second strip starts at 3, after the 3 vertices of the first,
    // so k = 1 gives 4, 6, 5. Without the swap, neighbouring triangles would face opposite ways.
    const float expected[4][3] = {{3, 4, 5}, {4, 6, 5}, {5, 6, 7}, {6, 8, 7}};
    for (int k = 0; k < 4; ++k) {
        data.StripTriangle(part.mStrips[1], k, a, b, c);
        EXPECT_EQ(a->x, expected[k][0]) << k;
        EXPECT_EQ(b->x, expected[k][1]) << k;
        EXPECT_EQ(c->x, expected[k][2]) << k;
    }
}

TEST(MeshFileTest, RejectsEveryShortenedFile) {
    // One group has a name, a texture and two strips, the other has neither name nor texture. The
    // cuts below therefore fall inside texts, counts, colours, vertices and the box, and also
    // between the two groups.
    const std::vector<uint8_t> good = MeshFile({{"A", 1, 1, "t.png", {2, 1}}, {"", 0, 0.5f, "", {3}}});
    MeshData ok;
    ASSERT_TRUE(ok.ReadBinaryBytes(good));
    for (size_t size = 0; size < good.size(); ++size) {
        MeshData data;
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(size));
        EXPECT_FALSE(data.ReadBinaryBytes(cut)) << size;
        // A failed read must leave no parts behind, even when the cut comes after the first group
        // has been read completely.
        EXPECT_TRUE(data.mParts.empty());
    }
    // The reader must end exactly at the last byte, so a single extra byte after the box is
    // refused as well.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    MeshData data;
    EXPECT_FALSE(data.ReadBinaryBytes(longer));
}

TEST(MeshFileTest, RejectsCountsThatDoNotFit) {
    // Claims the given counts while the data behind them stays that of one group with one strip of
    // three vertices. In a refused file the false count is thus the one thing that differs from
    // the accepted file below.
    const auto patched = [](int32_t groups, int32_t nameLength, int32_t strips, int32_t n) {
        MeshFileWriter w;
        w.WriteInt32(groups);
        w.WriteInt32(nameLength);
        // Writes the letters without a closing zero, and none at all for a length outside 1 to 3.
        // The accepted case uses length 3, so a stored name need not end in a zero to be read.
        w.WriteBytes("abc", nameLength > 0 && nameLength <= 3 ? size_t(nameLength) : 0);
        // Twenty zero floats fill the pivot (3), the four colours (16) and the power (1).
        for (int i = 0; i < 3 + 16 + 1; ++i) w.WriteFloat(0);
        w.WriteInt32(0);
        w.WriteInt32(0);
        w.WriteInt32(strips);
        w.WriteInt32(n);
        for (int k = 0; k < 3; ++k) w.WriteVertex(V(0, 0, 0));
        WriteBox(w, 0, 0, 0, 1, 1, 1);
        return w.Bytes();
    };
    MeshData data;
    // Shows that the layout itself is sound, so the refusals below come from the counts.
    ASSERT_TRUE(data.ReadBinaryBytes(patched(1, 3, 1, 1)));
    const int32_t big = std::numeric_limits<int32_t>::max();
    // The counts big and big - 1 both overflow 32 bits once 2 is added for the strip's vertices,
    // so a check made after that addition could be fooled. The last row is a near miss: two
    // triangles need 4 vertices, or 128 bytes, and the file has 96 bytes of vertices and a 24-byte
    // box left.
    for (auto [groups, name, strips, n] :
         std::vector<std::array<int32_t, 4>>{{-1, 3, 1, 1}, {big, 3, 1, 1}, {1, -5, 1, 1},
                                             {1, big, 1, 1}, {1, 3, -1, 1}, {1, 3, big, 1},
                                             {1, 3, 1, -1}, {1, 3, 1, big}, {1, 3, 1, big - 1},
                                             {1, 3, 1, 2}}) {
        MeshData bad;
        EXPECT_FALSE(bad.ReadBinaryBytes(patched(groups, name, strips, n)))
            << groups << " " << name << " " << strips << " " << n;
    }
}

TEST(MeshFileTest, RefusesTextureNamesBeyondTheNameBuffer) {
    // The limit lies between 255 and 256 letters: with its closing zero the longer name needs 257
    // bytes. It must be refused, not shortened.
    MeshData fits;
    EXPECT_TRUE(fits.ReadBinaryBytes(MeshFile({{"", 0, 1, std::string(255, 'x'), {1}}})));
    MeshData tooLong;
    EXPECT_FALSE(tooLong.ReadBinaryBytes(MeshFile({{"", 0, 1, std::string(256, 'x'), {1}}})));
}

// --- welding ---------------------------------------------------------------

// The weld as a plain search: each vertex against every earlier one of its
// part.
void LinearWeld(const std::vector<MeshVertex>& fed, const std::vector<size_t>& partStarts,
                std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
    // Index of the current part's first welded vertex. The search starts here, which is what keeps
    // a vertex from being welded to an equal one of an earlier part.
    size_t partFirst = 0;
    size_t nextPart = 0;
    for (size_t j = 0; j < fed.size(); ++j) {
        // Entries of partStarts are positions in fed and must be strictly ascending, as a position
        // is compared with the next unused entry alone.
        if (nextPart < partStarts.size() && partStarts[nextPart] == j) {
            partFirst = vertices.size();
            ++nextPart;
        }
        // Starts as the index the vertex would get if appended. If the search finds nothing it
        // still equals the size, which is the sign to append, and it is then already the right
        // index.
        uint32_t index = uint32_t(vertices.size());
        // Searching upwards and stopping at the first match gives the lowest matching index, the
        // numbering the cache is compared against.
        for (size_t i = partFirst; i < vertices.size(); ++i) {
            if (VerticesWeld(vertices[i], fed[j])) {
                index = uint32_t(i);
                break;
            }
        }
        if (index == vertices.size()) vertices.push_back(fed[j]);
        indices.push_back(index);
    }
}

TEST(VertexCacheTest, WeldsWithinAPartOnly) {
    VertexCache cache(64, "", false, 1.0f);
    const MeshVertex a = V(1, 2, 3), b = V(4, 5, 6), c = V(7, 8, 9);
    // Negative zero equals zero as a float but has other bits, so it must weld: both get index 3
    // below. NaN does not equal even itself, so the two NaN vertices stay apart as 4 and 5.
    MeshVertex negativeZero = V(0, 0, 0);
    negativeZero.x = -0.0f;
    MeshVertex nan = V(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    cache.BeginPart(0);
    for (const MeshVertex& v : {a, b, c, a, c, b, V(0, 0, 0), negativeZero, nan, nan, a, b})
        cache.AddVertex(v);
    // The same three corners again, but in a new part they get the new indices 6, 7 and 8 and not
    // 0, 1 and 2.
    cache.BeginPart(1);
    for (const MeshVertex& v : {a, b, c}) cache.AddVertex(v);
    auto mesh = cache.BuildMesh(false, false);
    const std::vector<uint32_t> expected = {0, 1, 2, 0, 2, 1, 3, 3, 4, 5, 0, 1, 6, 7, 8};
    EXPECT_EQ(cache.Indices(), expected);
    EXPECT_EQ(cache.Vertices().size(), 9u);
    // One part number for each triangle: 12 vertices in part 0 make four, and 3 in part 1 make
    // one.
    EXPECT_EQ(cache.Faces(), (std::vector<int32_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(mesh->TriangleCount(), 5);
}

TEST(VertexCacheTest, HashWeldMatchesTheLinearSearch) {
    // The seed is fixed, yet the distribution's results may differ between standard libraries.
    // That does no harm, because both welds are given the same recorded vertices.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 5);
    std::vector<MeshVertex> fed;
    std::vector<size_t> starts;
    VertexCache cache(0, "", false, 1.0f);
    for (int part = 0; part < 4; ++part) {
        starts.push_back(fed.size());
        cache.BeginPart(part);
        for (int j = 0; j < 300; ++j) {
            // Six values of x, two of y and three of u allow at most 36 different vertices, so 300
            // in a part repeat heavily and the weld has much to find.
            MeshVertex v = V(float(pick(random)), float(pick(random) % 2), 0, float(pick(random) % 3));
            // About one vertex in six gets a negative zero. A hash taken from the raw bits would
            // send it to another bucket than its equal, and the two would wrongly stay separate.
            if (pick(random) == 0) v.y = -0.0f;
            fed.push_back(v);
            cache.AddVertex(v);
        }
    }
    cache.BuildMesh(false, false);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    LinearWeld(fed, starts, vertices, indices);
    EXPECT_EQ(cache.Indices(), indices);
    ASSERT_EQ(cache.Vertices().size(), vertices.size());
    // Comparing bytes tells -0.0 from 0.0, so this also checks that a weld keeps the vertex that
    // was fed first.
    for (size_t i = 0; i < vertices.size(); ++i)
        EXPECT_EQ(std::memcmp(&cache.Vertices()[i], &vertices[i], sizeof(MeshVertex)), 0);
}

TEST(VertexCacheTest, BuiltMeshKeepsEveryTriangleInItsSubset) {
    // A grid drawn in a poor order: the optimiser may reorder triangles
    // within a subset, never move one to another subset or change it.
    VertexCache cache(0, "", false, 1.0f);
    // A triangle is recorded by its part, the x and z of its first corner and the z of its second.
    // A multiset also notices a triangle that was lost or doubled.
    std::multiset<std::array<float, 4>> before;
    for (int part = 0; part < 2; ++part) {
        cache.BeginPart(part);
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < 20; ++j) {
                const MeshVertex t[3] = {V(float(i), 0, float(j)), V(float(i), 0, float(j + 1)),
                                         V(float(i + 1), 0, float(j))};
                for (const MeshVertex& v : t) cache.AddVertex(v);
                before.insert({float(part), t[0].x, t[0].z, t[1].z});
            }
        }
    }
    auto mesh = cache.BuildMesh(false, true);
    ASSERT_EQ(mesh->mSubsets.size(), 2u);
    std::multiset<std::array<float, 4>> after;
    for (const MeshSubset& s : mesh->mSubsets) {
        for (uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; i += 3) {
            // Rotated triangles keep their winding: find the corner order.
            const MeshVertex* t[3] = {&mesh->mVertices[mesh->mIndices[i]],
                                      &mesh->mVertices[mesh->mIndices[i + 1]],
                                      &mesh->mVertices[mesh->mIndices[i + 2]]};
            // Going round a grid triangle, z rises by 1 on just one edge, from (i, j) to (i, j +
            // 1), so r finds the original first corner whatever the rotation. A flipped triangle
            // would have that edge start at x = i + 1 and spoil the comparison.
            int r = 0;
            while (!(t[r]->z + 1 == t[(r + 1) % 3]->z)) ++r;
            after.insert({float(s.subset), t[r]->x, t[r]->z, t[(r + 1) % 3]->z});
            EXPECT_GE(mesh->mIndices[i], s.minVertex);
            EXPECT_LE(mesh->mIndices[i], s.maxVertex);
        }
    }
    EXPECT_EQ(before, after);
    // The same grid as a single part, built without the optimiser. The miss figure is a ratio, so
    // it can be compared although the other mesh holds the grid twice.
    VertexCache plain(0, "", false, 1.0f);
    plain.BeginPart(0);
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            for (const MeshVertex& v : {V(float(i), 0, float(j)), V(float(i), 0, float(j + 1)),
                                        V(float(i + 1), 0, float(j))})
                plain.AddVertex(v);
        }
    }
    EXPECT_LT(mesh->AverageCacheMissRatio(), plain.BuildMesh(false, false)->AverageCacheMissRatio());
}

// --- the ".cached" file ------------------------------------------------------

class CacheFileTest : public testing::Test {
protected:
    // The framework makes a new fixture for each test, so a test starts with an empty user folder
    // and cannot meet another test's cache file.
    ScratchRoots roots{"cache"};

    // Feeds 12 vertices to part 0 and 6 to part 1. The shift moves part 0 alone, keeping counts
    // and part numbers, so a stale file can be recognised by its positions and nothing else.
    static void Feed(VertexCache& cache, float shift = 0.0f) {
        cache.BeginPart(0);
        for (const MeshVertex& v : FloorTriangles(4)) {
            MeshVertex moved = v;
            moved.x += shift;
            cache.AddVertex(moved);
        }
        cache.BeginPart(1);
        for (const MeshVertex& v : FloorTriangles(2, 5.0f)) cache.AddVertex(v);
    }
    std::filesystem::path CachePath() const { return roots.User() / "Meshes" / "Thing.cached"; }
    std::vector<uint8_t> CacheBytes() const {
        std::vector<uint8_t> bytes;
        platform::ReadWholeFile(CachePath().string(), bytes);
        return bytes;
    }
    // The path resolver's cache is dropped because the file was changed behind its back.
    void Overwrite(const std::vector<uint8_t>& bytes) {
        platform::WriteFileAtomic(CachePath().string(), bytes.data(), bytes.size());
        platform::PathResolver::Instance().InvalidateCache();
    }
    // Builds once, reporting whether the file was believed.
    bool BuildLoads(float version, bool caching = true, float shift = 0.0f) {
        // The name is the same on every call, so the file left by one call, or by Overwrite, is
        // what the next one finds.
        VertexCache cache(100, "Meshes\\Thing.cached", caching, version);
        Feed(cache, shift);
        cache.BuildMesh(false);
        platform::PathResolver::Instance().InvalidateCache();
        return cache.Loaded();
    }
};

TEST_F(CacheFileTest, WritesTheLayoutAndReadsItBack) {
    // Nothing is on disk yet, so this build cannot load and writes the file examined below.
    EXPECT_FALSE(BuildLoads(3.6f));
    const std::vector<uint8_t> bytes = CacheBytes();
    MeshFileReader in(bytes);
    EXPECT_EQ(in.ReadInt32(), 0xBEEF);
    EXPECT_EQ(in.ReadFloat(), 3.6f);
    const int32_t v = in.ReadInt32();
    EXPECT_EQ(v, 9 + 5);  // four floor triangles in a row weld to 9, the other two to 5
    for (int i = 0; i < v; ++i) in.ReadVertex();
    const int32_t n = in.ReadInt32();
    EXPECT_EQ(n, 18);
    std::vector<int> indices;
    // Indices take 16 bits in the file, while vertices, counts and part numbers use 32-bit fields.
    for (int i = 0; i < n; ++i) indices.push_back(in.ReadUInt16());
    EXPECT_EQ(indices[3], 2);  // (10,0,0) welds with the first triangle's third corner
    std::vector<int> faces;
    for (int i = 0; i < n / 3; ++i) faces.push_back(in.ReadInt32());
    EXPECT_EQ(faces, (std::vector<int>{0, 0, 0, 0, 1, 1}));
    EXPECT_TRUE(in.AtEnd());

    EXPECT_TRUE(BuildLoads(3.6f));
}

// A ".cached" file spelled out byte by byte: three vertices welded from two
// triangles of part 3.
TEST_F(CacheFileTest, BelievesAHandWrittenFileThatFitsWhatIsFed) {
    const std::vector<uint8_t> bytes = JoinBytes({{
        0xEF, 0xBE, 0x00, 0x00,  // magic 0xBEEF
        0x66, 0x66, 0x66, 0x40,  // version 3.6
        0x03, 0x00, 0x00, 0x00,  // three vertices:
    }, ThreeCornerBytes(), {
        0x06, 0x00, 0x00, 0x00,                          // six indices, 16 bits each
        0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,  // both triangles in part 3
    }});
    const MeshVertex a = V(0, 0, 0), b = V(0, 0, 1, 0, 1), c = V(2, 0, 0, 1, 0);
    const std::vector<uint32_t> indices = {0, 1, 2, 2, 1, 0};
    const std::vector<int32_t> faces = {3, 3};

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> readIndices;
    std::vector<int32_t> readFaces;
    ASSERT_TRUE(VertexCache::Parse(bytes, 3.6f, vertices, readIndices, readFaces));
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(std::memcmp(&vertices[1], &b, sizeof(MeshVertex)), 0);
    EXPECT_EQ(std::memcmp(&vertices[2], &c, sizeof(MeshVertex)), 0);
    EXPECT_EQ(readIndices, indices);
    EXPECT_EQ(readFaces, faces);
    // The same bytes under another expected version must be refused, so the version must match and
    // not merely be present.
    EXPECT_FALSE(VertexCache::Parse(bytes, 3.5f, vertices, readIndices, readFaces));
    // The game writes exactly these bytes for that weld.
    EXPECT_EQ(VertexCache::Serialize(3.6f, {a, b, c}, indices, faces), bytes);

    // No build has run in this test, so the folder has to be made before the file can be put
    // there.
    std::filesystem::create_directories(CachePath().parent_path());
    Overwrite(bytes);
    VertexCache cache(100, "Meshes\\Thing.cached", true, 3.6f);
    // Both the part number and the order of the six vertices must agree with the file: its indices
    // 0, 1, 2, 2, 1, 0 spell out a, b, c, c, b, a, and both its triangles belong to part 3.
    cache.BeginPart(3);
    for (const MeshVertex& v : {a, b, c, c, b, a}) cache.AddVertex(v);
    auto mesh = cache.BuildMesh(false, false);
    EXPECT_TRUE(cache.Loaded());
    EXPECT_FALSE(cache.Written());
    EXPECT_EQ(cache.Indices(), indices);
    EXPECT_EQ(cache.Faces(), faces);
    ASSERT_NE(mesh->FindSubset(3), nullptr);
    EXPECT_EQ(mesh->FindSubset(3)->indexCount, 6u);
}

TEST_F(CacheFileTest, AnotherVersionIsRebuiltAndRewritten) {
    EXPECT_FALSE(BuildLoads(3.5f));
    // The file now on disk carries 3.5, so it is not used. This build replaces it, which the
    // header read below confirms.
    EXPECT_FALSE(BuildLoads(3.6f));
    const std::vector<uint8_t> bytes = CacheBytes();
    MeshFileReader in(bytes);
    in.ReadInt32();
    EXPECT_EQ(in.ReadFloat(), 3.6f);
    EXPECT_TRUE(BuildLoads(3.6f));
}

TEST_F(CacheFileTest, CachingOffNeitherReadsNorWrites) {
    EXPECT_FALSE(BuildLoads(3.6f, false));
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
    EXPECT_FALSE(BuildLoads(3.6f));
    // A matching file exists by now, so a false here shows that it was not read, where the first
    // call showed that none was written.
    EXPECT_FALSE(BuildLoads(3.6f, false));
}

TEST_F(CacheFileTest, DamagedOrStaleFilesAreRebuilt) {
    ASSERT_FALSE(BuildLoads(3.6f));
    const std::vector<uint8_t> good = CacheBytes();
    // Puts a damaged file in place and builds. The build must not load it and must leave the
    // original bytes again, which relies on equal input giving an identical file.
    const auto expectRebuilt = [&](std::vector<uint8_t> bytes, const char* what) {
        Overwrite(bytes);
        EXPECT_FALSE(BuildLoads(3.6f)) << what;
        EXPECT_EQ(CacheBytes(), good) << what;  // rewritten whole
    };
    std::vector<uint8_t> magic = good;
    magic[0] ^= 1;
    expectRebuilt(magic, "wrong magic");
    expectRebuilt(std::vector<uint8_t>(good.begin(), good.end() - 1), "cut short");
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    expectRebuilt(longer, "too long");
    std::vector<uint8_t> badIndex = good;
    const size_t indexAt = 12 + 13 * 32 + 4;
    badIndex[indexAt] = 200;
    expectRebuilt(badIndex, "index past the vertices");
    std::vector<uint8_t> badPart = good;
    // The last four bytes are the final triangle's part number, low byte first, so this turns 1
    // into 7 while the size and the counts still fit.
    badPart[badPart.size() - 4] = 7;
    expectRebuilt(badPart, "wrong part");
    std::vector<uint8_t> hugeCount = good;
    // Bytes 8 and 9 are the low half of the vertex count, which becomes 65535. At 32 bytes a
    // vertex that would be about 2 MB, against 524 bytes in the file.
    hugeCount[8] = 0xFF;
    hugeCount[9] = 0xFF;
    expectRebuilt(hugeCount, "vertex count beyond the file");

    // The same name fed other geometry: the old weld does not fit it.
    EXPECT_FALSE(BuildLoads(3.6f, true, 0.5f));
    EXPECT_TRUE(BuildLoads(3.6f, true, 0.5f));
}

TEST_F(CacheFileTest, LargeWeldsAreNotCached) {
    // The 210000 vertices are all different, so none weld and their indices exceed the 65535 that
    // the file's 16-bit fields can hold.
    VertexCache cache(0, "Meshes\\Big.cached", true, 3.6f);
    cache.BeginPart(0);
    for (int i = 0; i < 70000; ++i) {
        cache.AddVertex(V(float(i), 0, 0));
        cache.AddVertex(V(float(i), 1, 0));
        cache.AddVertex(V(float(i), 0, 1));
    }
    auto mesh = cache.BuildMesh(false, false);
    EXPECT_EQ(mesh->mVertices.size(), 210000u);
    EXPECT_EQ(mesh->mIndices.back(), 209999u);  // no 16-bit wrap in memory
    EXPECT_FALSE(cache.Written());
    EXPECT_FALSE(std::filesystem::exists(roots.User() / "Meshes" / "Big.cached"));
}

// --- Mesh::Load ----------------------------------------------------------------

// Turns caching on for the geometry core, as the game's graphics does.
class CachingRenderer : public MeshRenderer {
public:
    bool CachingEnabled() const override { return true; }
};

TEST(MeshLoadTest, CacheIsNamedAfterTheMeshWhateverDotsTheFoldersHold) {
    ScratchRoots roots("dots");
    CachingRenderer renderer;
    // The renderer is a local object known elsewhere by its address, so it has to be uninstalled
    // before this function returns.
    MeshRenderer::Install(&renderer);
    App* savedApp = App::Instance;
    App::Instance = nullptr;
    // Ball has 2 triangles in one group, Cube 1 + 3 in two. If both used one cache file, the
    // counts checked below would show it.
    WriteContent("v1.2/Meshes/Ball.mesh", MeshFile({{"", 0, 1, "", {2}}}));
    WriteContent("v1.2/Meshes/Cube.mesh", MeshFile({{"", 0, 1, "", {1}}, {"", 0, 1, "", {3}}}));
    {
        Mesh ball(nullptr, "v1.2\\Meshes\\Ball");
        // Spelled in another case than the file on disk, which must still be found. The cache name
        // keeps the spelling given here and has ".cached" added at the end, not at the dot in the
        // folder.
        Mesh cube(nullptr, "V1.2\\meshes\\cube");
        EXPECT_TRUE(ball.Loaded());
        EXPECT_TRUE(cube.Loaded());
        EXPECT_EQ(cube.mData->mCacheName, "V1.2\\meshes\\cube.cached");
    }
    EXPECT_TRUE(std::filesystem::exists(roots.User() / "v1.2" / "Meshes" / "Ball.cached"));
    {
        // Each mesh reads its own cache back, and still has its own shape.
        Mesh ball(nullptr, "v1.2\\Meshes\\Ball");
        Mesh cube(nullptr, "v1.2\\Meshes\\Cube");
        EXPECT_EQ(ball.mData->mOptimisedMesh->TriangleCount(), 2);
        EXPECT_EQ(cube.mData->mOptimisedMesh->TriangleCount(), 4);
        ASSERT_NE(cube.mData->mOptimisedMesh->FindSubset(1), nullptr);
        EXPECT_EQ(cube.mData->mOptimisedMesh->FindSubset(1)->indexCount, 9u);
    }
    App::Instance = savedApp;
    MeshRenderer::Install(nullptr);
}

TEST(MeshLoadTest, MissingAndDamagedMeshesFailToLoad) {
    ScratchRoots roots("fail");
    Mesh missing(nullptr, "Meshes\\Nothing");
    EXPECT_FALSE(missing.Loaded());
    std::vector<uint8_t> bytes = MeshFile({{"", 0, 1, "", {2}}});
    bytes.resize(bytes.size() - 3);
    WriteContent("meshes/short.mesh", bytes);
    Mesh shortMesh(nullptr, "Meshes\\Short");
    EXPECT_FALSE(shortMesh.Loaded());
    shortMesh.Draw();  // draws nothing, does not crash
}

TEST(MeshLoadTest, ViewSphereOfADegenerateBoxHasNoRadius) {
    Mesh mesh(nullptr);
    mesh.SetData(new MeshData(), true);
    mesh.mData->mBounds = BoundingBox(Vec3(2, 3, 4), Vec3(2, 3, 4));
    Vec3 centre;
    // Starts negative so that the 0 expected below must have been written by the call.
    float radius = -1;
    mesh.BoundingSphere(centre, radius);
    EXPECT_EQ(centre, Vec3(2, 3, 4));
    EXPECT_EQ(radius, 0.0f);
    EXPECT_TRUE(mesh.InView());  // no renderer: nothing culls
}

TEST(MeshLoadTest, CopyFacesInBoxTakesOnlyTrianglesThatTouch) {
    Mesh source(nullptr);
    source.SetData(new MeshData(), true);
    source.mData->mMaterials.resize(1);
    auto part = std::make_unique<MeshPart>();
    // Three floor triangles at y = 0, covering x from 0 to 10, 100 to 110 and 200 to 210.
    for (int i = 0; i < 3; ++i) {
        MeshTriangle t;
        t.v[0] = V(float(i) * 100, 0, 0);
        t.v[1] = V(float(i) * 100, 0, 10);
        t.v[2] = V(float(i) * 100 + 10, 0, 0);
        part->mTriangles.push_back(t);
    }
    source.mData->mParts.push_back(std::move(part));

    Mesh none(nullptr);
    EXPECT_FALSE(none.CopyFacesInBox(source, BoundingBox(Vec3(40, 40, 40), Vec3(50, 50, 50)), true));
    EXPECT_TRUE(none.mData->mParts.empty());

    Mesh cut(nullptr);
    // The box spans x from 95 to 150 and so meets the middle triangle alone. With false as the
    // last argument that triangle also leaves the source, which drops from 3 to 2.
    EXPECT_TRUE(cut.CopyFacesInBox(source, BoundingBox(Vec3(95, -1, -1), Vec3(150, 1, 20)), false));
    ASSERT_EQ(cut.mData->mParts.size(), 1u);
    EXPECT_EQ(cut.mData->mParts[0]->mTriangles.size(), 1u);
    EXPECT_EQ(source.mData->mParts[0]->mTriangles.size(), 2u);
    // The addresses are equal: the cut uses the source's material list and not a copy. It must
    // therefore not release the textures, and the source has to outlive it, as it does here by
    // being declared first.
    EXPECT_EQ(&cut.mData->Materials(), &source.mData->Materials());
    EXPECT_FALSE(cut.mData->mReleasesTextures);
    EXPECT_EQ(cut.mData->mBounds.mMin.x, 100.0f);
}

}  // namespace
