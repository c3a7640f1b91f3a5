/*
 * Derives six view planes from the combined matrix and tests spheres against them. A point is
 * visible where each plane's value is not negative.
 */
#include "framework/graphics/Frustum.h"

#include "framework/graphics/Graphics.h"

namespace {

// Column j (1..4) of m: elements 1j, 2j, 3j, 4j.
Plane Column(const Matrix& m, int j) {
    return Plane(m.Element(1, j), m.Element(2, j), m.Element(3, j), m.Element(4, j));
}

Plane Sum(const Plane& p, const Plane& q, float sign) {
    return Plane(p.a + sign * q.a, p.b + sign * q.b, p.c + sign * q.c, p.d + sign * q.d);
}

}  // namespace

void Frustum::Update() {
    if (mOwner) Update(mOwner->mWorld, mOwner->mView, mOwner->mProjection);
}

void Frustum::Update(const Matrix& world, const Matrix& view, const Matrix& projection) {
    const Matrix m = Matrix::Product(Matrix::Product(world, view), projection);
    const Plane c1 = Column(m, 1), c2 = Column(m, 2), c3 = Column(m, 3), c4 = Column(m, 4);
    // Points are row vectors, so clip coordinate j is the point times column j; y <= w becomes c4
    // - c2 >= 0. Normalizing makes plane values true distances, which SphereVisible needs to
    // compare them with a radius.
    mPlanes[kTop] = Sum(c4, c2, -1.0f).Normalized();
    mPlanes[kBottom] = Sum(c4, c2, 1.0f).Normalized();
    mPlanes[kLeft] = Sum(c4, c1, 1.0f).Normalized();
    mPlanes[kRight] = Sum(c4, c1, -1.0f).Normalized();
    mPlanes[kNear] = Sum(c4, c3, 1.0f).Normalized();
    mPlanes[kFar] = Sum(c4, c3, -1.0f).Normalized();
}

bool Frustum::SphereVisible(float x, float y, float z, float radius) const {
    for (const Plane& p : mPlanes)
        if (p.a * x + p.b * y + p.c * z + p.d < -radius) return false;
    return true;
}
