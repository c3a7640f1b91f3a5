/*
 * Small geometric queries for sweeping a sphere against points, edges, planes and triangles. They
 * keep no state and hand results back through reference arguments, which stay untouched when a
 * test returns false. Directions and normals are expected at unit length unless the function
 * scales them itself.
 */
#include "framework/geometry/GeometryTests.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBoxMargin = 0.01f;
constexpr float kEdgeTolerance = 1e-6f;

}  // namespace

// Covers the body at both ends of the step: x 0, velocity 5 and radius 1 give -1.01 to 6.01.
void SweptSphereBox(const Vec3& p, const Vec3& v, const Vec3& radii, Vec3& outMin, Vec3& outMax) {
    const Vec3 end = p + v;
    outMin = Vec3(std::min(p.x - radii.x, end.x - radii.x) - kBoxMargin,
                  std::min(p.y - radii.y, end.y - radii.y) - kBoxMargin,
                  std::min(p.z - radii.z, end.z - radii.z) - kBoxMargin);
    outMax = Vec3(std::max(p.x + radii.x, end.x + radii.x) + kBoxMargin,
                  std::max(p.y + radii.y, end.y + radii.y) + kBoxMargin,
                  std::max(p.z + radii.z, end.z + radii.z) + kBoxMargin);
}

// b is the distance along d to the closest approach. A centre 5 ahead gives b 5, disc 1 and t 4,
// the near side. t is negative when the origin is inside or past the sphere.
bool RayUnitSphere(const Vec3& o, const Vec3& d, const Vec3& c, float& t) {
    const Vec3 q = c - o;
    const float b = q.Dot(d);
    const float disc = 1.0f - (q.Dot(q) - b * b);
    if (disc < 0.0f) return false;
    t = b - std::sqrt(disc);
    return true;
}

void LineClosestPoint(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 u = b - a;
    u.SetLength(1.0f);
    out = a + u * (p - a).Dot(u);
}

void SegmentClosestPoint(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 u = b - a;
    const float length = u.Length();
    u.SetLength(1.0f);
    const float t = (p - a).Dot(u);
    if (t <= 0.0f) {
        out = a;
    } else if (t >= length) {
        out = b;
    } else {
        out = a + u * t;
    }
}

// t counts in lengths of d and is negative for a plane behind the origin.
bool RayPlane(const Vec3& o, const Vec3& d, const Vec3& q, const Vec3& n, float& t) {
    const float along = n.Dot(d);
    if (along == 0.0f) return false;
    t = (n.Dot(q) - n.Dot(o)) / along;
    return true;
}

float PlaneSignedDistance(const Vec3& p, const Vec3& q, const Vec3& n) {
    return n.Dot(p) - n.Dot(q);
}

float PlaneDistance(const Vec3& p, const Vec3& q, const Vec3& n) {
    return std::fabs(PlaneSignedDistance(p, q, n));
}

// Mirrors v about the normal, so (1, 1, 0) with normal (0, 1, 0) becomes (-1, 1, 0); the part
// along the normal keeps its sign.
void ReflectVector(Vec3& out, const Vec3& v, const Vec3& n) { out = n * (2.0f * n.Dot(v)) - v; }

void ProjectOntoPlane(Vec3& out, const Vec3& p, const Vec3& q, const Vec3& n) {
    out = p - n * (n.Dot(p) - n.Dot(q));
}

bool PointInTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 m = (b - a).Cross(c - a);
    const Vec3* starts[3] = {&a, &b, &c};
    const Vec3* ends[3] = {&b, &c, &a};
    for (int i = 0; i < 3; ++i) {
        const Vec3 edge = *ends[i] - *starts[i];
        // m cross edge points into the triangle whichever way it winds, since m comes from the
        // same corners. Height above the plane has no effect.
        if (m.Cross(edge).Dot(p - *starts[i]) < -kEdgeTolerance) return false;
    }
    return true;
}
