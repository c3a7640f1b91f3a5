/*
 * Computes angles, distances and overlap tests without keeping any state beyond the constant pi in
 * gMath. The triangle tests build on each other: TriangleBoxOverlap settles the clear cases by
 * bounds, then tries the six box faces through TriangleCrossesQuad, which splits each face into
 * two triangles for TrianglesCross, which in turn checks edges against planes with
 * SegmentCrossesPlane. Since that last step works with unbounded planes, the bounds checks have to
 * come first.
 */
#include "framework/geometry/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// Constant-initialised, so static initialisers in other files already find pi set.
constinit Math gMath;

float Math::SinDeg(float degrees) const { return std::sin(degrees * pi * kDegreeFactor); }

float Math::CosDeg(float degrees) const { return std::cos(degrees * pi * kDegreeFactor); }

float Math::HeadingDegrees(float x1, float z1, float x2, float z2) const {
    const float dx = x2 - x1;
    const float dz = z2 - z1;
    // Kept apart because the quotient below would divide by zero.
    if (dz == 0.0f) return dx > 0.0f ? 90.0f : 270.0f;
    // r is the angle away from the z axis, 0 to 90, and the signs of dx and dz then pick the
    // quadrant. With r = 45, (1, -1) gives 45, (1, 1) gives 135, (-1, 1) gives 225 and (-1, -1)
    // gives 315. A tiny negative dx with negative dz can round to 360 itself.
    const float r = std::fabs(std::atan(dx / dz)) * 180.0f / pi;
    if (dx >= 0.0f) return dz < 0.0f ? r : 180.0f - r;
    return dz > 0.0f ? 180.0f + r : 360.0f - r;
}

int Math::TurnDirection(int from, int to) const {
    int up = from;
    int down = from;
    // Steps both ways at once, a degree per round: from 350 to 10, up arrives after 20 steps and
    // wins. Up is tested first, so half a turn and equal headings give 1. The wraps match only 360
    // and -1 exactly, so from has to be within 0..359.
    for (int round = 0; round < 360; ++round) {
        if (up == to) return 1;
        if (down == to) return -1;
        up = up + 1;
        if (up == 360) up = 0;
        down = down - 1;
        if (down == -1) down = 359;
    }
    return 0;
}

float Math::Distance(float x1, float y1, float z1, float x2, float y2, float z2) const {
    return std::sqrt(DistanceSquared(x1, y1, z1, x2, y2, z2));
}

float Math::DistanceSquared(float x1, float y1, float z1, float x2, float y2, float z2) const {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float dz = z2 - z1;
    return dx * dx + dy * dy + dz * dz;
}

float Math::Distance2D(float x1, float y1, float x2, float y2) const {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

int Math::FastDistance2D(int x1, int y1, int x2, int y2) const {
    // Widened so that far-apart points cannot overflow; an estimate beyond
    // the int range saturates.
    const long long dx = std::llabs(static_cast<long long>(x2) - x1);
    const long long dy = std::llabs(static_cast<long long>(y2) - y1);
    const long long big = std::max(dx, dy);
    const long long small = std::min(dx, dy);
    // Weights of 246/256 and 102/256 replace the square root: for offsets 300 and 400 this is
    // (98400 + 30600) >> 8 = 503, against a true 500.
    const long long estimate = (big * 246 + small * 102) >> 8;
    return static_cast<int>(std::min<long long>(estimate, std::numeric_limits<int>::max()));
}

Vec3& Math::TransformPoint(const float* m, Vec3& point) const {
    // The copy is needed because point is overwritten while its old components are still in use.
    const Vec3 p = point;
    point.x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    point.y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
    point.z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
    return point;
}

Vec3& Math::RotateVector(const float* m, Vec3& vector) const {
    const Vec3 v = vector;
    vector.x = v.x * m[0] + v.y * m[4] + v.z * m[8];
    vector.y = v.x * m[1] + v.y * m[5] + v.z * m[9];
    vector.z = v.x * m[2] + v.y * m[6] + v.z * m[10];
    return vector;
}

Vec3& Math::ClosestPointOnLine(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& p) const {
    Vec3 u = b - a;
    u.SetLength(1.0f);
    // With u of unit length, the dot product is the distance along the line from a.
    const float t = (p - a).Dot(u);
    out = a + u * t;
    return out;
}

bool Math::PointInTriangle2D(float x, float y, const Vec3& t0, const Vec3& t1,
                             const Vec3& t2) const {
    // Twice the signed area of a, b and the point; the sign tells which side of the edge the point
    // is on.
    const auto edge = [x, y](const Vec3& a, const Vec3& b) {
        return (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
    };
    const float e12 = edge(t1, t2);
    // Comparing signs by product makes the winding irrelevant. For (0, 0), (4, 0), (0, 4) and the
    // point (1, 1) the edges give 8, 4 and 4, so it is inside; a zero on any edge fails.
    return e12 * edge(t0, t1) > 0.0f && e12 * edge(t2, t0) > 0.0f;
}

bool Math::SegmentCrossesPlane(const Vec3& a, const Vec3& b, const Plane& plane) const {
    Vec3 hit;
    if (!plane.IntersectLine(a, b, hit)) return false;
    // Where a and b share a coordinate the range has no width, so the hit must match that
    // coordinate exactly.
    const auto within = [](float v, float e0, float e1) {
        return v >= std::min(e0, e1) && v <= std::max(e0, e1);
    };
    return within(hit.x, a.x, b.x) && within(hit.y, a.y, b.y) && within(hit.z, a.z, b.z);
}

bool Math::TrianglesCross(const Vec3& t0, const Vec3& t1, const Vec3& t2, const Vec3& f0,
                          const Vec3& f1, const Vec3& f2) const {
    const Plane tPlane = Plane::FromPoints(t0, t1, t2);
    const Plane fPlane = Plane::FromPoints(f0, f1, f2);
    return SegmentCrossesPlane(t0, t1, fPlane) || SegmentCrossesPlane(t1, t2, fPlane) ||
           SegmentCrossesPlane(t2, t0, fPlane) || SegmentCrossesPlane(f0, f1, tPlane) ||
           SegmentCrossesPlane(f1, f2, tPlane) || SegmentCrossesPlane(f2, f0, tPlane);
}

bool Math::TriangleCrossesQuad(const Vec3& t0, const Vec3& t1, const Vec3& t2, const Vec3& q0,
                               const Vec3& q1, const Vec3& q2, const Vec3& q3) const {
    // Split along the diagonal from q0 to q2, so the corners must be given in order around the
    // outline.
    return TrianglesCross(t0, t1, t2, q0, q1, q2) || TrianglesCross(t0, t1, t2, q0, q2, q3);
}

bool TriangleBoxOverlap(const Vec3& t0, const Vec3& t1, const Vec3& t2, const BoundingBox& box) {
    // The one-unit margin keeps triangles that only graze a box in it.
    const Vec3 lo = box.mMin - Vec3(1.0f, 1.0f, 1.0f);
    const Vec3 hi = box.mMax + Vec3(1.0f, 1.0f, 1.0f);
    BoundingBox tri;
    tri.Extend(t0);
    tri.Extend(t1);
    tri.Extend(t2);
    const Vec3& tmin = tri.mMin;
    const Vec3& tmax = tri.mMax;
    if (lo.x <= tmin.x && lo.y <= tmin.y && lo.z <= tmin.z && tmax.x <= hi.x &&
        tmax.y <= hi.y && tmax.z <= hi.z) {
        return true;
    }
    // Has to precede the face tests: a distant triangle whose plane happens to cut the box would
    // pass them.
    if (tmin.x > hi.x || tmin.y > hi.y || tmin.z > hi.z || tmax.x < lo.x || tmax.y < lo.y ||
        tmax.z < lo.z) {
        return false;
    }
    const auto zFace = [&](float z) {
        return gMath.TriangleCrossesQuad(t0, t1, t2, Vec3(lo.x, lo.y, z), Vec3(hi.x, lo.y, z),
                                         Vec3(hi.x, hi.y, z), Vec3(lo.x, hi.y, z));
    };
    const auto xFace = [&](float x) {
        return gMath.TriangleCrossesQuad(t0, t1, t2, Vec3(x, lo.y, hi.z), Vec3(x, hi.y, hi.z),
                                         Vec3(x, hi.y, lo.z), Vec3(x, lo.y, lo.z));
    };
    const auto yFace = [&](float y) {
        return gMath.TriangleCrossesQuad(t0, t1, t2, Vec3(lo.x, y, lo.z), Vec3(hi.x, y, lo.z),
                                         Vec3(hi.x, y, hi.z), Vec3(lo.x, y, hi.z));
    };
    return zFace(lo.z) || zFace(hi.z) || xFace(lo.x) || xFace(hi.x) || yFace(hi.y) ||
           yFace(lo.y);
}
