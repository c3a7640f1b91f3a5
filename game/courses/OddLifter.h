#pragma once
// The Odd race's lift: it rests at the top until triggered, then drops 95
// units faster and faster, lies at the bottom, and ratchets back up half a
// unit a tick with a clank and a 3-unit jump every 20 ticks.

#include <cstdint>

#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class OddLifter : public CourseObject {
public:
    static constexpr float kDropDepth = 95.0f;
    static constexpr float kFirstDropSpeed = 0.25f;
    static constexpr float kDropSpeedUp = 0.5f;
    static constexpr int32_t kLieTicks = 75;
    static constexpr int32_t kClickTicks = 20;
    static constexpr float kClimbPerTick = 0.5f;
    static constexpr float kClickJump = 3.0f;

    enum Phase : int32_t { kDropping = 0, kLying = 1, kRatcheting = 2, kResting = 3 };

    // An instance of the game's lift world at the point; its collision world
    // is built from it and follows it.
    OddLifter(Board* board, const Vec3& position);
    // The same from a given lift world (tests, or a board with its own).
    OddLifter(Board* board, const Vec3& position, MeshWorld& liftWorld);

    // Drops the lift; only a lift resting at the top answers.
    void Drop();
    bool Update() override;

    MeshCollision* TakeCollision();
    MeshCollision* Collision() const { return mCollision.Get(); }
    Phase GetPhase() const { return mPhase; }
    float DropDistance() const { return mDrop; }

private:
    void Place();

    OwnCollision mCollision;
    Phase mPhase = kResting;
    float mDrop = 0.0f;
    int32_t mAppliedDrop = -1;
    float mDropSpeed = 0.0f;
    int32_t mWait = 0;
    int32_t mClick = 0;
};
