#pragma once
// A named path through points in the horizontal X-Z plane, the way saws,
// blocks and path-riding balls travel: a cubic per segment with continuous
// slope and curvature that leaves the first point and reaches the last with
// zero slope. The path parameter u runs from 0 (the first point) to the point
// count less 1 (the last); u = j + t lies on segment j at t.

#include <string>
#include <string_view>
#include <vector>

#include "framework/geometry/Vec3.h"

// One segment's cubic a t^3 + b t^2 + c t + d for t in 0..1.
struct SplineSegment {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// Dense Gaussian elimination with partial pivoting over an n x (n + 1)
// augmented float system, row by row.
class SplineSolver {
public:
    explicit SplineSolver(int n);

    float& At(int row, int column) { return mMatrix[static_cast<size_t>(row) * (mSize + 1) + column]; }
    // The right-hand side of a row (its last column).
    float& Rhs(int row) { return At(row, mSize); }

    void Solve();
    const std::vector<float>& Solution() const { return mSolution; }
    int Size() const { return mSize; }

private:
    int mSize;
    std::vector<float> mMatrix;
    std::vector<float> mSolution;
};

class SplinePath {
public:
    SplinePath() = default;

    void SetName(std::string_view name) { mName = name; }
    const std::string& Name() const { return mName; }

    void AddPoint(float x, float z);
    // Lengths, then the coefficients of both coordinates (straight segments
    // when linear), then the lengths again. Fewer than two points give no
    // segments.
    void Build(bool linear);

    // One coordinate at u, clamped to the ends. An empty list gives 0.
    static float Evaluate(float u, const std::vector<SplineSegment>& coefficients);
    // (x(u), 0, z(u)); the caller supplies the height. A path of one point is
    // that point everywhere, an empty path the origin.
    Vec3 PointAt(float u) const;

    int PointCount() const { return static_cast<int>(mX.size()); }
    int SegmentCount() const { return static_cast<int>(mLengths.size()); }
    // The straight X-Z length of segment j (0 outside the path).
    float SegmentLength(int j) const;

    const std::vector<float>& X() const { return mX; }
    const std::vector<float>& Z() const { return mZ; }
    const std::vector<float>& Lengths() const { return mLengths; }
    const std::vector<SplineSegment>& XCoefficients() const { return mXCoefficients; }
    const std::vector<SplineSegment>& ZCoefficients() const { return mZCoefficients; }

private:
    void ComputeLengths();
    static std::vector<SplineSegment> Linear(const std::vector<float>& p);
    static std::vector<SplineSegment> Cubic(const std::vector<float>& p);

    std::vector<float> mX;
    std::vector<float> mZ;
    std::vector<float> mLengths;
    std::vector<SplineSegment> mXCoefficients;
    std::vector<SplineSegment> mZCoefficients;
    std::string mName;
};
