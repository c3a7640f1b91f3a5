// ".meshcollision" files over hostile bytes: a file is read whole or refused;
// a collision world that loads indexes its leaves and takes a ball rolling
// and falling onto it, whatever numbers its triangles hold.
#include <vector>

#include "framework/geometry/MeshCollider.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "tests/fuzz/GeometryFuzz.h"

namespace {

void RollBall(MeshCollision& world) {
    std::vector<MeshCollision*> worlds{&world};
    MeshCollider collider(&worlds);
    Mover mover;
    mover.AddCollider(&collider);
    mover.SetGravityStrength(0.5f);
    Vec3 position(0.0f, 100.0f, 0.0f);
    const Vec3 radii(25.0f, 25.0f, 25.0f);
    for (int step = 0; step < 8; ++step) {
        Vec3 impulse(step % 2 ? 3.0f : -2.0f, 0.0f, 1.0f);
        mover.Move(position, position, impulse, radii, 0.01f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    MeshCollision world(static_cast<Graphics*>(nullptr));
    if (!world.ReadCollisionBytes(bytes)) return 0;
    fuzz::TouchWorld(world);
    world.ForEachNode([](MeshWorld& node) {
        if (auto* collision = dynamic_cast<MeshCollision*>(&node)) collision->Index();
    });
    RollBall(world);
    world.SetIndexEnabled(false);
    RollBall(world);
    return 0;
}
