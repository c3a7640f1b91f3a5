#pragma once
// A spiked arm raised until it is armed; then, again and again: it slams
// down (x 1.15 a tick from 0.05 to 80 degrees, 53 ticks), breaks every ball
// within 80 of its striking point and shakes the rest, lies 31 to 70 ticks,
// rises at a degree a tick and rests 11 to 30 ticks raised.

#include <cstdint>
#include <memory>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class MeshCollision;

class Mace : public CourseObject {
public:
    enum Phase : int32_t { kSwinging = 0, kLying = 1, kRising = 2, kResting = 3 };

    static constexpr float kSlammed = 80.0f;
    static constexpr float kBreakReach = 80.0f;

    // An instance of the course's mace world with its own collision.
    Mace(Board* board, MeshWorld& source);
    ~Mace() override;

    bool Update() override;

    // The state of a mace that has just slammed and lies for `wait` ticks.
    void StartLying(int32_t wait);
    // A touch of its head breaks a ball only while it swings down: never
    // while it lies, rises or rests, nor while it waits raised unarmed.
    bool Swinging() const { return mArmed && mSwing != kSlammed && mPhase == kSwinging; }

    MeshCollision* Collision() const { return mCollision; }
    // The collision world, for the board to own from now on (once; null after).
    MeshCollision* HandOverCollision() { return mOwnedCollision.release(); }
    float Swing() const { return mSwing; }
    Phase GetPhase() const { return mPhase; }
    int32_t Wait() const { return mWait; }
    const Vec3& Breaker() const { return mBreaker; }

    float mHeading = 0.0f;  // degrees
    bool mArmed = false;

private:
    void Slam();

    std::unique_ptr<MeshCollision> mOwnedCollision;  // until the board takes it
    MeshCollision* mCollision = nullptr;
    float mSwing = 0.0f;
    float mAppliedAngle = -1.0f;
    Phase mPhase = kSwinging;
    int32_t mWait = 0;
    Vec3 mBreaker;
    bool mBreakerPending = true;
};
