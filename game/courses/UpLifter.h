#pragma once
// A lift platform that waits below, rises its travel carrying every ball
// standing on it, waits above, comes down twice as fast and slams, over and
// over. Courses and arenas place it at a "LIFTER<n>" point: n is how far it
// rises (no number: 150).

#include <cstdint>

#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class UpLifter : public CourseObject {
public:
    static constexpr int32_t kDefaultTravel = 150;
    static constexpr int32_t kWaitBelow = 60;
    static constexpr int32_t kWaitAbove = 50;
    static constexpr int32_t kRiseStepsPerTick = 3;
    static constexpr int32_t kLowerStepsPerTick = 6;
    static constexpr int32_t kClankEvery = 40;  // rising steps between two clanks
    // A ball moves with the lift while it is closer than these to the lift's
    // point: across (x and z alike) and up or down.
    static constexpr float kBoxAcross = 75.0f;
    static constexpr float kBoxHeight = 50.0f;
    static constexpr float kClankVolume = 0.25f;
    static constexpr float kSlamVolume = 0.25f;

    enum Phase : int32_t { kWaitingBelow = 0, kRising = 1, kWaitingAbove = 2, kLowering = 3 };

    // An instance of the lift world at the point; travel 0 means the
    // default. Its collision world is built from it and follows it.
    UpLifter(Board* board, const Vec3& position, MeshWorld& liftWorld, int32_t travel);

    bool Update() override;

    // Hands the collision world to the board; later calls give null.
    MeshCollision* TakeCollision();
    MeshCollision* Collision() const { return mCollision.Get(); }

    Phase GetPhase() const { return mPhase; }
    int32_t Countdown() const { return mCountdown; }
    int32_t Travel() const { return mTravel; }
    const Vec3& Position() const { return mPosition; }
    // Whether a ball there moves with the lift.
    bool InBox(const Vec3& ball) const;

private:
    // One unit up (+1) or down (-1), the balls on the lift with it.
    void Move(float dy);

    Vec3 mPosition;
    OwnCollision mCollision;
    int32_t mTravel = kDefaultTravel;
    Phase mPhase = kWaitingBelow;
    int32_t mCountdown = kWaitBelow;
    bool mDirty = true;
};
