#pragma once
// An axis-aligned box: six floats, min x, y, z then max x, y, z. The empty box
// has its minimum above its maximum, so the first Extend sets both.

#include "framework/geometry/Vec3.h"

class BoundingBox {
public:
    static constexpr float kEmptyExtent = 9999999.0f;

    Vec3 mMin{kEmptyExtent, kEmptyExtent, kEmptyExtent};
    Vec3 mMax{-kEmptyExtent, -kEmptyExtent, -kEmptyExtent};

    constexpr BoundingBox() = default;
    constexpr BoundingBox(const Vec3& min, const Vec3& max) : mMin(min), mMax(max) {}
    constexpr BoundingBox(const BoundingBox&) = default;
    BoundingBox& operator=(const BoundingBox&) = default;

    void Reset() { *this = BoundingBox(); }

    void Extend(float x, float y, float z) {
        if (x < mMin.x) mMin.x = x;
        if (y < mMin.y) mMin.y = y;
        if (z < mMin.z) mMin.z = z;
        if (x > mMax.x) mMax.x = x;
        if (y > mMax.y) mMax.y = y;
        if (z > mMax.z) mMax.z = z;
    }
    void Extend(const Vec3& p) { Extend(p.x, p.y, p.z); }
    void Extend(const BoundingBox& other) {
        if (other.IsEmpty()) return;
        Extend(other.mMin);
        Extend(other.mMax);
    }

    // Bounds inclusive: a point on a face is inside.
    bool Contains(float x, float y, float z) const {
        return x >= mMin.x && x <= mMax.x && y >= mMin.y && y <= mMax.y && z >= mMin.z &&
               z <= mMax.z;
    }
    bool Contains(const Vec3& p) const { return Contains(p.x, p.y, p.z); }

    // True when the boxes share at least a point (touching faces overlap).
    bool Overlaps(const BoundingBox& o) const {
        return mMin.x <= o.mMax.x && mMax.x >= o.mMin.x && mMin.y <= o.mMax.y &&
               mMax.y >= o.mMin.y && mMin.z <= o.mMax.z && mMax.z >= o.mMin.z;
    }

    bool IsEmpty() const { return mMin.x > mMax.x || mMin.y > mMax.y || mMin.z > mMax.z; }
    Vec3 Center() const { return (mMin + mMax) * 0.5f; }
    Vec3 Size() const { return mMax - mMin; }
};
