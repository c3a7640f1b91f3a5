/*
 * Pins down vector arithmetic and the box and plane types built on it, mostly with small numbers
 * that floats hold exactly so results can be compared for equality. The degenerate inputs have
 * fixed answers too: a zero vector keeps its length, an empty box contains and overlaps nothing,
 * and a plane from collinear points is not crossed.
 */
#include "framework/geometry/BoundingBox.h"
#include "framework/geometry/Plane.h"
#include "framework/geometry/Vec3.h"

#include <gtest/gtest.h>

namespace {

TEST(Vec3Test, LengthAndSetLength) {
    EXPECT_EQ(Vec3(3, 4, 0).Length(), 5.0f);
    EXPECT_EQ(Vec3(0, 0, 0).Length(), 0.0f);
    Vec3 zero;
    // A zero vector has no direction to stretch; dividing by its length would give NaN, which
    // fails the comparison.
    zero.SetLength(1.0f);
    EXPECT_EQ(zero, Vec3(0, 0, 0));
    Vec3 v(0, 3, 4);
    // The length is 5, so the components double.
    v.SetLength(10.0f);
    EXPECT_FLOAT_EQ(v.y, 6.0f);
    EXPECT_FLOAT_EQ(v.z, 8.0f);
    EXPECT_FLOAT_EQ(Vec3(2, -2, 1).Normalized().Length(), 1.0f);
}

TEST(Vec3Test, Arithmetic) {
    Vec3 v(1, 2, 3);
    v += Vec3(1, 1, 1);
    EXPECT_EQ(v, Vec3(2, 3, 4));
    v /= 2.0f;
    EXPECT_EQ(v, Vec3(1, 1.5f, 2));
    // Sum and Scaled return new vectors and leave v alone, unlike the compound operators above.
    EXPECT_EQ(v.Sum(Vec3(1, 1, 1)), Vec3(2, 2.5f, 3));
    EXPECT_EQ(v.Scaled(2.0f), Vec3(2, 3, 4));
    Vec3& same = v;
    v = same;  // assigning a vector to itself keeps it
    EXPECT_EQ(v, Vec3(1, 1.5f, 2));
    EXPECT_EQ(Vec3(1, 0, 0).Cross(Vec3(0, 1, 0)), Vec3(0, 0, 1));
    EXPECT_EQ(Vec3(-1, 2, -3).Abs(), Vec3(1, 2, 3));
    EXPECT_EQ(Vec3(1, 2, 3).Dot(Vec3(4, 5, 6)), 32.0f);
    EXPECT_EQ(Vec3(1, 2, 3).Times(Vec3(2, 3, 4)), Vec3(2, 6, 12));
    EXPECT_EQ(Vec3(2, 6, 12).DividedBy(Vec3(2, 3, 4)), Vec3(1, 2, 3));
}

TEST(BoundingBoxTest, EmptyExtendContains) {
    BoundingBox box;
    EXPECT_TRUE(box.IsEmpty());
    // The empty box is inside out, with its minimum above its maximum, so the first Extend moves
    // both corners onto the new point.
    EXPECT_EQ(box.mMin, Vec3(9999999, 9999999, 9999999));
    EXPECT_EQ(box.mMax, Vec3(-9999999, -9999999, -9999999));
    box.Extend(1, 2, 3);
    EXPECT_EQ(box.mMin, Vec3(1, 2, 3));
    EXPECT_EQ(box.mMax, Vec3(1, 2, 3));
    // Axes are treated separately: this point lowers x and z and raises y.
    box.Extend(-1, 5, 0);
    EXPECT_EQ(box.mMin, Vec3(-1, 2, 0));
    EXPECT_EQ(box.mMax, Vec3(1, 5, 3));
    EXPECT_TRUE(box.Contains(-1, 2, 0));  // a corner
    EXPECT_TRUE(box.Contains(0, 5, 1));   // on a face
    EXPECT_FALSE(box.Contains(0, 5.001f, 1));
    const BoundingBox copy = box;
    EXPECT_EQ(copy.mMin, box.mMin);
    box.Reset();
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(box.Contains(0, 0, 0));
}

TEST(BoundingBoxTest, OverlapsIncludesTouchingFaces) {
    const BoundingBox a(Vec3(0, 0, 0), Vec3(1, 1, 1));
    EXPECT_TRUE(a.Overlaps(BoundingBox(Vec3(1, 0, 0), Vec3(2, 1, 1))));
    EXPECT_FALSE(a.Overlaps(BoundingBox(Vec3(1.01f, 0, 0), Vec3(2, 1, 1))));
    EXPECT_FALSE(a.Overlaps(BoundingBox()));
}

TEST(PlaneTest, FromPointsAndIntersectLine) {
    // The corner order decides the side: the edge along z crossed with the edge along x points up.
    const Plane ground = Plane::FromPoints(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 0));
    EXPECT_EQ(ground.Normal(), Vec3(0, 1, 0));
    EXPECT_EQ(ground.d, 0.0f);
    const Plane raised = Plane::FromPoints(Vec3(0, 2, 0), Vec3(0, 2, 1), Vec3(1, 2, 0));
    // Points on the plane satisfy n . p + d = 0, so height 2 gives d = -2, and a point at height 3
    // evaluates to 1.
    EXPECT_EQ(raised.d, -2.0f);
    EXPECT_EQ(raised.DotCoord(Vec3(5, 3, 5)), 1.0f);
    Vec3 hit;
    // Both points are above the plane, yet there is a hit at height 2: the line extends beyond
    // them.
    ASSERT_TRUE(raised.IntersectLine(Vec3(1, 10, 1), Vec3(1, 6, 1), hit));
    EXPECT_EQ(hit, Vec3(1, 2, 1));
    Vec3 untouched(7, 7, 7);
    // A parallel line reports no hit and must leave the output argument as it was.
    EXPECT_FALSE(raised.IntersectLine(Vec3(0, 5, 0), Vec3(1, 5, 0), untouched));
    EXPECT_EQ(untouched, Vec3(7, 7, 7));
}

TEST(PlaneTest, CollinearPointsGiveAPlaneNothingCrosses) {
    // The edges' cross product is zero, so the normal stays zero instead of becoming NaN.
    const Plane line = Plane::FromPoints(Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 2, 2));
    EXPECT_EQ(line.Normal(), Vec3(0, 0, 0));
    Vec3 hit;
    EXPECT_FALSE(line.IntersectLine(Vec3(0, -1, 0), Vec3(0, 1, 0), hit));
}

}  // namespace
