/*
 * Draws a straight row of links by stepping a point from one end towards the other and placing the
 * same mesh at each step. Draw takes its count from LinkCount and each link's matrix from
 * LinkMatrix, so SetTransforms should supply the two tilts beforehand.
 */
#include "game/courses/Chain.h"

#include <cmath>

#include "framework/geometry/Mesh.h"
#include "framework/graphics/Graphics.h"

Chain::Chain(Graphics* graphics) : mGraphics(graphics) {}

void Chain::SetTransforms(const Matrix& first, const Matrix& second) {
    mFirst = first;
    mSecond = second;
}

int32_t Chain::LinkCount(const Vec3& from, const Vec3& to, float spacing) {
    // Written as a negation so that a spacing that is not a number is refused along with zero and
    // negative ones.
    if (!(spacing > 0.0f)) return 0;
    const float links = (to - from).Length() / spacing;
    // A point that is not a number, or impossibly far, draws nothing.
    if (!(links >= 0.0f) || links > 100000.0f) return 0;
    // Part of a spacing gets no link: a distance of 10 at spacing 3 gives 3 links, at 0, 3 and 6.
    // The upper limit above also keeps this cast within range.
    return int32_t(std::trunc(links));
}

Matrix Chain::LinkMatrix(int32_t index, const Vec3& at) const {
    Matrix m = index % 2 == 0 ? mSecond : mFirst;
    m.Translate(at.x, at.y, at.z);
    return m;
}

int32_t Chain::Draw(const Vec3& from, const Vec3& to, Mesh* link, float spacing) {
    const int32_t n = LinkCount(from, to, spacing);
    if (n == 0 || link == nullptr) return 0;
    if (mGraphics != nullptr) mGraphics->SetAlphaTest(true, platform::CompareFunc::GreaterEqual, 128);
    Vec3 step = to - from;
    // At least one link means the points are a full spacing or more apart, so the step has a
    // direction to scale.
    step.SetLength(spacing);
    Vec3 p = from;
    for (int32_t i = 0; i < n; ++i) {
        link->DrawAt(LinkMatrix(i, p));
        p += step;
    }
    // Alpha testing is switched off, not put back to its earlier state, so a caller that had it on
    // must set it again.
    if (mGraphics != nullptr) mGraphics->SetAlphaTest(false);
    return n;
}
