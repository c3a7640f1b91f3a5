#pragma once
// A uniform grid over the triangles of one collision leaf, in the leaf's own
// space. A query returns, in the leaf's (part, triangle) order, every
// triangle whose bounds touch a box (bounds inclusive) and possibly a few
// more; the collider runs its exact box cull on them, so a walk through the
// index meets exactly the triangles the full walk would, in the same order.

#include <cstdint>
#include <vector>

#include "framework/geometry/BoundingBox.h"
#include "framework/geometry/MeshVertex.h"

class CollisionIndex {
public:
    // Built over the triangle lists of the leaf's parts, in part order. A
    // triangle's number is its place counting through the parts in order.
    explicit CollisionIndex(const std::vector<const std::vector<MeshTriangle>*>& parts);

    // Candidates for the box, ascending, in out (cleared first).
    void Query(const BoundingBox& box, std::vector<std::uint32_t>& out) const;

    // The first triangle number of each part, and the total at the end.
    const std::vector<std::uint32_t>& PartStarts() const { return mPartStarts; }
    std::uint32_t TriangleCount() const { return mPartStarts.empty() ? 0 : mPartStarts.back(); }
    // True while the parts still have the triangle counts the index was
    // built over (a cheap guard; vertices moved in place are not seen).
    template <class PartList>
    bool Matches(const PartList& parts) const {
        if (parts.size() + 1 != mPartStarts.size()) return false;
        for (size_t p = 0; p < parts.size(); ++p) {
            if (mPartStarts[p + 1] - mPartStarts[p] != parts[p]->mTriangles.size()) return false;
        }
        return true;
    }

private:
    struct CellRange {
        int lo[3];
        int hi[3];
    };
    bool CellsOf(const Vec3& min, const Vec3& max, CellRange& range) const;

    std::vector<std::uint32_t> mPartStarts;
    double mOrigin[3] = {0.0, 0.0, 0.0};
    double mCellSize = 1.0;
    int mCells[3] = {1, 1, 1};
    // Cell c holds mItems[mCellStart[c] .. mCellStart[c + 1]), ascending.
    std::vector<std::uint32_t> mCellStart;
    std::vector<std::uint32_t> mItems;
    // Triangles with a coordinate that is not finite: always candidates.
    std::vector<std::uint32_t> mAlways;
    // Marks what a query has already taken (queries run one at a time).
    mutable std::vector<std::uint32_t> mSeen;
    mutable std::uint32_t mQueryStamp = 0;
};
