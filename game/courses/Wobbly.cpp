/*
 * Each tick averages the staying riders' positions with the centre, turns the offset into a target
 * tilt per axis, and moves the actual tilts part of the way there. That one step also sets the
 * creak's loudness and turns the riders, so platform, sound and balls stay together. The object's
 * transform is then rebuilt from the total tilts.
 */
#include "game/courses/Wobbly.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/Sound.h"
#include "framework/audio/SoundChannel.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

Wobbly::Wobbly(Board* board, const Vec3& position, MeshWorld& source) : CourseObject(board, source) {
    mHome = position;
    mCollision.Build(*this);
    GameApp* game = board != nullptr ? board->Game : nullptr;
    if (game != nullptr && game->mSoundCreakyplatform != nullptr) {
        mCreak = game->mSoundCreakyplatform->NextChannel();
        mCreak->PlayLooping(0.0f);
    }
}

Wobbly::~Wobbly() {
    if (mCreak != nullptr) mCreak->Stop();
}

MeshCollision* Wobbly::TakeCollision() { return mCollision.Take(); }

void Wobbly::AddRider(Ball* ball) { RefreshRider(ball); }

bool Wobbly::Update() {
    const float oldX = mTiltX, oldZ = mTiltZ;

    // The riders that stay this tick pull the mean away from the centre,
    // which always weighs as one ball.
    Vec3 sum = mHome;
    float count = 1.0f;
    for (int32_t i = 0; i < RiderCount(); ++i) {
        const Rider* rider = RiderAt(i);
        if (rider->ticks <= 1) continue;  // its time is up this tick
        sum = sum + RiderPosition(*rider->ball);
        count += 1.0f;
    }
    const Vec3 mean(sum.x / count, sum.y / count, sum.z / count);

    // A size of zero gives no slope, so both targets stay level instead of dividing by zero.
    const float k = mSize != 0.0f ? 1.0f / mSize : 0.0f;
    // With the default size 150 and limit 10, one rider 75 units along +z puts the mean 37.5 away,
    // so the target is 2.5 degrees. The first step is then 0.1 degrees and the creak volume 0.2.
    // The limits must not be negative, since std::clamp needs its bounds in order.
    mTargetX = std::clamp((mean.z - mHome.z) * k * mMaxTiltX, -mMaxTiltX, mMaxTiltX);
    mTargetZ = std::clamp((mHome.x - mean.x) * k * mMaxTiltZ, -mMaxTiltZ, mMaxTiltZ);

    float dX = 0.0f, dZ = 0.0f;
    if (!mLockX) {
        dX = (mTargetX - mTiltX) * kCloseRate;
        mTiltX += dX;
    }
    if (!mLockZ) {
        dZ = (mTargetZ - mTiltZ) * kCloseRate;
        mTiltZ += dZ;
    }

    mCreakVolume = std::min(2.0f * std::max(std::fabs(dX), std::fabs(dZ)), 1.0f);
    if (mCreak != nullptr) mCreak->SetVolume(mCreakVolume);

    // The riders turn with this tick's tilt about the centre.
    Matrix increment;
    increment.RotateX(dX);
    increment.RotateZ(dZ);
    CarryRiders(increment, mHome);

    // mDirty starts out true, so the first update places the platform at mHome even when it is
    // level.
    if (mTiltX != oldX || mTiltZ != oldZ) mDirty = true;
    if (mDirty) {
        Matrix transform;
        transform.RotateX(mTiltX);
        transform.RotateZ(mTiltZ);
        transform.Translate(mHome.x, mHome.y, mHome.z);
        // The matrix holds the whole tilt rather than this tick's step, so the old transform is
        // cleared first.
        ResetTransform();
        MultiplyTransform(transform);
        mDirty = false;
    }
    return true;
}
