#pragma once
// A point or direction in the left-handed, y-up world. Plain value: no
// virtual operations, passed by value or by reference everywhere.

#include <cmath>

class Vec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    constexpr Vec3(const Vec3&) = default;

    Vec3& operator=(const Vec3& other) {
        if (this != &other) {
            x = other.x;
            y = other.y;
            z = other.z;
        }
        return *this;
    }

    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Divides through the reciprocal, so a division by zero gives infinities
    // rather than a trap.
    Vec3& operator/=(float s) {
        const float inv = 1.0f / s;
        x *= inv;
        y *= inv;
        z *= inv;
        return *this;
    }

    Vec3 Sum(const Vec3& o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
    Vec3 Scaled(float s) const { return Vec3(x * s, y * s, z * s); }

    float LengthSquared() const { return x * x + y * y + z * z; }
    // 0 when the squared length is not positive (also for a NaN vector).
    float Length() const {
        const float sq = LengthSquared();
        return sq > 0.0f ? std::sqrt(sq) : 0.0f;
    }
    // Rescales in place; a zero vector stays zero. SetLength(1) normalises.
    void SetLength(float length) {
        const float current = Length();
        const float factor = current > 0.0f ? length / current : 0.0f;
        x *= factor;
        y *= factor;
        z *= factor;
    }
    // A unit copy; the zero vector stays zero.
    Vec3 Normalized() const {
        Vec3 v = *this;
        v.SetLength(1.0f);
        return v;
    }

    float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(const Vec3& o) const {
        return Vec3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    // Component-wise absolute value.
    Vec3 Abs() const { return Vec3(std::fabs(x), std::fabs(y), std::fabs(z)); }
    // Component-wise product.
    Vec3 Times(const Vec3& o) const { return Vec3(x * o.x, y * o.y, z * o.z); }
    // Component-wise quotient (into the space where a body's radii are 1).
    Vec3 DividedBy(const Vec3& o) const { return Vec3(x / o.x, y / o.y, z / o.z); }

    bool IsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vec3 operator-(const Vec3& a) { return Vec3(-a.x, -a.y, -a.z); }
inline Vec3 operator*(const Vec3& a, float s) { return Vec3(a.x * s, a.y * s, a.z * s); }
inline Vec3 operator*(float s, const Vec3& a) { return Vec3(a.x * s, a.y * s, a.z * s); }
inline bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const Vec3& a, const Vec3& b) { return !(a == b); }

inline float Dot(const Vec3& a, const Vec3& b) { return a.Dot(b); }
inline Vec3 Cross(const Vec3& a, const Vec3& b) { return a.Cross(b); }
