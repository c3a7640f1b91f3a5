/*
 * Turns loose triangles, each tagged with a subset number, into one index array in which every
 * subset owns a single contiguous range. Build does the sorting, the range table and the optional
 * cache reordering once; FindSubset and AverageCacheMissRatio only read what it stored. The lookup
 * depends on the ascending order that Build leaves in mSubsets.
 */
#include "framework/geometry/IndexedMesh.h"

#include <algorithm>
#include <numeric>

#include <meshoptimizer.h>

std::unique_ptr<IndexedMesh> IndexedMesh::Build(std::vector<MeshVertex> vertices,
                                                const std::vector<uint32_t>& indices,
                                                const std::vector<int32_t>& faces, bool optimise,
                                                bool dynamic) {
    auto mesh = std::make_unique<IndexedMesh>();
    mesh->mDynamic = dynamic;
    // The shorter input decides, so a leftover index or two, or a triangle without a subset
    // number, is dropped.
    const size_t triangles = std::min(indices.size() / 3, faces.size());

    // Group the triangles by subset, keeping their order within a subset.
    std::vector<uint32_t> order(triangles);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return faces[a] < faces[b]; });
    mesh->mIndices.reserve(triangles * 3);
    mesh->mFaceSubsets.reserve(triangles);
    for (uint32_t t : order) {
        for (int k = 0; k < 3; ++k) mesh->mIndices.push_back(indices[t * 3 + k]);
        mesh->mFaceSubsets.push_back(faces[t]);
    }

    // Each pass takes one run of equal numbers: subsets 0, 0, 2 give a range at index 0 of length
    // 6 and one at index 6 of length 3.
    for (size_t t = 0; t < triangles;) {
        size_t end = t;
        while (end < triangles && mesh->mFaceSubsets[end] == mesh->mFaceSubsets[t]) ++end;
        MeshSubset s;
        s.subset = mesh->mFaceSubsets[t];
        s.firstIndex = uint32_t(t * 3);
        s.indexCount = uint32_t((end - t) * 3);
        uint32_t* range = mesh->mIndices.data() + s.firstIndex;
        if (optimise && !vertices.empty()) {
            std::vector<uint32_t> reordered(s.indexCount);
            // Reordering stays inside one range, so no triangle changes subset and mFaceSubsets
            // still matches the indices.
            meshopt_optimizeVertexCache(reordered.data(), range, s.indexCount, vertices.size());
            std::copy(reordered.begin(), reordered.end(), range);
        }
        // The run holds at least triangle t, so both iterators can be dereferenced.
        const auto [lo, hi] = std::minmax_element(range, range + s.indexCount);
        s.minVertex = *lo;
        s.maxVertex = *hi;
        mesh->mSubsets.push_back(s);
        t = end;
    }
    // Moved only now, because the loop above still reads vertices.size().
    mesh->mVertices = std::move(vertices);
    return mesh;
}

const MeshSubset* IndexedMesh::FindSubset(int32_t subset) const {
    auto it = std::lower_bound(mSubsets.begin(), mSubsets.end(), subset,
                               [](const MeshSubset& s, int32_t n) { return s.subset < n; });
    return it != mSubsets.end() && it->subset == subset ? &*it : nullptr;
}

float IndexedMesh::AverageCacheMissRatio(unsigned cacheSize) const {
    if (mIndices.empty() || mVertices.empty()) return 0.0f;
    const meshopt_VertexCacheStatistics stats = meshopt_analyzeVertexCache(
        mIndices.data(), mIndices.size(), mVertices.size(), cacheSize, 0, 0);
    return stats.acmr;
}
