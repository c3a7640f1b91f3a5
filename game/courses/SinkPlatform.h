#pragma once
// An arena's spawn platform at a "PLATFORM..." point: a ball that lands on
// it is held frozen while the platform sinks 8 a tick to the floor (never
// below height 75, nor nearer than 75 to the ground under it), then freed
// there: a computer player's ball at once, a human's when its player
// steers. After 400 ticks at the bottom (50 for a ball of nobody) the
// platform springs back to its home with sparks and a pop; a ball that
// rolls off at the bottom sends it back up, rising a twentieth a tick.

#include <cstdint>

#include "game/courses/CourseObject.h"

class MeshCollision;

class SinkPlatform : public CourseObject {
public:
    static constexpr float kSinkPerTick = 8.0f;
    static constexpr float kLowest = 75.0f;
    static constexpr float kCastDrop = 15.0f;
    static constexpr float kRideHeight = 41.0f;
    static constexpr float kDropOff = 20.0f;
    static constexpr float kRiseFactor = 1.05f;
    static constexpr int32_t kHoldTicks = 400;
    static constexpr int32_t kHoldTicksNobody = 50;

    // An instance of the board's spawn platform world at the position, with
    // a collision world built from itself.
    SinkPlatform(Board* board, const Vec3& position, MeshWorld& templateWorld);
    ~SinkPlatform() override;

    // Takes the ball unless the platform is busy or rising.
    void Land(Ball* ball);
    bool Update() override;  // always true
    void ForgetBall(Ball* ball) override;

    MeshCollision* Collision() const { return mCollision; }
    MeshCollision* TakeCollision();

    bool Busy() const { return mBusy; }
    bool Rising() const { return mRising; }
    int32_t Countdown() const { return mCountdown; }
    Ball* RiderBall() const { return mRider; }
    const Vec3& Position() const { return mPosition; }

private:
    void Release();
    void PlaceTransform();

    MeshCollision* mCollision = nullptr;  // owned until taken
    bool mCollisionTaken = false;
    Vec3 mPosition;
    bool mMoved = true;
    bool mBusy = false;
    bool mRising = false;
    int32_t mCountdown = kHoldTicks;
    Ball* mRider = nullptr;  // not owned
};
