// The stripifier: strips worked out by hand, and the strips of random
// surfaces decoded back to the very triangles that went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>

#include "framework/geometry/Stripifier.h"
#include "MeshFixtures.h"
#include "platform/MessageBox.h"

using namespace meshtest;

namespace {

using Tri = std::array<int, 3>;

// Vertex i of a test surface: x carries the number.
MeshVertex P(int i) { return V(float(i), float(i % 7), float(i % 5)); }

// Takes triangles through the whole sequence the stripifier expects: vertices, then triangles,
// then Build, then TakeStrips. Build's return value goes to result when the caller wants it.
std::vector<MeshStrip> Strip(const std::vector<Tri>& tris, bool optimise, int* result = nullptr,
                             const std::vector<MeshVertex>* vertices = nullptr) {
    const auto vertex = [&](int i) { return vertices ? (*vertices)[size_t(i)] : P(i); };
    Stripifier s(int(tris.size()));
    // Shared corners are added once per triangle; equal vertices are merged by the stripifier.
    for (const Tri& t : tris)
        for (int i : t) s.AddVertex(vertex(i));
    for (const Tri& t : tris) s.AddTriangle(vertex(t[0]), vertex(t[1]), vertex(t[2]));
    const int built = s.Build(optimise);
    if (result) *result = built;
    std::vector<MeshStrip> strips;
    s.TakeStrips(strips);
    return strips;
}

// Recovers the vertex numbers from x, where P stored them. Small whole numbers survive the trip
// through float exactly.
std::vector<int> Numbers(const MeshStrip& strip) {
    std::vector<int> out;
    for (const MeshVertex& v : strip.mVertices) out.push_back(int(v.x));
    return out;
}

// A triangle rotated so its smallest vertex leads: the same triangle with the
// same winding compares equal.
Tri Normalised(Tri t) {
    // Rotation keeps the cyclic order: {2, 0, 1} becomes {0, 1, 2}, but the flipped {0, 2, 1}
    // stays as it is and so compares unequal.
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return t;
}

// Expands strips back into triangles. A multiset keeps repeats, so a triangle that is lost or
// emitted twice shows up as a difference.
std::multiset<Tri> Decoded(const std::vector<MeshStrip>& strips) {
    std::multiset<Tri> out;
    for (const MeshStrip& s : strips) {
        const std::vector<int> n = Numbers(s);
        // The first triangle takes three vertices and each later one adds a single vertex.
        EXPECT_EQ(int(n.size()), s.mTriangleCount + 2);
        for (int k = 0; k < s.mTriangleCount; ++k) {
            int a, b, c;
            // Every second triangle of a strip runs the other way round, so the offsets have to
            // swap corners. In 3 2 1 0 the first triangle is 3 2 1, but the second must be read as
            // a rotation of 0 1 2, not as 2 1 0.
            StripTriangleOffsets(k, a, b, c);
            out.insert(Normalised({n[size_t(a)], n[size_t(b)], n[size_t(c)]}));
        }
    }
    return out;
}

std::multiset<Tri> Input(const std::vector<Tri>& tris) {
    std::multiset<Tri> out;
    for (const Tri& t : tris) out.insert(Normalised(t));
    return out;
}

TEST(StripifierTest, StripsWorkedOutByHand) {
    struct Case {
        const char* what;
        std::vector<Tri> tris;
        std::vector<std::vector<int>> strips;
    };
    // The expected order is exact, including the end a strip starts from. Two triangles need four
    // vertices instead of six, and four need six instead of twelve.
    const Case cases[] = {
        {"one triangle", {{0, 1, 2}}, {{0, 1, 2}}},
        {"two on an edge", {{0, 1, 2}, {2, 1, 3}}, {{3, 2, 1, 0}}},
        {"four in a row", {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {4, 3, 5}}, {{5, 4, 3, 2, 1, 0}}},
    };
    for (const Case& c : cases) {
        int built = 0;
        const std::vector<MeshStrip> strips = Strip(c.tris, true, &built);
        // Build returns the number of strips, which must agree with what TakeStrips hands over.
        ASSERT_EQ(built, int(c.strips.size())) << c.what;
        ASSERT_EQ(strips.size(), c.strips.size()) << c.what;
        for (size_t i = 0; i < strips.size(); ++i) EXPECT_EQ(Numbers(strips[i]), c.strips[i]) << c.what;
        // Checks coverage and winding separately from the hand-written order.
        EXPECT_EQ(Decoded(strips), Input(c.tris)) << c.what;
    }
}

TEST(StripifierTest, AFanNeedsSeveralStrips) {
    std::vector<Tri> fan;
    // The modulo closes the fan: the last triangle is {0, 6, 1}. A strip vertex serves at most
    // three triangles in a row, so six around one hub cannot share a strip.
    for (int i = 1; i <= 6; ++i) fan.push_back({0, i, i % 6 + 1});
    const std::vector<MeshStrip> strips = Strip(fan, true);
    EXPECT_GT(strips.size(), 1u);
    EXPECT_EQ(Decoded(strips), Input(fan));
}

TEST(StripifierTest, WithoutOptimisingEveryTriangleIsAStrip) {
    // These three would join into one strip if optimised. Without it, each keeps its own corners
    // in their given order.
    const std::vector<Tri> row = {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}};
    int built = 0;
    const std::vector<MeshStrip> strips = Strip(row, false, &built);
    ASSERT_EQ(built, 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(strips[i].mTriangleCount, 1);
        EXPECT_EQ(Numbers(strips[i]), std::vector<int>(row[i].begin(), row[i].end()));
    }
}

TEST(StripifierTest, VerticesDifferingOnlyInTextureDoNotLink) {
    // Six vertices go in and five remain: the two copies of P(2) merge, while the second P(1)
    // differs in u.
    std::vector<MeshVertex> vertices = {P(0), P(1), P(2), P(1), P(2), P(3)};
    vertices[3].u = 0.5f;  // the shared edge's copy in the second triangle
    Stripifier s(2);
    for (const MeshVertex& v : vertices) s.AddVertex(v);
    EXPECT_EQ(s.VertexCount(), 5);
    s.AddTriangle(vertices[0], vertices[1], vertices[2]);
    // The edge between 1 and 2 coincides in space, but one of its ends is a different vertex, so
    // the triangles are not neighbours and each becomes its own strip.
    s.AddTriangle(vertices[4], vertices[3], vertices[5]);
    EXPECT_EQ(s.NeighbourCount(0), 0);
    EXPECT_EQ(s.Build(true), 2);
}

// A w x h grid of quads, each split into two triangles of one winding.
std::vector<Tri> Grid(int w, int h, std::mt19937& random) {
    std::vector<Tri> out;
    // Corners are numbered row by row with w + 1 to a row; a grid two quads wide has 0 to 2 in its
    // first row and 3 to 5 in its second.
    const auto id = [&](int x, int y) { return y * (w + 1) + x; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The random bit chooses the diagonal. Both branches keep the same winding, so
            // triangles on a common edge cross it in opposite directions.
            if (random() & 1) {
                out.push_back({id(x, y), id(x, y + 1), id(x + 1, y)});
                out.push_back({id(x + 1, y), id(x, y + 1), id(x + 1, y + 1)});
            } else {
                out.push_back({id(x, y), id(x, y + 1), id(x + 1, y + 1)});
                out.push_back({id(x, y), id(x + 1, y + 1), id(x + 1, y)});
            }
        }
    }
    // Shuffling keeps neighbours apart in the list, so links have to be found by edge and not by
    // input order.
    std::shuffle(out.begin(), out.end(), random);
    return out;
}

// The closed surface of a box of 8 corners, 12 triangles facing out.
std::vector<Tri> Box() {
    // Each of the 18 edges appears once in each direction, so no triangle has an open side.
    return {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
            {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
}

TEST(StripifierTest, StripsDecodeToTheTrianglesThatWentIn) {
    std::mt19937 random(12345);
    std::vector<std::vector<Tri>> surfaces = {Box()};
    for (int i = 0; i < 30; ++i) surfaces.push_back(Grid(1 + int(random() % 9), 1 + int(random() % 9), random));
    // Closed fans of 3 to 11 triangles, where a single vertex belongs to the whole surface.
    for (int i = 3; i < 12; ++i) {
        std::vector<Tri> fan;
        for (int k = 1; k <= i; ++k) fan.push_back({0, k, k % i + 1});
        surfaces.push_back(fan);
    }
    for (const auto& tris : surfaces) {
        int built = 0;
        const std::vector<MeshStrip> strips = Strip(tris, true, &built);
        // A negative result means the build failed, which these surfaces must not cause.
        ASSERT_GE(built, 1);
        EXPECT_EQ(Decoded(strips), Input(tris));
        for (const MeshStrip& s : strips) EXPECT_LE(s.mTriangleCount, int(tris.size()));
    }
}

TEST(StripifierTest, SurfacesThatAreNotCleanDoNotBreakIt) {
    // Messages recorded by earlier tests would otherwise satisfy the check on the failure branch.
    platform::ClearRecordedMessageBoxes();
    // Three triangles on one edge, and a triangle with a repeated corner.
    const std::vector<std::vector<Tri>> cases = {
        {{0, 1, 2}, {1, 0, 3}, {1, 0, 4}, {0, 1, 5}},
        {{0, 1, 1}, {1, 0, 2}},
        {{0, 1, 2}, {0, 1, 2}},
    };
    for (const auto& tris : cases) {
        int built = 0;
        const std::vector<MeshStrip> strips = Strip(tris, true, &built);
        // Either outcome is accepted: strips that reproduce the input exactly, or a negative
        // result together with the error message.
        if (built >= 0) {
            EXPECT_EQ(Decoded(strips), Input(tris));
        } else {
            ASSERT_FALSE(platform::RecordedMessageBoxes().empty());
            EXPECT_EQ(platform::RecordedMessageBoxes().back().title, "Severe Error");
            EXPECT_EQ(platform::RecordedMessageBoxes().back().text, "Could not determine WINDING");
        }
    }
}

}  // namespace
