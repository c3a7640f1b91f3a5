#pragma once
// A built, indexed mesh held on the CPU: welded vertices, 32-bit triangle
// indices, the subset (part) number of every triangle, and a table of the
// subsets' index ranges. The drawing side uploads it to the device and draws
// one subset range at a time; the wave floor reads and rewrites its vertices.
//
// Triangles are kept grouped by ascending subset (a stable sort, so the parts'
// own order survives), and within each subset reordered for the GPU's
// post-transform vertex cache. Nothing stored depends on that order.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/MeshVertex.h"

struct MeshSubset {
    int32_t subset = 0;
    uint32_t firstIndex = 0;  // into the index array
    uint32_t indexCount = 0;  // three per triangle
    uint32_t minVertex = 0;   // lowest and highest vertex the range uses
    uint32_t maxVertex = 0;
};

class IndexedMesh {
public:
    // faces holds one subset number per triangle (indices.size() / 3 of
    // them). Indices must be below vertices.size(). With optimise, each
    // subset's triangles are reordered for the vertex cache.
    static std::unique_ptr<IndexedMesh> Build(std::vector<MeshVertex> vertices,
                                              const std::vector<uint32_t>& indices,
                                              const std::vector<int32_t>& faces, bool optimise,
                                              bool dynamic);

    // The range of one subset, or null when no triangle has that number.
    const MeshSubset* FindSubset(int32_t subset) const;
    int TriangleCount() const { return int(mIndices.size() / 3); }
    // Average vertex-cache misses per triangle of the index order for a
    // FIFO cache of the given size (1.0 or less is good, 3.0 the worst).
    float AverageCacheMissRatio(unsigned cacheSize = 16) const;

    std::vector<MeshVertex> mVertices;
    std::vector<uint32_t> mIndices;
    std::vector<int32_t> mFaceSubsets;
    std::vector<MeshSubset> mSubsets;  // ascending subset numbers
    // Built while the graphics dynamic-meshes flag was on: its vertices are
    // rewritten while it lives (a deforming course object).
    bool mDynamic = false;
    // The device's copy (buffers), made by the drawing side.
    std::unique_ptr<MeshDeviceObjects> mDevice;
};
