/*
 * Moves a floor tile through one ride down and back each time it is lit, counting the distance in
 * whole units beside the real position. LightUp starts the ride and Update steps it, carrying
 * balls on the way down only, then installs the new transform. The home keeps the starting place
 * while the position moves.
 */
#include "game/courses/NeonPlatform.h"

#include <cmath>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

NeonPlatform::NeonPlatform(Board* board, const Vec3& position, MeshWorld& tileWorld)
    : CourseObject(board, tileWorld), mPosition(position) {
    mHome = position;
    // The tile is put in place before its collision is built from it.
    SetTransform();
    mCollision.Build(*this);
}

MeshCollision* NeonPlatform::TakeCollision() { return mCollision.Take(); }

void NeonPlatform::SetTransform() {
    ResetTransform();
    Matrix m;
    m.Translate(mPosition.x, mPosition.y, mPosition.z);
    MultiplyTransform(m);
}

void NeonPlatform::LightUp() {
    if (mActive) return;
    if (Game != nullptr && Game->mSoundNeonRide != nullptr)
        Game->mSoundNeonRide->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
    mActive = true;
    mGoingDown = true;
    mTravel = kSinkDepth;
}

// The sink takes 75 ticks of 4 units. The jump then leaves the tile 200 below its place with the
// count at 100, and 50 ticks up bring both back exactly, so rides do not make it drift.
bool NeonPlatform::Update() {
    if (!mActive) return true;
    const float step = static_cast<float>(kStepPerTick);
    if (mGoingDown) {
        mPosition.y -= step;
        mTravel -= kStepPerTick;
        if (mBoard != nullptr) {
            for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
                Ball* ball = mBoard->mBalls.Get(i);
                // Compares centres on x and z, and lowers the ball by the same step as the tile so
                // that it keeps its place on it.
                if (ball != nullptr && std::fabs(mPosition.x - ball->mPosition.x) <= kCarryReach &&
                    std::fabs(mPosition.z - ball->mPosition.z) <= kCarryReach)
                    ball->mPosition.y -= step;
            }
        }
        if (mTravel < 1) {
            mGoingDown = false;
            mTravel += kJumpBack;
            mPosition.y += static_cast<float>(kJumpBack);
        }
    } else {
        mPosition.y += step;
        mTravel += kStepPerTick;
        if (mTravel > kSinkDepth - 1) mActive = false;
    }
    SetTransform();
    return true;
}
