/*
 * Tests a path through points in the x-z plane: points are added, Build fits either curved or
 * straight segments, and only then are positions and coefficients read back. Knot j sits at
 * parameter j, and segment j is the cubic a t^3 + b t^2 + c t + d with t running from 0 to 1. The
 * curved fit is checked directly, by its knots, flat ends and matching derivatives, and also
 * against an independent solver that works in double precision from knot slopes.
 */
#include "framework/geometry/SplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The slope of one coordinate at u, by central differences.
float Slope(float u, const std::vector<SplineSegment>& c) {
    // At u = 0.001 the two samples fall at 0 and 0.002, so the lower one still lies on the path.
    const float h = 1e-3f;
    return (SplinePath::Evaluate(u + h, c) - SplinePath::Evaluate(u - h, c)) / (2 * h);
}

// The exact slope of segment j at t.
float SegmentSlope(const SplineSegment& s, float t) { return 3 * s.a * t * t + 2 * s.b * t + s.c; }
// The second derivative in t. Each segment spans one unit of t, so neighbours compare without
// rescaling.
float SegmentCurvature(const SplineSegment& s, float t) { return 6 * s.a * t + 2 * s.b; }

TEST(SplinePathTest, ThreePointsPassThroughTheKnotsWithFlatEnds) {
    SplinePath path;
    path.AddPoint(0, 0);
    path.AddPoint(100, 0);
    path.AddPoint(200, 0);
    path.Build(false);
    const auto& x = path.XCoefficients();
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(SplinePath::Evaluate(0, x), 0.0f, 1e-4f);
    EXPECT_NEAR(SplinePath::Evaluate(1, x), 100.0f, 1e-3f);
    EXPECT_NEAR(SplinePath::Evaluate(2, x), 200.0f, 1e-3f);
    EXPECT_NEAR(SegmentSlope(x[0], 0), 0.0f, 1e-4f);
    EXPECT_NEAR(SegmentSlope(x[1], 1), 0.0f, 1e-4f);
    // The end of one segment and the start of the next are the same knot. Here the middle slope is
    // 3 x 200 / 4 = 150 from both sides and the curvature is 0.
    EXPECT_NEAR(SegmentSlope(x[0], 1), SegmentSlope(x[1], 0), 1e-3f);
    EXPECT_NEAR(SegmentCurvature(x[0], 1), SegmentCurvature(x[1], 0), 1e-3f);
    EXPECT_FLOAT_EQ(path.SegmentLength(0), 100.0f);
    EXPECT_EQ(path.PointAt(1.0f).y, 0.0f);
}

TEST(SplinePathTest, TwoPointsEaseInAndOut) {
    SplinePath path;
    path.AddPoint(10, -20);
    path.AddPoint(30, 20);
    path.Build(false);
    // With no inner knot both slopes are 0, which leaves x = 10 + 60 t^2 - 40 t^3: 20 at the
    // middle and 13.125 at a quarter, where a straight line would be at 15.
    const Vec3 mid = path.PointAt(0.5f);
    EXPECT_NEAR(mid.x, 20.0f, 1e-4f);
    EXPECT_NEAR(mid.z, 0.0f, 1e-4f);
    // Not a straight line: a quarter of the way in time is less than a
    // quarter of the way in space.
    EXPECT_LT(path.PointAt(0.25f).x, 15.0f);
    EXPECT_NEAR(Slope(0.001f, path.XCoefficients()), 0.0f, 0.5f);
}

TEST(SplinePathTest, ParameterClampsToTheEnds) {
    SplinePath path;
    path.AddPoint(1, 2);
    path.AddPoint(5, 7);
    path.AddPoint(-3, 4);
    path.Build(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float u;
        float x, z;
    };
    // Three points end at parameter 2. NaN compares false with everything, so plain range checks
    // would let it through, and 1e30 does not fit an int, so the clamp must come before u is
    // turned into a segment index.
    const Case cases[] = {{-5, 1, 2}, {-0.5f, 1, 2}, {nan, 1, 2}, {2, -3, 4}, {7.5f, -3, 4}, {1e30f, -3, 4}};
    for (const Case& c : cases) {
        const Vec3 p = path.PointAt(c.u);
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.u;
        EXPECT_NEAR(p.z, c.z, 1e-4f) << c.u;
    }
}

TEST(SplinePathTest, LinearSegmentsAreStraight) {
    SplinePath path;
    path.AddPoint(0, 0);
    path.AddPoint(10, 20);
    path.Build(true);
    EXPECT_FLOAT_EQ(path.PointAt(0.25f).x, 2.5f);
    EXPECT_FLOAT_EQ(path.PointAt(0.25f).z, 5.0f);
}

TEST(SplinePathTest, ShortPathsDoNotReadOutside) {
    SplinePath empty;
    empty.Build(false);
    EXPECT_EQ(empty.PointAt(0.5f), Vec3(0, 0, 0));
    EXPECT_EQ(empty.SegmentCount(), 0);
    SplinePath one;
    one.AddPoint(4, 9);
    one.Build(false);
    EXPECT_EQ(one.PointAt(0), Vec3(4, 0, 9));
    // With a single point there is no segment to evaluate, so the parameter makes no difference.
    EXPECT_EQ(one.PointAt(3), Vec3(4, 0, 9));
    EXPECT_EQ(one.SegmentLength(0), 0.0f);
    EXPECT_EQ(SplinePath::Evaluate(1, {}), 0.0f);
}

// The same conditions solved in double precision as a tridiagonal system on
// the knot slopes: the float solver must agree closely.
std::vector<double> ReferenceSlopes(const std::vector<double>& p) {
    // Slope s_j at knot j, s_0 = s_m = 0, continuity of curvature:
    // s_{j-1} + 4 s_j + s_{j+1} = 3 (p_{j+1} - p_{j-1}).
    const int m = static_cast<int>(p.size()) - 1;
    // The zero fill also sets both end slopes, so a path without inner knots is already solved.
    std::vector<double> s(p.size(), 0.0);
    if (m < 2) return s;
    // The unknowns are the inner knots only. Row i stands for knot i + 1, which explains the
    // shifted indices below.
    const int n = m - 1;
    std::vector<double> diag(n, 4.0), rhs(n);
    for (int i = 0; i < n; ++i) rhs[i] = 3.0 * (p[i + 2] - p[i]);
    // Forward elimination; the off-diagonal entries are 1. The diagonal goes 4, 3.75, 3.733 and
    // stays above 3, so no pivoting is needed.
    for (int i = 1; i < n; ++i) {
        const double w = 1.0 / diag[i - 1];
        diag[i] -= w;
        rhs[i] -= w * rhs[i - 1];
    }
    s[n] = rhs[n - 1] / diag[n - 1];
    for (int i = n - 2; i >= 0; --i) s[i + 1] = (rhs[i] - s[i + 2]) / diag[i];
    return s;
}

TEST(SplinePathTest, RandomPathsAgreeWithADoublePrecisionSolution) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    for (int trial = 0; trial < 20; ++trial) {
        SplinePath path;
        // From 2 to 40 points, so the case without inner knots is included.
        const int n = 2 + trial * 2;
        std::vector<double> xs;
        for (int i = 0; i < n; ++i) {
            // Drawn in its own statement because the reference needs the same value, and because
            // two draws inside one argument list would have no fixed order.
            const float x = coordinate(random);
            path.AddPoint(x, coordinate(random));
            xs.push_back(x);
        }
        path.Build(false);
        const std::vector<double> slopes = ReferenceSlopes(xs);
        const auto& c = path.XCoefficients();
        for (int j = 0; j + 1 < n; ++j) {
            // Hermite form of segment j from its knot values and slopes.
            const double p0 = xs[j], p1 = xs[j + 1], s0 = slopes[j], s1 = slopes[j + 1];
            // Knots 0 and 100 with slopes 0 and 150 give a = -50 and b = 150, the first segment of
            // the three-point test.
            const double a = 2 * p0 - 2 * p1 + s0 + s1;
            const double b = -3 * p0 + 3 * p1 - 2 * s0 - s1;
            const double scale = 1000.0;
            // The slope-dependent coefficients may differ by 1, while d is the knot itself and
            // gets a much tighter bound.
            EXPECT_NEAR(c[j].a, a, 1e-3 * scale) << "n " << n << " segment " << j;
            EXPECT_NEAR(c[j].b, b, 1e-3 * scale);
            EXPECT_NEAR(c[j].c, s0, 1e-3 * scale);
            EXPECT_NEAR(c[j].d, p0, 1e-3);
        }
    }
}

}  // namespace
