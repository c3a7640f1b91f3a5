/*
 * Tables and hand-worked values for the gMath helpers and TriangleBoxOverlap: degree trigonometry,
 * headings, turn directions, distances, point transforms and crossing tests. Several expectations
 * pin a convention that cannot be guessed from a signature, such as which way heading 0 points,
 * what equal angles return or that edges count as outside. The crossing and overlap tests are
 * deliberately coarse in places, and the tables record which near misses they accept.
 */
#include "framework/geometry/Math.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

struct HeadingCase {
    float x1, z1, x2, z2;
    float heading;
};

// Compared by bits, since a tolerance would also accept the neighbouring float. 0x40490FDB is the
// float nearest to pi; the constant sits one step lower.
TEST(MathTest, PiIsOneStepBelowTheNearestFloat) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(gMath.pi), 0x40490FDAu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Math::kDegreeFactor), 0x3BB60B61u);
}

TEST(MathTest, DegreeTrigonometry) {
    EXPECT_NEAR(gMath.SinDeg(90), 1.0f, 1e-6f);
    EXPECT_NEAR(gMath.SinDeg(30), 0.5f, 1e-6f);
    EXPECT_NEAR(gMath.CosDeg(60), 0.5f, 1e-6f);
    EXPECT_NEAR(gMath.CosDeg(180), -1.0f, 1e-6f);
    // The short pi leaves sin(180) a hair above zero.
    EXPECT_GT(gMath.SinDeg(180), 0.0f);
}

// Heading 0 looks along -z and grows towards +x: 90 is +x, 180 is +z and 270 is -x. Two equal
// points have no direction and give 270.
TEST(MathTest, HeadingTable) {
    const HeadingCase cases[] = {
        {0, 0, 1, 0, 90},   {0, 0, -1, 0, 270}, {0, 0, 0, 0, 270},  {0, 0, 0, -1, 0},
        {0, 0, 0, 1, 180},  {0, 0, 1, 1, 135},  {0, 0, 1, -1, 45},  {0, 0, -1, 1, 225},
        {0, 0, -1, -1, 315}, {5, 5, 6, 4, 45},
    };
    for (const HeadingCase& c : cases) {
        // For the last row the offset is (6 - 5, 4 - 5) = (1, -1), halfway between -z and +x,
        // hence 45.
        EXPECT_NEAR(gMath.HeadingDegrees(c.x1, c.z1, c.x2, c.z2), c.heading, 1e-4f)
            << c.x1 << "," << c.z1 << " -> " << c.x2 << "," << c.z2;
    }
}

// The sign tells the shorter way round: 350 to 5 is +15 and gives 1, 5 to 350 is -15 and gives -1.
// Equal angles and an exact half turn both give 1. Zero appears only for the angles 400 and -1,
// which lie outside a full circle, so it does not mean "already there".
TEST(MathTest, TurnDirectionTable) {
    struct Case {
        int from, to, direction;
    };
    const Case cases[] = {
        {10, 10, 1}, {350, 5, 1}, {5, 350, -1}, {0, 180, 1}, {0, 400, 0},
        {90, 80, -1}, {90, 100, 1}, {0, 181, -1}, {0, 179, 1}, {0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gMath.TurnDirection(c.from, c.to), c.direction) << c.from << " -> " << c.to;
    }
}

TEST(MathTest, Distances) {
    // The offsets are 3, 4 and 0, which make the exact 5 that permits an equality check.
    EXPECT_EQ(gMath.Distance(1, 2, 3, 4, 6, 3), 5.0f);
    EXPECT_EQ(gMath.DistanceSquared(1, 2, 3, 4, 6, 3), 25.0f);
    EXPECT_EQ(gMath.Distance2D(0, 0, -3, 4), 5.0f);
    EXPECT_EQ(gMath.FastDistance2D(0, 0, 3, 4), 5);
    EXPECT_EQ(gMath.FastDistance2D(3, 4, 0, 0), 5);
    // The fast version is an integer approximation: 24600 / 256 truncates to 96, four short of the
    // true distance.
    EXPECT_EQ(gMath.FastDistance2D(0, 0, 100, 0), (100 * 246) >> 8);
    // Far-apart points saturate instead of overflowing into a negative distance.
    EXPECT_EQ(gMath.FastDistance2D(-2000000000, 0, 2000000000, 0), 2147483647);
}

// The turn carries +z to +x and the shift adds 10, so the point ends at x = 11. TransformPoint
// works in place and returns its own argument, while RotateVector leaves the translation out.
TEST(MathTest, TransformPointAndRotateVector) {
    Matrix m;
    m.RotateY(90);
    m.Translate(10, 0, 0);
    Vec3 p(0, 0, 1);
    Vec3& result = gMath.TransformPoint(m.m, p);
    EXPECT_EQ(&result, &p);
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    Vec3 v(0, 0, 1);
    gMath.RotateVector(m, v);
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST(MathTest, ClosestPointOnLine) {
    Vec3 out;
    gMath.ClosestPointOnLine(out, Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(15, 3, 0));
    EXPECT_EQ(out, Vec3(15, 0, 0));  // the infinite line, not the segment
    gMath.ClosestPointOnLine(out, Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(5, 5, 5));
    EXPECT_EQ(out, Vec3(1, 1, 1));
}

// Unlike PointInTriangle, this one counts edges and corners as outside. Each point is tried with
// both windings. The last row is just inside the long edge x + y = 4, with a sum of 3.9.
TEST(MathTest, PointInTriangle2DIsStrict) {
    const Vec3 a(0, 0, 0), b(4, 0, 0), c(0, 4, 0);
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {1, 1, true}, {3, 3, false}, {-1, 1, false}, {2, 0, false},  // on an edge
        {0, 0, false},                                               // on a corner
        {2, 2, false},                                               // on the long edge
        {0.1f, 3.8f, true},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(gMath.PointInTriangle2D(t.x, t.y, a, b, c), t.inside) << t.x << "," << t.y;
        EXPECT_EQ(gMath.PointInTriangle2D(t.x, t.y, a, c, b), t.inside) << "reversed " << t.x;
    }
}

// The position comes first in a mesh vertex, which the tests accept too.
struct VertexLike {
    float x, y, z, nx, ny, nz, u, v;
};

// Only the leading x, y and z matter here. The normal and texture values are filler that the
// functions have to step over.
TEST(MathTest, VertexRecordsWorkLikePoints) {
    const VertexLike a{0, 0, 0, 0, 0, 1, 0, 0};
    const VertexLike b{4, 0, 0, 0, 0, 1, 0, 0};
    const VertexLike c{0, 4, 0, 0, 0, 1, 0, 0};
    EXPECT_TRUE(gMath.PointInTriangle2D(1, 1, a, b, c));
    EXPECT_TRUE(TriangleBoxOverlap(a, b, c, BoundingBox(Vec3(0, 0, 0), Vec3(1, 1, 1))));
}

TEST(MathTest, SegmentCrossesPlane) {
    const Plane ground(0, 1, 0, 0);
    EXPECT_TRUE(gMath.SegmentCrossesPlane(Vec3(0, 1, 0), Vec3(2, -1, 0), ground));
    EXPECT_TRUE(gMath.SegmentCrossesPlane(Vec3(0, 0, 0), Vec3(2, 5, 0), ground));  // an end on it
    EXPECT_FALSE(gMath.SegmentCrossesPlane(Vec3(0, 1, 0), Vec3(2, 3, 0), ground));
    EXPECT_FALSE(gMath.SegmentCrossesPlane(Vec3(0, 0, 0), Vec3(2, 0, 0), ground));  // parallel
    // The default plane is crossed by nothing, although the same segment crosses the ground plane
    // above.
    EXPECT_FALSE(gMath.SegmentCrossesPlane(Vec3(0, 1, 0), Vec3(2, -1, 0), Plane()));
}

TEST(MathTest, TrianglesCross) {
    const Vec3 t0(0, 0, 0), t1(4, 0, 0), t2(0, 0, 4);
    EXPECT_TRUE(gMath.TrianglesCross(t0, t1, t2, Vec3(1, -1, 1), Vec3(1, 1, 1), Vec3(2, 1, 1)));
    // The second triangle lies level at y = 1, so neither triangle has an edge that reaches the
    // other's plane.
    EXPECT_FALSE(gMath.TrianglesCross(t0, t1, t2, Vec3(1, 1, 1), Vec3(2, 1, 1), Vec3(1, 1, 2)));
    // An upright triangle above the floor's plane is still crossed by the
    // floor's edge running under it along z.
    EXPECT_TRUE(gMath.TrianglesCross(t0, t1, t2, Vec3(1, 1, 1), Vec3(1, 2, 1), Vec3(2, 2, 1)));
    // Only the planes count: far beside the triangle still crosses its plane.
    EXPECT_TRUE(
        gMath.TrianglesCross(t0, t1, t2, Vec3(50, -1, 50), Vec3(50, 1, 50), Vec3(51, 1, 50)));
    // A zero-area triangle has no plane and crosses nothing.
    EXPECT_FALSE(gMath.TrianglesCross(t0, t0, t0, Vec3(50, 5, 50), Vec3(50, 6, 50),
                                      Vec3(51, 6, 50)));
    // The four quad corners are passed in order round its outline: (0, 0), (4, 0), (4, 4), (0, 4)
    // in x and z.
    EXPECT_TRUE(gMath.TriangleCrossesQuad(Vec3(1, -1, 1), Vec3(1, 1, 1), Vec3(2, 1, 1), t0, t1,
                                          Vec3(4, 0, 4), t2));
}

// The test keeps a margin around the box: half a unit beyond a face still overlaps, two units
// beyond do not. A true result marks a candidate and proves no real contact.
TEST(MathTest, TriangleBoxOverlapTable) {
    const BoundingBox box(Vec3(0, 0, 0), Vec3(10, 10, 10));
    struct Case {
        const char* name;
        Vec3 a, b, c;
        bool overlaps;
    };
    const Case cases[] = {
        {"inside", {1, 1, 1}, {2, 1, 1}, {1, 2, 1}, true},
        {"half a unit beyond a face", {10.5f, 1, 1}, {10.5f, 2, 1}, {10.5f, 1, 2}, true},
        {"two units beyond a face", {12, 1, 1}, {12, 2, 1}, {12, 1, 2}, false},
        {"straddling a face", {5, 5, 5}, {20, 5, 5}, {5, 6, 5}, true},
        {"large, slicing through", {-50, 5, -50}, {50, 5, -50}, {0, 5, 50}, true},
        {"diagonal past a corner", {14, -2, 5}, {-2, 14, 5}, {-2, 14, 6}, true},
        // Only plane crossings count, so a triangle whose bounds straddle a
        // face is kept even when it passes the box by.
        {"bounds straddle, triangle passes by", {30, -5, 5}, {-5, 30, 5}, {-5, 30, 6}, true},
        {"beyond on one axis only", {1, 1, -3}, {2, 1, -3}, {1, 2, -2.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriangleBoxOverlap(c.a, c.b, c.c, box), c.overlaps) << c.name;
    }
}

}  // namespace
