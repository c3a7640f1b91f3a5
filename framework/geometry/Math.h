#pragma once
// Degree trigonometry, headings, distances and the point and triangle tests
// the game speaks in, on the one global object gMath. Headings run 0..360:
// 0 points along -z, 90 along +x, 180 along +z, 270 along -x.

#include <bit>
#include <concepts>
#include <cstdint>

#include "framework/geometry/BoundingBox.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Plane.h"
#include "framework/geometry/Vec3.h"

// Anything whose first three floats are a position x, y, z (the mesh vertex).
template <class V>
concept HasPosition = requires(const V& v) {
    { v.x } -> std::convertible_to<float>;
    { v.y } -> std::convertible_to<float>;
    { v.z } -> std::convertible_to<float>;
};

template <HasPosition V>
constexpr Vec3 PositionOf(const V& v) {
    return Vec3(v.x, v.y, v.z);
}

class Math {
public:
    // One float step below the float nearest to pi; headings and degree
    // trigonometry have always rounded with it.
    static constexpr std::uint32_t kPiBits = 0x40490FDAu;
    static constexpr float kDegreeFactor = 0.0055555557f;  // 1 / 180

    float pi = std::bit_cast<float>(kPiBits);

    constexpr Math() = default;
    virtual ~Math() = default;

    float SinDeg(float degrees) const;
    float CosDeg(float degrees) const;

    // Heading 0..360 from (x1, z1) to (x2, z2). Equal points give 270.
    float HeadingDegrees(float x1, float z1, float x2, float z2) const;
    // +1 when turning up (clockwise on the heading scale) reaches `to` first
    // or as soon as turning down does, -1 when only turning down is quicker,
    // 0 when `to` is no whole heading 0..359.
    int TurnDirection(int from, int to) const;

    float Distance(float x1, float y1, float z1, float x2, float y2, float z2) const;
    float DistanceSquared(float x1, float y1, float z1, float x2, float y2, float z2) const;
    float Distance2D(float x1, float y1, float x2, float y2) const;
    // Integer estimate of the planar distance, within a few percent.
    int FastDistance2D(int x1, int y1, int x2, int y2) const;

    // point = point x M (with the translation row); returns the point.
    Vec3& TransformPoint(const float* m, Vec3& point) const;
    Vec3& TransformPoint(const Matrix& m, Vec3& point) const { return TransformPoint(m.m, point); }
    // vector = vector x the upper-left 3x3 of M; returns the vector.
    Vec3& RotateVector(const float* m, Vec3& vector) const;
    Vec3& RotateVector(const Matrix& m, Vec3& vector) const { return RotateVector(m.m, vector); }

    // The point nearest P on the infinite line through A and B (A itself when
    // A equals B).
    Vec3& ClosestPointOnLine(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& p) const;

    // True when (x, y) lies strictly inside the triangle of the vertices' x
    // and y, in either winding; edges and corners are outside.
    bool PointInTriangle2D(float x, float y, const Vec3& t0, const Vec3& t1, const Vec3& t2) const;
    template <HasPosition V>
    bool PointInTriangle2D(float x, float y, const V& t0, const V& t1, const V& t2) const {
        return PointInTriangle2D(x, y, PositionOf(t0), PositionOf(t1), PositionOf(t2));
    }

    // True when the line through A and B meets the plane inside the box
    // spanned by A and B (bounds inclusive). A line parallel to the plane, or
    // a plane of zero normal, never crosses.
    bool SegmentCrossesPlane(const Vec3& a, const Vec3& b, const Plane& plane) const;
    // True when an edge of either triangle crosses the other's plane. Where
    // on the plane is not checked, so this errs towards true.
    bool TrianglesCross(const Vec3& t0, const Vec3& t1, const Vec3& t2, const Vec3& f0,
                        const Vec3& f1, const Vec3& f2) const;
    bool TriangleCrossesQuad(const Vec3& t0, const Vec3& t1, const Vec3& t2, const Vec3& q0,
                             const Vec3& q1, const Vec3& q2, const Vec3& q3) const;
};

extern Math gMath;

// True when the triangle touches the box grown by 1 unit on every side. Errs
// towards true: a triangle near a corner may be counted in.
bool TriangleBoxOverlap(const Vec3& t0, const Vec3& t1, const Vec3& t2, const BoundingBox& box);
template <HasPosition V>
bool TriangleBoxOverlap(const V& t0, const V& t1, const V& t2, const BoundingBox& box) {
    return TriangleBoxOverlap(PositionOf(t0), PositionOf(t1), PositionOf(t2), box);
}
