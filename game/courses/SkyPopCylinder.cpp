/*
 * Moves a cylinder through a cycle of down, rising, up and sinking, with mDrop as its distance
 * below home. Pop only sets the state; Update does the moving. It places the transform before it
 * advances the drop, so a change shows one tick later.
 */
#include "game/courses/SkyPopCylinder.h"

#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

SkyPopCylinder::SkyPopCylinder(Board* board, const Vec3& position, MeshWorld& source)
    : CourseObject(board, source) {
    mHome = position;
    mCollision.Build(*this);
    if (board != nullptr && board->Game != nullptr && board->Game->mRumble) mUpTicks = kArenaUpTicks;
}

MeshCollision* SkyPopCylinder::TakeCollision() { return mCollision.Take(); }

// At the top this restarts the full wait, since a drop of 0 goes straight back to kUp.
void SkyPopCylinder::Pop() { mState = kRising; }

bool SkyPopCylinder::Update() {
    // The transform shows the drop as the tick found it.
    if (mDrop != mShownDrop) {
        Matrix transform;
        transform.Translate(mHome.x, mHome.y - mDrop, mHome.z);
        ResetTransform();
        MultiplyTransform(transform);
        mShownDrop = mDrop;
    }
    switch (mState) {
        case kRising:
            mDrop *= kRiseFactor;
            if (mDrop < 1.0f) {
                mDrop = 0.0f;
                mState = kUp;
                mWait = mUpTicks;
            }
            break;
        case kUp:
            if (--mWait <= 0) mState = kSinking;
            break;
        case kSinking:
            // From 0 the 23rd step gives 46, which is clamped to 45.
            mDrop += kSinkStep;
            if (mDrop > kLowered) {
                mDrop = kLowered;
                mState = kDown;
            }
            break;
        default:
            break;
    }
    return true;
}
