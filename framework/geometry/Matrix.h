#pragma once
// A 4x4 transform in the device's convention: points are row vectors (p x M),
// the sixteen floats are stored row by row and row 4 holds the translation.
// In a product A x B the transform A is applied first.
//
// The building operations (Translate, Scale, Rotate*, Face, ProjectShadow)
// multiply onto the right: the new step happens after what the matrix already
// does. Multiply multiplies onto the left: the other matrix happens first.
// Rotation angles are in degrees.

#include "framework/geometry/Plane.h"
#include "framework/geometry/Vec3.h"

// A homogeneous point or a light (x, y, z, w).
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

class Matrix {
public:
    // Degrees to radians for the rotations; deliberately not derived from the
    // pi of gMath, so rotations and headings round apart as they always have.
    static constexpr float kDegreesToRadians = 0.017453292f;

    // Row by row: m[0..3] is row 1, m[12..15] (elements 41..44) the translation.
    float m[16];

    Matrix() { SetIdentity(); }
    Matrix(const Matrix& other) = default;
    Matrix& operator=(const Matrix& other) = default;
    explicit Matrix(const float elements[16]) { Set(elements); }
    virtual ~Matrix() = default;

    virtual void Identity();
    virtual void Translate(float x, float y, float z);
    // this = other x this. Safe when other is this matrix itself.
    virtual void Multiply(const Matrix& other);
    // this = raw x this, raw sixteen floats row by row.
    virtual void Multiply(const float* raw);
    virtual void Scale(float s);
    virtual void Scale(float x, float y, float z);
    // Turns the local +Z axis to point opposite to (dx, dy, dz). A direction
    // along the up axis uses (1, 0, 0) as the side axis; a zero direction
    // leaves the matrix unchanged.
    virtual void Face(float dx, float dy, float dz);
    virtual void RotateY(float degrees);
    virtual void RotateX(float degrees);
    virtual void RotateZ(float degrees);
    // Flattens onto the plane y = 0 for the light (0, -1, 0, 1): (x, y, z)
    // becomes (x / (y + 1), 0, z / (y + 1)) after the homogeneous divide.
    virtual void ProjectShadow();

    // All sixteen elements, row by row.
    void Set(const float elements[16]);
    void Set(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
             float m24, float m31, float m32, float m33, float m34, float m41, float m42,
             float m43, float m44);

    // Element (row, column), both counted from 1 as in "element 43".
    float& Element(int row, int column) { return m[(row - 1) * 4 + (column - 1)]; }
    float Element(int row, int column) const { return m[(row - 1) * 4 + (column - 1)]; }
    const float* Data() const { return m; }
    float* Data() { return m; }

    // --- Transforming points -------------------------------------------------
    // p x M with the translation row and no homogeneous divide.
    Vec3 TransformPoint(const Vec3& p) const;
    // p x M followed by the divide by w (w = 0 gives infinities, not a trap).
    Vec3 TransformCoord(const Vec3& p) const;
    // v x the upper-left 3x3: directions and normals, no translation.
    Vec3 TransformNormal(const Vec3& v) const;
    Vec4 Transform(const Vec4& v) const;

    // --- Builders: whole matrices ---------------------------------------------
    // a x b (a applied first).
    static Matrix Product(const Matrix& a, const Matrix& b);
    static Matrix Translation(float x, float y, float z);
    static Matrix Scaling(float x, float y, float z);
    // Rotations about one axis; these take radians.
    static Matrix RotationX(float radians);
    static Matrix RotationY(float radians);
    static Matrix RotationZ(float radians);
    // Rotation about an arbitrary axis through the origin, in the sense of
    // RotationX for the axis (1, 0, 0). The axis is normalised first; a zero
    // axis gives the identity.
    static Matrix RotationAxis(const Vec3& axis, float radians);
    // The left-handed view matrix looking from eye to target. A view along
    // the up vector degenerates to a finite (singular) matrix.
    static Matrix LookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up);
    // Left-handed perspective: vertical field of view in radians, aspect =
    // width / height, depth 0 at the near plane and 1 at the far plane.
    static Matrix PerspectiveFovLH(float fovY, float aspect, float nearZ, float farZ);
    // Flattens geometry onto a plane away from a light (w = 0: a directional
    // light shining along -(x, y, z); w = 1: a point light at (x, y, z)).
    static Matrix Shadow(const Vec4& light, const Plane& plane);

    // The inverse; false (out untouched) when the matrix is singular.
    bool Inverse(Matrix& out) const;
    float Determinant() const;
    Matrix Transposed() const;

    bool operator==(const Matrix& o) const;
    bool operator!=(const Matrix& o) const { return !(*this == o); }

protected:
    // this = this x right: what the building operations do.
    void MultiplyRight(const Matrix& right);

private:
    void SetIdentity();
};
