#pragma once
// The small sweep tests of the colliders, on plain vectors. They work in the
// mover's ellipsoid space, where the moving body is a unit sphere.

#include "framework/geometry/Vec3.h"

// The box a sphere of radii R sweeps moving from p by v, widened by 0.01.
void SweptSphereBox(const Vec3& p, const Vec3& v, const Vec3& radii, Vec3& outMin, Vec3& outMax);

// Where a ray from o along the unit direction d first meets the unit sphere
// around c (t may be negative when o lies inside). False when it misses.
bool RayUnitSphere(const Vec3& o, const Vec3& d, const Vec3& c, float& t);

// The point of the infinite line through a and b nearest p (a when a = b).
void LineClosestPoint(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& p);

// As LineClosestPoint, clamped to the segment from a to b.
void SegmentClosestPoint(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& p);

// Where the ray from o along d meets the plane through q with normal n, as a
// multiple of d. False when the ray runs parallel to the plane.
bool RayPlane(const Vec3& o, const Vec3& d, const Vec3& q, const Vec3& n, float& t);

// n . p - n . q: positive on the side the normal points to.
float PlaneSignedDistance(const Vec3& p, const Vec3& q, const Vec3& n);
float PlaneDistance(const Vec3& p, const Vec3& q, const Vec3& n);

// 2 (n . v) n - v.
void ReflectVector(Vec3& out, const Vec3& v, const Vec3& n);

// p moved along n onto the plane through q.
void ProjectOntoPlane(Vec3& out, const Vec3& p, const Vec3& q, const Vec3& n);

// True when p lies in the triangle's prism, no more than 1e-6 outside any
// edge. A triangle of zero area accepts every point, so callers skip those.
bool PointInTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);
