// ".ase" scene exports over hostile text: the importer reads any file into
// mesh data whose triangles are all there, and a mesh built from it part by
// part (as a scene import is) holds only valid indices. Then the same text
// as a course world.
#include <string>

#include "framework/geometry/AseImport.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshData.h"
#include "framework/geometry/MeshWorld.h"
#include "platform/Paths.h"
#include "tests/fuzz/GeometryFuzz.h"

namespace {

constexpr const char* kName = "Meshes\\fuzz";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = platform::PathResolver::Instance().ResolveWrite("Meshes\\fuzz.ase");
    FUZZ_CHECK(!path.empty());
    fuzz::WriteFile(path, data, size);

    auto* meshData = new MeshData(nullptr);
    Mesh mesh(nullptr);
    mesh.SetData(meshData, true);
    FUZZ_CHECK(ImportAse(*meshData, &mesh, kName, size % 2 == 0));
    fuzz::TouchMeshData(*meshData);
    mesh.BuildMeshes();
    for (const auto& part : meshData->mParts) {
        if (part->mMesh) fuzz::CheckIndexedMesh(*part->mMesh);
    }

    // A course without a ".meshworld" is imported the same way.
    MeshWorld world(nullptr);
    FUZZ_CHECK(world.LoadWorld(kName));
    fuzz::TouchWorld(world);
    fuzz::QueryWorld(world);
    return 0;
}
