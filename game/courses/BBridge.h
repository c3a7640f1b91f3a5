#pragma once
// A tipping bridge of the Master race: standing until the hammer arrives,
// then thrown up and sideways, spinning, and falling for ever. Bridge 1 is
// thrown to the right and bridge 2 to the left.

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class BBridge : public CourseObject {
public:
    static constexpr float kThrowUp = 20.0f;
    static constexpr float kThrowAside = 5.0f;
    static constexpr float kSpin = 5.0f;  // degrees a tick
    static constexpr float kGravity = 1.0f;

    BBridge(Board* board, const Vec3& position, MeshWorld& source);

    void Tip(bool leftward);
    bool Update() override;

    MeshCollision* Collision() const { return mCollision.Get(); }
    MeshCollision* TakeCollision();

    bool mDirty = true;
    Vec3 mVelocity;
    float mAngle = 0.0f;
    float mSpin = 0.0f;
    bool mTipping = false;

private:
    OwnCollision mCollision;
};
