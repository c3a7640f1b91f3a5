/*
 * Sorts triangles into a grid of equal cells so that a box query looks only at the cells it
 * covers. The constructor bounds the triangles, chooses a cell size from their number and spread,
 * and packs the cells' triangle numbers into one array. Query maps its box with the same CellsOf
 * that placed the triangles, collects each number once and sorts the result. Queries write to
 * shared marks although they are const, so two must not overlap in time.
 */
#include "framework/geometry/CollisionIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Sized for about this many triangles per cell.
constexpr double kTrianglesPerCell = 4.0;
constexpr int kMaxCellsPerAxis = 512;

BoundingBox TriangleBounds(const MeshTriangle& t) {
    BoundingBox box;
    for (const MeshVertex& v : t.v) box.Extend(v.x, v.y, v.z);
    return box;
}

bool IsFinite(const BoundingBox& box) {
    return std::isfinite(box.mMin.x) && std::isfinite(box.mMin.y) && std::isfinite(box.mMin.z) &&
           std::isfinite(box.mMax.x) && std::isfinite(box.mMax.y) && std::isfinite(box.mMax.z);
}

// The cell count along an axis of the given size for a cell edge.
int CellsAlong(double size, double cell) {
    // Size 10 with cell 4 gives 3 cells; a flat axis of size 0 still gets one.
    const double n = std::ceil(size / cell);
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxCellsPerAxis)));
}

// The edge length giving at most about `target` cells over the box.
double ChooseCellSize(const double size[3], double target) {
    // The small floor keeps the cell size above zero when all the triangles sit in one point.
    const double extent = std::max({size[0], size[1], size[2], 1e-3});
    double lo = extent / kMaxCellsPerAxis;
    double hi = extent;
    // Bisection: larger cells mean fewer of them. The starting hi gives a single cell, which meets
    // any target of at least 1, and hi only moves to sizes that also meet it. For a cube of edge
    // 10 and target 100, 5 cells per axis make 125, too many, so it settles near edge 2.5 with 64.
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        const double cells = static_cast<double>(CellsAlong(size[0], mid)) *
                             CellsAlong(size[1], mid) * CellsAlong(size[2], mid);
        if (cells > target) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return hi;
}

}  // namespace

CollisionIndex::CollisionIndex(const std::vector<const std::vector<MeshTriangle>*>& parts) {
    std::vector<BoundingBox> bounds;
    // Parts of 3 and 5 triangles give starts 0, 3, 8. A null part adds no triangles but still gets
    // its entry, so part numbers stay aligned.
    mPartStarts.push_back(0);
    BoundingBox all;
    for (const std::vector<MeshTriangle>* part : parts) {
        if (part != nullptr) {
            for (const MeshTriangle& t : *part) {
                bounds.push_back(TriangleBounds(t));
                // One infinite corner would stretch the grid beyond use, so such triangles do not
                // shape it.
                if (IsFinite(bounds.back())) all.Extend(bounds.back());
            }
        }
        mPartStarts.push_back(static_cast<std::uint32_t>(bounds.size()));
    }
    mSeen.assign(bounds.size(), 0);
    // Without a finite triangle the grid shrinks to one cell at the origin.
    if (all.IsEmpty()) all = BoundingBox(Vec3(), Vec3());
    mOrigin[0] = all.mMin.x;
    mOrigin[1] = all.mMin.y;
    mOrigin[2] = all.mMin.z;
    // In double: the span of far-flung corners can exceed the float range.
    const double size[3] = {static_cast<double>(all.mMax.x) - mOrigin[0],
                            static_cast<double>(all.mMax.y) - mOrigin[1],
                            static_cast<double>(all.mMax.z) - mOrigin[2]};
    const double target = std::max(1.0, static_cast<double>(bounds.size()) / kTrianglesPerCell);
    mCellSize = ChooseCellSize(size, target);
    for (int axis = 0; axis < 3; ++axis) mCells[axis] = CellsAlong(size[axis], mCellSize);
    const size_t cellCount = static_cast<size_t>(mCells[0]) * mCells[1] * mCells[2];

    // Two passes: count per cell, then fill, so each cell's list ascends.
    std::vector<std::uint32_t> counts(cellCount + 1, 0);
    const auto forEachCell = [&](const CellRange& r, auto&& visit) {
        for (int x = r.lo[0]; x <= r.hi[0]; ++x) {
            for (int y = r.lo[1]; y <= r.hi[1]; ++y) {
                for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
                    visit((static_cast<size_t>(x) * mCells[1] + y) * mCells[2] + z);
                }
            }
        }
    };
    // Kept from the counting pass so that the filling pass visits exactly the same cells.
    std::vector<CellRange> ranges(bounds.size());
    for (size_t i = 0; i < bounds.size(); ++i) {
        if (!IsFinite(bounds[i]) || !CellsOf(bounds[i].mMin, bounds[i].mMax, ranges[i])) {
            mAlways.push_back(static_cast<std::uint32_t>(i));
            ranges[i].lo[0] = 1;
            ranges[i].hi[0] = 0;  // visits nothing
            continue;
        }
        // Counted one place further on, so that the running sum turns counts into starts: cells
        // holding 2, 0 and 3 items give 0, 2, 2, 5.
        forEachCell(ranges[i], [&](size_t c) { ++counts[c + 1]; });
    }
    for (size_t c = 0; c < cellCount; ++c) counts[c + 1] += counts[c];
    mCellStart = counts;
    mItems.resize(mCellStart.back());
    // The next free place in each cell; a copy, because mCellStart must keep the starts.
    std::vector<std::uint32_t> fill(mCellStart.begin(), mCellStart.end() - 1);
    for (size_t i = 0; i < bounds.size(); ++i) {
        forEachCell(ranges[i], [&](size_t c) { mItems[fill[c]++] = static_cast<std::uint32_t>(i); });
    }
}

// With origin 0, cell size 2.5 and 4 cells, a span from -1 to 6 covers cells 0 to 2. A box outside
// the grid falls into the border cells, which can yield extra candidates but loses none.
bool CollisionIndex::CellsOf(const Vec3& min, const Vec3& max, CellRange& range) const {
    const double lo[3] = {min.x - mOrigin[0], min.y - mOrigin[1], min.z - mOrigin[2]};
    const double hi[3] = {max.x - mOrigin[0], max.y - mOrigin[1], max.z - mOrigin[2]};
    for (int axis = 0; axis < 3; ++axis) {
        const double last = static_cast<double>(mCells[axis] - 1);
        // Clamped before the int conversion, so no huge value reaches it; the
        // same monotonic mapping for triangles and queries keeps every
        // touching pair in a shared cell.
        const double a = std::clamp(std::floor(lo[axis] / mCellSize), 0.0, last);
        const double b = std::clamp(std::floor(hi[axis] / mCellSize), 0.0, last);
        // Written as a negation so that a NaN, which fails every comparison, is refused along with
        // a reversed span.
        if (!(a <= b)) return false;
        range.lo[axis] = static_cast<int>(a);
        range.hi[axis] = static_cast<int>(b);
    }
    return true;
}

void CollisionIndex::Query(const BoundingBox& box, std::vector<std::uint32_t>& out) const {
    out.clear();
    const std::uint32_t total = TriangleCount();
    CellRange range;
    if (!IsFinite(box) || !CellsOf(box.mMin, box.mMax, range)) {
        // No sensible cells: every triangle is a candidate.
        out.resize(total);
        for (std::uint32_t i = 0; i < total; ++i) out[i] = i;
        return;
    }
    // A new stamp makes all old marks stale without clearing them. When the counter wraps to 0,
    // old marks could match again, so they are wiped and stamps restart at 1.
    if (++mQueryStamp == 0) {
        std::fill(mSeen.begin(), mSeen.end(), 0);
        mQueryStamp = 1;
    }
    // A triangle is listed in every cell its bounds cover, so a query over several cells can meet
    // it repeatedly.
    const auto take = [&](std::uint32_t i) {
        if (mSeen[i] == mQueryStamp) return;
        mSeen[i] = mQueryStamp;
        out.push_back(i);
    };
    for (int x = range.lo[0]; x <= range.hi[0]; ++x) {
        for (int y = range.lo[1]; y <= range.hi[1]; ++y) {
            for (int z = range.lo[2]; z <= range.hi[2]; ++z) {
                const size_t c = (static_cast<size_t>(x) * mCells[1] + y) * mCells[2] + z;
                for (std::uint32_t k = mCellStart[c]; k < mCellStart[c + 1]; ++k) take(mItems[k]);
            }
        }
    }
    for (std::uint32_t i : mAlways) take(i);
    // Cells are walked in grid order; sorting brings back the part and triangle order callers rely
    // on.
    std::sort(out.begin(), out.end());
}
