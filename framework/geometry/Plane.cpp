/*
 * Builds planes, scales their normals to length 1 and crosses them with lines.
 */
#include "framework/geometry/Plane.h"

Plane Plane::FromPoints(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    const Vec3 normal = (p1 - p0).Cross(p2 - p0).Normalized();
    return FromPointNormal(p0, normal);
}

Plane Plane::FromPointNormal(const Vec3& point, const Vec3& normal) {
    return Plane(normal.x, normal.y, normal.z, -normal.Dot(point));
}

Plane Plane::Normalized() const {
    const float length = Normal().Length();
    if (length <= 0.0f) return *this;
    const float inv = 1.0f / length;
    return Plane(a * inv, b * inv, c * inv, d * inv);
}

bool Plane::IntersectLine(const Vec3& p0, const Vec3& p1, Vec3& out) const {
    const Vec3 direction = p1 - p0;
    const float along = DotNormal(direction);
    if (along == 0.0f) return false;
    // For the plane y = 5, a line from y = 10 to y = 0 gives t = -5 / -10 = 0.5. A t outside 0..1
    // lies beyond the two points and is accepted too.
    const float t = -DotCoord(p0) / along;
    out = p0 + direction * t;
    return true;
}
