#pragma once
// A platform that lies hidden and harmless most of the time and now and then
// tips up to a random angle about its hinge, holds there, and falls back:
// it is drawn and collided with only while it is tipped.
//
//   resting   waits 50 to 149 ticks the first time, 55 afterwards;
//   tipping   tilt = (tilt + 1) x 1.05 up to a target of 45 to 69 degrees;
//   holding   100 ticks at the target;
//   returning tilt x 0.85 until it is 1 degree or less, then rests at 0.

#include <cstdint>
#include <memory>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class MeshCollision;

class Tipper : public CourseObject {
public:
    enum Phase : int32_t { kResting = 0, kTipping = 1, kHolding = 2, kReturning = 3 };

    static constexpr int32_t kHoldTicks = 100;
    static constexpr int32_t kRestTicks = 55;
    static constexpr float kTickVolume = 0.5f;

    // An instance of the course's tipper world; the wait before the first
    // tip is drawn here.
    Tipper(Board* board, MeshWorld& source);
    ~Tipper() override;

    // Takes the copy of the course's tipper collision (made from it so that
    // it follows this tipper) and owns it; it is in the board's collision
    // world only while the tipper is tipped.
    void TakeCollision(std::unique_ptr<MeshCollision> collision);

    bool Update() override;
    void Draw(bool top, int mode) override;

    Phase GetPhase() const { return mPhase; }
    float Tilt() const { return mTilt; }
    float TargetTilt() const { return mTargetTilt; }
    int32_t Wait() const { return mWait; }
    MeshCollision* Collision() const { return mCollision.get(); }
    bool Listed() const { return mListed; }

    Vec3 mAngles;  // of the named point, degrees

private:
    void List(bool on);
    void ApplyTilt();

    std::unique_ptr<MeshCollision> mCollision;
    bool mListed = false;  // in the collision world's collider list
    float mTilt = 0.0f;
    float mAppliedTilt = -9999.0f;
    Phase mPhase = kResting;
    float mTargetTilt = 0.0f;
    int32_t mWait = 0;
};
