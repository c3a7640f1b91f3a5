/*
 * Keeps a bridge still until Tip gives it a velocity and spin, which Update then applies each tick
 * without end.
 */
#include "game/courses/BBridge.h"

#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"

BBridge::BBridge(Board* board, const Vec3& position, MeshWorld& source) : CourseObject(board, source) {
    mHome = position;
    mCollision.Build(*this);
}

MeshCollision* BBridge::TakeCollision() { return mCollision.Take(); }

void BBridge::Tip(bool leftward) {
    mTipping = true;
    mVelocity = Vec3(leftward ? -kThrowAside : kThrowAside, kThrowUp, 0.0f);
    mSpin = leftward ? -kSpin : kSpin;
}

bool BBridge::Update() {
    if (mTipping) {
        // Moves before gravity acts: the rises are 20, 19, 18 and so on, peaking 210 units up
        // after 20 ticks.
        mHome = mHome + mVelocity;
        mDirty = true;
        mVelocity.y -= kGravity;
        mAngle += mSpin;
    }
    if (mDirty) {
        Matrix transform;
        // Rotating before translating spins the bridge about its own origin.
        transform.RotateZ(mAngle);
        transform.Translate(mHome.x, mHome.y, mHome.z);
        ResetTransform();
        MultiplyTransform(transform);
        mDirty = false;
    }
    return true;
}
