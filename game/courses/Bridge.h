#pragma once
// A bridge a saw cuts down: it stands (and is not updated) until broken,
// then hangs tilted 10 degrees for 50 ticks, crumbles, and falls away
// faster and faster, tilting as it goes, until it is far below the course.
// Its collision world is built from it and follows it down.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class MeshCollision;

class Bridge : public CourseObject {
public:
    static constexpr int32_t kStanding = 100;
    static constexpr int32_t kHangTicks = 50;
    static constexpr float kGoneY = -20000.0f;
    static constexpr float kMaxFallSpeed = 50.0f;

    // An instance of the course's bridge world at the point, heading as the
    // point gives it.
    Bridge(Board* board, MeshWorld& bridgeWorld, const Vec3& position, float heading);
    ~Bridge() override;

    // Makes a standing bridge start to break (joining the board's update
    // list); a bridge already breaking is left alone.
    void Break();
    bool Update() override;

    // -1 makes it fall the other way.
    void SetFallDirection(float direction) { mFallDirection = direction; }

    // The collision world built from the bridge; handed over once.
    MeshCollision* TakeCollision();

    bool Standing() const { return mCountdown >= kStanding; }
    int32_t Countdown() const { return mCountdown; }
    float Tilt() const { return mTilt; }
    float FallSpeed() const { return mFallSpeed; }
    float FallDirection() const { return mFallDirection; }
    const Vec3& Position() const { return mPosition; }
    float Heading() const { return mHeading; }

private:
    void SetTransform();

    MeshCollision* mCollision = nullptr;  // owned until taken
    bool mCollisionTaken = false;
    Vec3 mPosition;
    float mHeading = 0.0f;
    float mTilt = 0.0f;
    float mFallSpeed = 0.0f;
    int32_t mCountdown = kStanding;
    float mFallDirection = 1.0f;
};
