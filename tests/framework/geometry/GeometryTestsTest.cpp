/*
 * Pins the free geometry functions to small cases worked by hand: swept bounds, ray hits, closest
 * points, plane distances, reflection and triangle containment. Each test also covers the boundary
 * that callers depend on, such as a ray starting inside the sphere, a segment of no length or a
 * point exactly on an edge.
 */
#include "framework/geometry/GeometryTests.h"

#include <gtest/gtest.h>

namespace {

// Each side is the extreme of both ends, widened by the radius of that axis and by 0.01: lo.y =
// min(0, -5) - 2 - 0.01 = -7.01. With the start at the origin, an end point and an offset would
// give the same numbers.
TEST(GeometryTestsTest, SweptSphereBoxCoversBothEndsWithMargin) {
    Vec3 lo;
    Vec3 hi;
    SweptSphereBox(Vec3(0, 0, 0), Vec3(10, -5, 0), Vec3(1, 2, 3), lo, hi);
    EXPECT_FLOAT_EQ(lo.x, -1.01f);
    EXPECT_FLOAT_EQ(lo.y, -7.01f);
    EXPECT_FLOAT_EQ(lo.z, -3.01f);
    EXPECT_FLOAT_EQ(hi.x, 11.01f);
    EXPECT_FLOAT_EQ(hi.y, 2.01f);
    EXPECT_FLOAT_EQ(hi.z, 3.01f);
}

TEST(GeometryTestsTest, RayUnitSphere) {
    float t = 0;
    ASSERT_TRUE(RayUnitSphere(Vec3(0, 0, -5), Vec3(0, 0, 1), Vec3(0, 0, 0), t));
    EXPECT_FLOAT_EQ(t, 4.0f);
    EXPECT_FALSE(RayUnitSphere(Vec3(0, 2, -5), Vec3(0, 0, 1), Vec3(0, 0, 0), t));
    // The nearer root is returned even when it is negative, so a true result does not mean the hit
    // lies ahead. Callers have to look at the sign of t.
    ASSERT_TRUE(RayUnitSphere(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 0), t));
    EXPECT_FLOAT_EQ(t, -1.0f);  // from inside: the hit behind
}

TEST(GeometryTestsTest, ClosestPoints) {
    Vec3 out;
    // The projection falls at 10 / 4 = 2.5 segment lengths. The line function keeps it, while the
    // segment function clamps it to 1 and returns the end point.
    LineClosestPoint(out, Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(5, 1, 0));
    EXPECT_EQ(out, Vec3(5, 0, 0));
    SegmentClosestPoint(out, Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(5, 1, 0));
    EXPECT_EQ(out, Vec3(2, 0, 0));
    SegmentClosestPoint(out, Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(-3, 1, 0));
    EXPECT_EQ(out, Vec3(0, 0, 0));
    SegmentClosestPoint(out, Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(1, 4, 0));
    EXPECT_EQ(out, Vec3(1, 0, 0));
    // With equal ends the squared length is zero and the projection has no value, so the shared
    // point is returned.
    SegmentClosestPoint(out, Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(1, 4, 0));
    EXPECT_EQ(out, Vec3(1, 1, 1));
}

TEST(GeometryTestsTest, PlanesAndReflection) {
    float t = 0;
    ASSERT_TRUE(RayPlane(Vec3(0, 5, 0), Vec3(0, -1, 0), Vec3(3, 1, 3), Vec3(0, 1, 0), t));
    EXPECT_FLOAT_EQ(t, 4.0f);
    EXPECT_FALSE(RayPlane(Vec3(0, 5, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 1, 0), t));
    EXPECT_FLOAT_EQ(PlaneSignedDistance(Vec3(0, -2, 0), Vec3(0, 1, 0), Vec3(0, 1, 0)), -3.0f);
    EXPECT_FLOAT_EQ(PlaneDistance(Vec3(0, -2, 0), Vec3(0, 1, 0), Vec3(0, 1, 0)), 3.0f);
    Vec3 out;
    ReflectVector(out, Vec3(1, -1, 0), Vec3(0, 1, 0));
    // This is the negative of the usual mirrored direction, which would be (1, 1, 0) here. Callers
    // must allow for the sign.
    EXPECT_EQ(out, Vec3(-1, -1, 0));  // 2 (n . v) n - v
    ProjectOntoPlane(out, Vec3(4, 7, 2), Vec3(0, 1, 0), Vec3(0, 1, 0));
    EXPECT_EQ(out, Vec3(4, 1, 2));
}

// The long edge is x + z = 4, so (3, 0, 3) with a sum of 6 is outside. The margin accepts points
// on an edge but is smaller than 0.01.
TEST(GeometryTestsTest, PointInTriangleAllowsATinyMargin) {
    const Vec3 a(0, 0, 0), b(0, 0, 4), c(4, 0, 0);
    EXPECT_TRUE(PointInTriangle(Vec3(1, 0, 1), a, b, c));
    EXPECT_TRUE(PointInTriangle(Vec3(1, 3, 1), a, b, c));  // above: the prism counts
    EXPECT_TRUE(PointInTriangle(Vec3(0, 0, 2), a, b, c));  // on an edge
    EXPECT_FALSE(PointInTriangle(Vec3(-0.01f, 0, 2), a, b, c));
    EXPECT_FALSE(PointInTriangle(Vec3(3, 0, 3), a, b, c));
    EXPECT_TRUE(PointInTriangle(Vec3(1, 0, 1), a, c, b));  // either winding
}

}  // namespace
