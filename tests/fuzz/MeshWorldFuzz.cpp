// ".meshworld" course files over hostile bytes: a file is read whole or
// refused with the world left empty; a world that loads builds its buffers,
// hands out only triangles inside its vertex arrays, and answers the queries
// a board makes as it starts.
#include <vector>

#include "framework/geometry/MeshWorld.h"
#include "tests/fuzz/GeometryFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    MeshWorld world(nullptr);
    if (!world.ReadBytes(bytes, "Levels\\fuzz")) {
        FUZZ_CHECK(world.mChildren.empty());
        return 0;
    }
    fuzz::TouchWorld(world);
    // As a course loads it: the root's buffers, welded through its cache.
    world.BuildBuffers(nullptr);
    fuzz::TouchWorld(world);
    fuzz::QueryWorld(world);
    return 0;
}
