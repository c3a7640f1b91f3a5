#pragma once
// Checks shared by the mesh-file targets: every triangle a loaded mesh or
// world hands out is read in full (so a strip that reaches past its vertex
// array shows as a bad read), and the world queries the game makes on a
// freshly loaded course run on whatever the file held.

#include <cmath>
#include <vector>

#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/MeshData.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Vec3.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

// Reads all eight floats; the sum keeps the reads from being dropped.
inline float Touch(const MeshVertex& v) {
    float sum = 0.0f;
    for (int i = 0; i < 8; ++i) sum += v.Floats()[i] * 0.0f;
    return sum;
}

inline void TouchMeshData(const MeshData& data) {
    float sum = 0.0f;
    for (const auto& part : data.mParts) {
        for (const MeshTriangle& t : part->mTriangles)
            for (const MeshVertex& v : t.v) sum += Touch(v);
        for (const MeshStrip& strip : part->mStrips) {
            FUZZ_CHECK(strip.mTriangleCount >= 0);
            for (int k = 0; k < strip.mTriangleCount; ++k) {
                const MeshVertex *a, *b, *c;
                data.StripTriangle(strip, k, a, b, c);
                sum += Touch(*a) + Touch(*b) + Touch(*c);
            }
        }
    }
    FUZZ_CHECK(!(sum > 0.0f));
}

inline void TouchWorld(MeshWorld& world) {
    float sum = 0.0f;
    world.ForEachNode([&](MeshWorld& node) {
        node.ForEachTriangle([&](MeshPart&, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
            sum += Touch(a) + Touch(b) + Touch(c);
        });
    });
    FUZZ_CHECK(!(sum > 0.0f));
}

// A built mesh: whole triangles, every index naming a vertex, one subset per
// triangle, and subset ranges that lie inside the indices.
inline void CheckIndexedMesh(const IndexedMesh& mesh) {
    FUZZ_CHECK(mesh.mIndices.size() % 3 == 0);
    FUZZ_CHECK(mesh.mFaceSubsets.size() == mesh.mIndices.size() / 3);
    for (uint32_t index : mesh.mIndices) FUZZ_CHECK(index < mesh.mVertices.size());
    for (const MeshSubset& s : mesh.mSubsets) {
        FUZZ_CHECK(s.firstIndex <= mesh.mIndices.size());
        FUZZ_CHECK(s.indexCount <= mesh.mIndices.size() - s.firstIndex);
        FUZZ_CHECK(mesh.FindSubset(s.subset) != nullptr);
    }
}

// What a board asks of its world as it starts.
inline void QueryWorld(MeshWorld& world) {
    bool found = false;
    world.FindPoint("START1", &found);
    world.FindNamedPoint("GOAL");
    world.FindPath("PATH1");
    std::vector<MeshPart*> parts;
    world.FindParts("E:GOAL", parts);
    world.FindParts(nullptr, parts);
    Vec3 hit = world.SphereCast(Vec3(0.0f, 1000.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 25.0f);
    (void)hit;
}

}  // namespace fuzz
