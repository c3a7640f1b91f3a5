#pragma once
// A plane a x + b y + c z + d = 0. Points with a positive DotCoord lie on the
// side the normal (a, b, c) points to.

#include "framework/geometry/Vec3.h"

class Plane {
public:
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(float pa, float pb, float pc, float pd) : a(pa), b(pb), c(pc), d(pd) {}

    // The plane through three points: normal (p1 - p0) x (p2 - p0) set to
    // length 1, d = -normal . p0. Three points on one line give the plane
    // (0, 0, 0, 0), which no line crosses.
    static Plane FromPoints(const Vec3& p0, const Vec3& p1, const Vec3& p2);
    // The plane through a point with the given normal (used as given).
    static Plane FromPointNormal(const Vec3& point, const Vec3& normal);

    Vec3 Normal() const { return Vec3(a, b, c); }
    // a x + b y + c z + d: the signed distance when the normal has length 1.
    float DotCoord(const Vec3& p) const { return a * p.x + b * p.y + c * p.z + d; }
    // a x + b y + c z: the plane's normal against a direction.
    float DotNormal(const Vec3& v) const { return a * v.x + b * v.y + c * v.z; }
    // The plane scaled so that its normal has length 1 (a zero normal stays).
    Plane Normalized() const;

    // Where the infinite line through p0 and p1 meets the plane. False, with
    // out untouched, when the line is parallel to it (or p0 equals p1).
    bool IntersectLine(const Vec3& p0, const Vec3& p1, Vec3& out) const;
};
