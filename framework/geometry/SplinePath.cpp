/*
 * Fits a curve through points and evaluates it. Build must follow the last AddPoint, because
 * PointAt reads only the coefficients made there. X and Z are fitted apart over the same
 * parameter; for a smooth path Cubic writes one linear system spanning the whole path and
 * SplineSolver solves it.
 */
#include "framework/geometry/SplinePath.h"

#include <cmath>
#include <utility>

SplineSolver::SplineSolver(int n)
    : mSize(n > 0 ? n : 0),
      mMatrix(static_cast<size_t>(mSize) * (mSize + 1), 0.0f),
      mSolution(static_cast<size_t>(mSize), 0.0f) {}

void SplineSolver::Solve() {
    const int n = mSize;
    for (int i = 0; i + 1 < n; ++i) {
        int pivot = i;
        for (int k = i + 1; k < n; ++k) {
            // Taking the largest entry also moves zeros off the diagonal; Cubic's first row, for
            // one, has nothing in column 0.
            if (std::fabs(At(k, i)) > std::fabs(At(pivot, i))) pivot = k;
        }
        if (pivot != i) {
            for (int c = 0; c <= n; ++c) std::swap(At(i, c), At(pivot, c));
        }
        const float diagonal = At(i, i);
        if (diagonal == 0.0f) continue;  // nothing to eliminate with
        for (int k = i + 1; k < n; ++k) {
            const float e = At(k, i) / diagonal;
            if (e == 0.0f) continue;
            // Columns left of i are already zero; the run to n takes the right-hand side along.
            for (int c = i; c <= n; ++c) At(k, c) -= e * At(i, c);
        }
    }
    // Back substitution runs from the last unknown, as each row needs the solutions after it.
    for (int j = n - 1; j >= 0; --j) {
        float sum = 0.0f;
        for (int k = j + 1; k < n; ++k) sum += At(j, k) * mSolution[k];
        const float diagonal = At(j, j);
        // An unknown that the system leaves undetermined becomes 0 instead of a division by zero.
        mSolution[j] = diagonal != 0.0f ? (Rhs(j) - sum) / diagonal : 0.0f;
    }
}

void SplinePath::AddPoint(float x, float z) {
    mX.push_back(x);
    mZ.push_back(z);
}

void SplinePath::ComputeLengths() {
    mLengths.clear();
    // Written as j + 1 so that an empty list does not wrap the unsigned size.
    for (size_t j = 0; j + 1 < mX.size(); ++j) {
        const float dx = mX[j + 1] - mX[j];
        const float dz = mZ[j + 1] - mZ[j];
        mLengths.push_back(std::sqrt(dx * dx + dz * dz));
    }
}

void SplinePath::Build(bool linear) {
    ComputeLengths();
    // Cubic needs at least one segment, since it fills its first row unconditionally.
    if (mX.size() < 2) {
        mXCoefficients.clear();
        mZCoefficients.clear();
    } else if (linear) {
        mXCoefficients = Linear(mX);
        mZCoefficients = Linear(mZ);
    } else {
        mXCoefficients = Cubic(mX);
        mZCoefficients = Cubic(mZ);
    }
    ComputeLengths();
}

std::vector<SplineSegment> SplinePath::Linear(const std::vector<float>& p) {
    std::vector<SplineSegment> segments;
    for (size_t j = 0; j + 1 < p.size(); ++j) {
        segments.push_back(SplineSegment{0.0f, 0.0f, p[j + 1] - p[j], p[j]});
    }
    return segments;
}

// Four unknowns per segment need 4m equations: one for the starting slope, three per segment and m
// - 1 for the curvatures. Two points 0 and 10 give a = -20, b = 30, c = d = 0, which is 5 at t =
// 0.5.
std::vector<SplineSegment> SplinePath::Cubic(const std::vector<float>& p) {
    const int m = static_cast<int>(p.size()) - 1;
    SplineSolver solver(4 * m);
    int row = 0;
    // Leaves the first point with zero slope.
    solver.At(row++, 2) = 1.0f;
    for (int j = 0; j < m; ++j) {
        const int a = 4 * j;
        const int b = a + 1;
        const int c = a + 2;
        const int d = a + 3;
        solver.At(row, d) = 1.0f;
        solver.Rhs(row++) = p[j];
        solver.At(row, a) = 1.0f;
        solver.At(row, b) = 1.0f;
        solver.At(row, c) = 1.0f;
        // The end value a + b + c + d = p[j + 1], with d = p[j] moved to the right.
        solver.Rhs(row++) = p[j + 1] - p[j];
        // Slopes meet; the last segment arrives with zero slope.
        solver.At(row, a) = 3.0f;
        solver.At(row, b) = 2.0f;
        solver.At(row, c) = 1.0f;
        // Column c + 4 is the next segment's slope at its start; without it the row asks for slope
        // 0.
        if (j < m - 1) solver.At(row, c + 4) = -1.0f;
        ++row;
        if (j < m - 1) {
            // Curvatures meet.
            solver.At(row, a) = 6.0f;
            solver.At(row, b) = 2.0f;
            // At t = 1 the second derivative is 6a + 2b; the next segment starts with 2b.
            solver.At(row, b + 4) = -2.0f;
            ++row;
        }
    }
    solver.Solve();
    const std::vector<float>& x = solver.Solution();
    std::vector<SplineSegment> segments(static_cast<size_t>(m));
    for (int j = 0; j < m; ++j) {
        segments[j] = SplineSegment{x[4 * j], x[4 * j + 1], x[4 * j + 2], x[4 * j + 3]};
    }
    return segments;
}

float SplinePath::Evaluate(float u, const std::vector<SplineSegment>& coefficients) {
    if (coefficients.empty()) return 0.0f;
    const int segments = static_cast<int>(coefficients.size());
    int j = 0;
    float t = 0.0f;
    // Compared as floats first: a huge or NaN u must not reach an int cast.
    const float floored = std::floor(u);
    // The negated test also catches NaN. With 3 segments, -0.5 gives the start, 1.25 gives segment
    // 1 at t = 0.25, and 3 or more gives the end.
    if (!(floored >= 0.0f)) {
        j = 0;
        t = 0.0f;
    } else if (floored >= static_cast<float>(segments)) {
        j = segments - 1;
        t = 1.0f;
    } else {
        j = static_cast<int>(floored);
        t = u - floored;
    }
    const SplineSegment& s = coefficients[j];
    return s.a * t * t * t + s.b * t * t + s.c * t + s.d;
}

Vec3 SplinePath::PointAt(float u) const {
    if (mX.empty()) return Vec3();
    // Points without coefficients, as before Build, answer with the first point.
    if (mXCoefficients.empty()) return Vec3(mX[0], 0.0f, mZ[0]);
    return Vec3(Evaluate(u, mXCoefficients), 0.0f, Evaluate(u, mZCoefficients));
}

float SplinePath::SegmentLength(int j) const {
    if (j < 0 || j >= SegmentCount()) return 0.0f;
    return mLengths[j];
}
