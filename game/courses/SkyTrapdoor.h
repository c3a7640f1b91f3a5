#pragma once
// The Sky race's trap door: popped once, it swings open (half as far again
// each tick, from one degree to 120 in 12 ticks), lets out one ball that
// rides the course's "BallPath" from "FOLLOWBALLSPOT", and closes again
// (to 95% each tick, shut after 94). It never opens a second time.

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class SplinePath;

class SkyTrapdoor : public CourseObject {
public:
    static constexpr float kOpenFactor = 1.5f;
    static constexpr float kFullyOpen = 120.0f;
    static constexpr float kCloseFactor = 0.95f;
    static constexpr const char* kPathName = "BallPath";
    static constexpr const char* kSpotName = "FOLLOWBALLSPOT";
    // The released ball jumps out through the course.
    static constexpr int32_t kReleaseNoCollisionTicks = 15;

    // The path and spot are the board's course world's, when it has them.
    SkyTrapdoor(Board* board, const Vec3& position, float heading, MeshWorld& source);

    void Pop();
    bool Update() override;
    void ForgetBall(Ball* ball) override;

    MeshCollision* Collision() const { return mCollision.Get(); }
    MeshCollision* TakeCollision();

    float mHeading = 0.0f;
    float mAngle = 0.0f;
    bool mReleased = false;
    bool mDirty = true;
    bool mPopped = false;
    // What the released ball rides; without a path no ball comes out.
    SplinePath* mPath = nullptr;  // the course world's
    Vec3 mSpot;
    Ball* mReleasedBall = nullptr;  // the board's; only to tell tests

private:
    void Release();

    OwnCollision mCollision;
};
