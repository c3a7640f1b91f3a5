#pragma once
// World points to window pixels and back, through a viewport and the world,
// view and projection matrices: CPU maths that game logic uses between
// frames, whatever draws the picture.

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Vec3.h"

// A viewport in window pixels, y down, with its depth range.
struct ProjectionViewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

// The window position (x, y in pixels, z the depth in minZ..maxZ) of a point.
Vec3 ProjectToScreen(const Vec3& point, const ProjectionViewport& viewport,
                     const Matrix& projection, const Matrix& view, const Matrix& world);

// The point whose projection is the window position (x, y, depth z). False,
// with out untouched, when the combined matrix cannot be inverted or the
// viewport has no area.
bool UnprojectFromScreen(const Vec3& screen, const ProjectionViewport& viewport,
                         const Matrix& projection, const Matrix& view, const Matrix& world,
                         Vec3& out);
