#pragma once
// A walking block (the Toob race's three, the Master race's two): it walks
// its looping path with a fresh random stride every tick, rocking and
// bobbing on its feet, until a ball (any ball of the board, also one waiting
// to be put back) comes within 200 of it on the ground plane. Then it
// squashes flat over a few ticks, bursts once with a sound and sparks, and
// stays a flat, still block for the rest of the race. The large one (the
// variant) walks on four feet and casts a longer shadow.

#include "framework/geometry/Matrix.h"
#include "game/courses/SolidCourseObject.h"

class SplinePath;

class BlockDawg : public SolidCourseObject {
public:
    static constexpr float kLift = 25.0f;
    static constexpr int32_t kSmashRange = 200;
    static constexpr int32_t kStepTicks = 15;
    static constexpr float kStepVolume = 0.25f;
    static constexpr int kSparks = 18;

    // path: the course world's, not owned; the course makes no dawg without
    // one. It starts at the beginning of a random segment.
    BlockDawg(Board* board, const Vec3& position, SplinePath& path, MeshWorld& templateWorld);

    bool Update() override;  // always true
    void Draw(bool top, int mode) override;

    bool mVariant = false;  // four feet and a longer shadow

    bool Smashed() const { return mSmashed; }
    bool BurstDone() const { return mBurstDone; }
    float Lift() const { return mLift; }
    float PathPosition() const { return mPathPosition; }
    float StepLength() const { return mStepLength; }
    const Vec3& Position() const { return mPosition; }
    const Vec3& TravelDirection() const { return mDirection; }
    const Matrix& ShadowMatrix() const { return mShadow; }
    // Which step sound comes next: false the first.
    bool NextStepSound() const { return mNextStepSound; }

private:
    void Walk();
    void Squash();
    // Whether any ball of the board is within range on the ground plane.
    bool BallNear() const;

    SplinePath* mPath;
    Vec3 mPosition;
    Matrix mShadow;
    Vec3 mDirection{0.0f, 0.0f, 1.0f};
    float mPathPosition = 0.0f;
    float mStepLength = 0.03f;
    bool mNextStepSound = false;
    int32_t mStepCountdown = 0;
    float mLift = kLift;
    bool mSmashed = false;
    bool mBurstDone = false;
};
