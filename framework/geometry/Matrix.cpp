/*
 * Builds, combines, applies and inverts row-vector 4x4 transforms. The static builders each return
 * a whole matrix, and the member operations multiply such a matrix onto the current one through
 * Product, on the right for building steps and on the left for Multiply. Product fills a fresh
 * result that is copied back afterwards, so an operand may be the matrix being changed.
 * Determinant and Inverse share the cofactor helpers and work in double until the final
 * conversion.
 */
#include "framework/geometry/Matrix.h"

#include <cmath>

namespace {

// Below this the side axis of Face is taken as undefined (a direction along
// the up axis).
constexpr float kFaceDegenerate = 1e-6f;

}  // namespace

void Matrix::SetIdentity() {
    // Indices 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Matrix::Identity() { SetIdentity(); }

void Matrix::Set(const float elements[16]) {
    for (int i = 0; i < 16; ++i) m[i] = elements[i];
}

void Matrix::Set(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                 float m24, float m31, float m32, float m33, float m34, float m41, float m42,
                 float m43, float m44) {
    const float e[16] = {m11, m12, m13, m14, m21, m22, m23, m24,
                         m31, m32, m33, m34, m41, m42, m43, m44};
    Set(e);
}

Matrix Matrix::Product(const Matrix& a, const Matrix& b) {
    Matrix out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Each element is a row of a times a column of b. For row 3 this sends a's translation
            // through b and adds b's own.
            const float* ar = &a.m[row * 4];
            out.m[row * 4 + col] = ar[0] * b.m[col] + ar[1] * b.m[4 + col] +
                                   ar[2] * b.m[8 + col] + ar[3] * b.m[12 + col];
        }
    }
    return out;
}

void Matrix::MultiplyRight(const Matrix& right) {
    const Matrix result = Product(*this, right);
    Set(result.m);
}

void Matrix::Multiply(const Matrix& other) {
    // The order matters: after Scale(2), Translate(5, 0, 0) sends the origin to 5, while Multiply
    // with that same translation sends it to 10, since the move then happens before the scaling.
    const Matrix result = Product(other, *this);
    Set(result.m);
}

void Matrix::Multiply(const float* raw) {
    // The temporary copies the sixteen floats first, so raw may point into this matrix.
    const Matrix result = Product(Matrix(raw), *this);
    Set(result.m);
}

void Matrix::Translate(float x, float y, float z) { MultiplyRight(Translation(x, y, z)); }

void Matrix::Scale(float s) { Scale(s, s, s); }

void Matrix::Scale(float x, float y, float z) { MultiplyRight(Scaling(x, y, z)); }

void Matrix::RotateX(float degrees) { MultiplyRight(RotationX(degrees * kDegreesToRadians)); }

void Matrix::RotateY(float degrees) { MultiplyRight(RotationY(degrees * kDegreesToRadians)); }

void Matrix::RotateZ(float degrees) { MultiplyRight(RotationZ(degrees * kDegreesToRadians)); }

void Matrix::Face(float dx, float dy, float dz) {
    const Vec3 forward = Vec3(-dx, -dy, -dz).Normalized();
    if (forward.IsZero()) return;
    const Vec3 up(0.0f, 1.0f, 0.0f);
    Vec3 side = up.Cross(forward);
    // The length of side is the sine of the angle between the direction and the up axis, so near
    // zero it cannot be normalised reliably.
    if (side.Length() < kFaceDegenerate) {
        side = Vec3(1.0f, 0.0f, 0.0f);
    } else {
        side.SetLength(1.0f);
    }
    const Vec3 upward = forward.Cross(side);
    Matrix face;
    // The rows are where local X, Y and Z end up. Face(0, 0, -1) gives forward (0, 0, 1), side (1,
    // 0, 0) and upward (0, 1, 0), which is the identity.
    face.Set(side.x, side.y, side.z, 0.0f, upward.x, upward.y, upward.z, 0.0f, forward.x,
             forward.y, forward.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    MultiplyRight(face);
}

void Matrix::ProjectShadow() {
    const Vec4 light{0.0f, -1.0f, 0.0f, 1.0f};
    const Plane ground =
        Plane::FromPoints(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f, 0.0f, 0.0f));
    // The result depends on the divide by w, so points need TransformCoord, or Transform and a
    // divide, rather than TransformPoint. For example (2, 1, 4) has a w of magnitude 2 and lands
    // on (1, 0, 2).
    MultiplyRight(Shadow(light, ground));
}

Vec3 Matrix::TransformPoint(const Vec3& p) const {
    // The fourth column is ignored, so this agrees with TransformCoord only while that column is
    // 0, 0, 0, 1.
    return Vec3(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
                p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]);
}

Vec3 Matrix::TransformCoord(const Vec3& p) const {
    const Vec4 h = Transform(Vec4{p.x, p.y, p.z, 1.0f});
    const float inv = 1.0f / h.w;
    return Vec3(h.x * inv, h.y * inv, h.z * inv);
}

Vec3 Matrix::TransformNormal(const Vec3& v) const {
    // The result is not renormalised: any scale in the matrix shows up in its length.
    return Vec3(v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
                v.x * m[2] + v.y * m[6] + v.z * m[10]);
}

Vec4 Matrix::Transform(const Vec4& v) const {
    return Vec4{v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
                v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
                v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
                v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]};
}

Matrix Matrix::Translation(float x, float y, float z) {
    Matrix t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

Matrix Matrix::Scaling(float x, float y, float z) {
    Matrix s;
    s.m[0] = x;
    s.m[5] = y;
    s.m[10] = z;
    return s;
}

Matrix Matrix::RotationX(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix r;
    // A quarter turn takes +Y to +Z here, +Z to +X in RotationY and +X to +Y in RotationZ.
    r.Set(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return r;
}

Matrix Matrix::RotationY(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix r;
    r.Set(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return r;
}

Matrix Matrix::RotationZ(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix r;
    r.Set(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return r;
}

Matrix Matrix::RotationAxis(const Vec3& axis, float radians) {
    const Vec3 v = axis.Normalized();
    Matrix r;
    if (v.IsZero()) return r;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float k = 1.0f - c;
    // The diagonal terms hold only for a unit axis, hence the normalising above. For (1, 0, 0) the
    // terms reduce to those of RotationX.
    r.Set(k * v.x * v.x + c, k * v.x * v.y + s * v.z, k * v.x * v.z - s * v.y, 0.0f,
          k * v.x * v.y - s * v.z, k * v.y * v.y + c, k * v.y * v.z + s * v.x, 0.0f,
          k * v.x * v.z + s * v.y, k * v.y * v.z - s * v.x, k * v.z * v.z + c, 0.0f, 0.0f, 0.0f,
          0.0f, 1.0f);
    return r;
}

Matrix Matrix::LookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 zAxis = (target - eye).Normalized();
    const Vec3 xAxis = up.Cross(zAxis).Normalized();
    // Needs no normalising, because zAxis and xAxis are already perpendicular unit vectors unless
    // the view is degenerate.
    const Vec3 yAxis = zAxis.Cross(xAxis);
    Matrix v;
    // The axes stand in the columns, so multiplying a point takes its dot product with each one.
    // The last row subtracts the eye's own share, which puts the eye at the origin.
    v.Set(xAxis.x, yAxis.x, zAxis.x, 0.0f, xAxis.y, yAxis.y, zAxis.y, 0.0f, xAxis.z, yAxis.z,
          zAxis.z, 0.0f, -xAxis.Dot(eye), -yAxis.Dot(eye), -zAxis.Dot(eye), 1.0f);
    return v;
}

Matrix Matrix::PerspectiveFovLH(float fovY, float aspect, float nearZ, float farZ) {
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    const float xScale = yScale / aspect;
    const float depth = farZ / (farZ - nearZ);
    Matrix p;
    // The 1 in row 3 copies view z into w. With near 1 and far 101, depth is 1.01: z = 1 gives
    // 1.01 - 1.01 = 0, and z = 101 gives (102.01 - 1.01) / 101 = 1. Equal near and far distances
    // would divide by zero.
    p.Set(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -nearZ * depth, 0);
    return p;
}

Matrix Matrix::Shadow(const Vec4& light, const Plane& plane) {
    const Plane n = plane.Normalized();
    const float dot = n.a * light.x + n.b * light.y + n.c * light.z + n.d * light.w;
    const float p[4] = {n.a, n.b, n.c, n.d};
    const float l[4] = {light.x, light.y, light.z, light.w};
    Matrix s;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // A point on the plane has a zero product with p, so it is only scaled by dot and the
            // divide by w restores it. Other points are shifted along the line to the light until
            // they meet the plane. Flipping the plane's normal negates every element, which the
            // divide cancels.
            s.m[row * 4 + col] = (row == col ? dot : 0.0f) - p[row] * l[col];
        }
    }
    return s;
}

namespace {

// The cofactor expansion in double keeps near-singular transforms usable.
double Minor3(const double a[16], int r0, int r1, int r2, int c0, int c1, int c2) {
    return a[r0 * 4 + c0] * (a[r1 * 4 + c1] * a[r2 * 4 + c2] - a[r1 * 4 + c2] * a[r2 * 4 + c1]) -
           a[r0 * 4 + c1] * (a[r1 * 4 + c0] * a[r2 * 4 + c2] - a[r1 * 4 + c2] * a[r2 * 4 + c0]) +
           a[r0 * 4 + c2] * (a[r1 * 4 + c0] * a[r2 * 4 + c1] - a[r1 * 4 + c1] * a[r2 * 4 + c0]);
}

// The cofactor of element (row, col).
double Cofactor(const double a[16], int row, int col) {
    int rows[3];
    int cols[3];
    // Gathers the three remaining rows and columns in ascending order: element (1, 2) leaves rows
    // 0, 2, 3 and columns 0, 1, 3, and its odd index sum makes the sign negative.
    for (int i = 0, r = 0, c = 0; i < 4; ++i) {
        if (i != row) rows[r++] = i;
        if (i != col) cols[c++] = i;
    }
    const double minor = Minor3(a, rows[0], rows[1], rows[2], cols[0], cols[1], cols[2]);
    return ((row + col) % 2 == 0) ? minor : -minor;
}

}  // namespace

float Matrix::Determinant() const {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    double det = 0.0;
    // Expanding along row 0 alone is enough, as any row gives the same determinant.
    for (int col = 0; col < 4; ++col) det += a[col] * Cofactor(a, 0, col);
    return static_cast<float>(det);
}

bool Matrix::Inverse(Matrix& out) const {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    double cof[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) cof[row * 4 + col] = Cofactor(a, row, col);
    }
    double det = 0.0;
    for (int col = 0; col < 4; ++col) det += a[col] * cof[col];
    // Only an exact zero counts as singular, so small scales still invert: a uniform 0.00001 has a
    // determinant of about 1e-15. The finite check catches infinite or NaN elements before out is
    // written.
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double inv = 1.0 / det;
    // The inverse is the transposed cofactor matrix over the determinant.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The swapped indices do the transposing. All input was copied to a and cof
            // beforehand, so out may be this same matrix.
            out.m[row * 4 + col] = static_cast<float>(cof[col * 4 + row] * inv);
        }
    }
    return true;
}

Matrix Matrix::Transposed() const {
    Matrix t;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) t.m[row * 4 + col] = m[col * 4 + row];
    }
    return t;
}

bool Matrix::operator==(const Matrix& o) const {
    for (int i = 0; i < 16; ++i) {
        // Exact comparison without tolerance: 0 equals -0, and a matrix holding a NaN differs even
        // from itself.
        if (m[i] != o.m[i]) return false;
    }
    return true;
}
