#pragma once
// A neon floor tile that, once a ball touches it, sinks 300 units carrying
// the balls standing on its middle, jumps 100 back up and rises to its
// place, where it can be lit again.

#include <cstdint>

#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class NeonPlatform : public CourseObject {
public:
    static constexpr int32_t kSinkDepth = 300;
    static constexpr int32_t kStepPerTick = 4;
    static constexpr int32_t kJumpBack = 100;
    // A ball rides the tile down while its centre lies this close to the
    // tile's on both x and z.
    static constexpr float kCarryReach = 22.0f;

    // An instance of the tile world at the point; its collision world is
    // built from it and follows it.
    NeonPlatform(Board* board, const Vec3& position, MeshWorld& tileWorld);

    // Starts the ride with its sound; a riding tile ignores it.
    void LightUp();
    bool Update() override;

    MeshCollision* TakeCollision();
    MeshCollision* Collision() const { return mCollision.Get(); }
    bool Active() const { return mActive; }
    bool GoingDown() const { return mGoingDown; }
    int32_t TravelLeft() const { return mTravel; }
    const Vec3& Position() const { return mPosition; }

private:
    void SetTransform();

    Vec3 mPosition;
    OwnCollision mCollision;
    bool mActive = false;
    bool mGoingDown = false;
    int32_t mTravel = 0;
};
