/*
 * Takes points to window pixels and back through one combined matrix; the way back undoes the
 * viewport first, then applies the inverse.
 */
#include "framework/geometry/Projection.h"

namespace {

Matrix Combined(const Matrix& projection, const Matrix& view, const Matrix& world) {
    // World applies first, then view, then projection, the reverse of the argument order.
    return Matrix::Product(Matrix::Product(world, view), projection);
}

}  // namespace

Vec3 ProjectToScreen(const Vec3& point, const ProjectionViewport& viewport,
                     const Matrix& projection, const Matrix& view, const Matrix& world) {
    const Vec3 ndc = Combined(projection, view, world).TransformCoord(point);
    // In an 800 x 600 viewport at (0, 0) an ndc of (0.5, 0.5) lands on (600, 150); y is subtracted
    // because window y runs down.
    return Vec3(viewport.x + (1.0f + ndc.x) * viewport.width * 0.5f,
                viewport.y + (1.0f - ndc.y) * viewport.height * 0.5f,
                viewport.minZ + ndc.z * (viewport.maxZ - viewport.minZ));
}

bool UnprojectFromScreen(const Vec3& screen, const ProjectionViewport& viewport,
                         const Matrix& projection, const Matrix& view, const Matrix& world,
                         Vec3& out) {
    const float depthRange = viewport.maxZ - viewport.minZ;
    // These three are divisors below.
    if (viewport.width == 0.0f || viewport.height == 0.0f || depthRange == 0.0f) return false;
    Matrix inverse;
    if (!Combined(projection, view, world).Inverse(inverse)) return false;
    const Vec3 ndc(2.0f * (screen.x - viewport.x) / viewport.width - 1.0f,
                   1.0f - 2.0f * (screen.y - viewport.y) / viewport.height,
                   (screen.z - viewport.minZ) / depthRange);
    out = inverse.TransformCoord(ndc);
    return true;
}
