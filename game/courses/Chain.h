#pragma once
// A row of chain links between two points, every `spacing` units, the links
// alternating between two fixed tilts (they do not turn with the chain).

#include <cstdint>

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Vec3.h"

class Graphics;
class Mesh;

class Chain {
public:
    explicit Chain(Graphics* graphics);
    virtual ~Chain() = default;

    void SetTransforms(const Matrix& first, const Matrix& second);
    // The links from `from` towards `to`; returns how many were drawn.
    int32_t Draw(const Vec3& from, const Vec3& to, Mesh* link, float spacing);
    // The world matrix of link `index` starting at `at` (the first link
    // takes the second tilt, then they alternate).
    Matrix LinkMatrix(int32_t index, const Vec3& at) const;
    // How many links a chain between the points has.
    static int32_t LinkCount(const Vec3& from, const Vec3& to, float spacing);

private:
    Graphics* mGraphics;
    Matrix mFirst;
    Matrix mSecond;
};
