// The ground probe of the mesh worlds: where a sphere swept from a point
// first meets the world. It lives apart from the world reader because it
// needs the mover and the mesh collider, which need the worlds.

#include <memory>
#include <vector>

#include "framework/geometry/MeshCollider.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"

namespace {

// How far the probe reaches.
constexpr float kCastLength = 100000.0f;
constexpr float kCastStep = 0.01f;

}  // namespace

void MeshWorld::SphereCast(Vec3& result, const Vec3& start, const Vec3& direction, float radius) {
    // Casts run on collision worlds; a visual world is cast through a
    // collision twin made for the occasion.
    std::unique_ptr<MeshCollision> twin;
    MeshCollision* world = dynamic_cast<MeshCollision*>(this);
    if (world == nullptr) {
        twin = std::make_unique<MeshCollision>(*this);
        world = twin.get();
    }
    const std::vector<MeshCollision*> worlds{world};
    MeshCollider collider(&worlds);
    collider.mPointMode = true;
    Mover mover(nullptr);
    mover.mRecording = false;
    mover.mRadius = radius;
    // Point answers leave the sweep as it was, so every further pass would
    // only repeat the first.
    mover.mIterations = 1;
    mover.AddCollider(&collider);
    Vec3 velocity = direction;
    velocity.SetLength(kCastLength);
    bool hit = false;
    mover.Slide(result, start, velocity, Vec3(radius, radius, radius), kCastStep, hit);
}

Vec3 MeshWorld::SphereCast(const Vec3& start, const Vec3& direction, float radius) {
    Vec3 result;
    SphereCast(result, start, direction, radius);
    return result;
}
