// ".mesh" files over hostile bytes: a file is read whole or refused with the
// data left empty, and what is read builds into the welded mesh the game
// draws, every index naming a welded vertex.
#include <vector>

#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshData.h"
#include "tests/fuzz/GeometryFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    auto* meshData = new MeshData(nullptr);
    Mesh mesh(nullptr);
    mesh.SetData(meshData, true);
    if (!meshData->ReadBinaryBytes(bytes)) {
        FUZZ_CHECK(meshData->mParts.empty() && meshData->mVertices.empty());
        return 0;
    }
    fuzz::TouchMeshData(*meshData);
    mesh.BuildSingleMesh();
    if (IndexedMesh* built = meshData->mOptimisedMesh.get()) {
        fuzz::CheckIndexedMesh(*built);
    }
    Vec3 centre;
    float radius = 0.0f;
    mesh.BoundingSphere(centre, radius);
    return 0;
}
