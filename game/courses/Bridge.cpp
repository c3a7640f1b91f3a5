/*
 * Breaks a standing bridge and lets it fall. The countdown doubles as the state: 100 means
 * standing, 50 down to 1 means hanging, and 0 means falling. Break puts the bridge on the board's
 * update list, and Update then counts down, speeds up the fall and rebuilds the transform.
 */
#include "game/courses/Bridge.h"

#include <algorithm>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {

constexpr float kHangTilt = -10.0f;
constexpr float kDrop = 6.0f;
constexpr float kFallGrowth = 1.08f;
constexpr float kTiltPerTick = 0.25f;

void PlayAt(Sound* sound, const Vec3& at) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, 1.0f);
}

}  // namespace

Bridge::Bridge(Board* board, MeshWorld& bridgeWorld, const Vec3& position, float heading)
    : CourseObject(board, bridgeWorld), mPosition(position), mHeading(heading) {
    mHome = position;
    // The bridge is placed before its collision is built from it.
    SetTransform();
    mCollision = new MeshCollision(*this);
}

Bridge::~Bridge() {
    if (!mCollisionTaken) delete mCollision;
}

MeshCollision* Bridge::TakeCollision() {
    if (mCollisionTaken) return nullptr;
    mCollisionTaken = true;
    return mCollision;
}

void Bridge::SetTransform() {
    Matrix m;
    m.RotateZ(mTilt);
    m.RotateY(360.0f - mHeading);
    m.Translate(mPosition.x, mPosition.y, mPosition.z);
    ResetTransform();
    MultiplyTransform(m);
}

void Bridge::Break() {
    // A bridge in both lists may be drawn by both saws: it breaks once.
    if (!Standing()) return;
    if (mBoard != nullptr && !mBoard->mUpdateList.Contains(this)) mBoard->mUpdateList.Add(this);
    mFallSpeed = 1.0f;
    mCountdown = kHangTicks;
    mTilt = mFallDirection * kHangTilt;
    mPosition.y -= kDrop;
    SetTransform();
    PlayAt(Game != nullptr ? Game->mSoundCrack : nullptr, mPosition);
}

bool Bridge::Update() {
    if (Standing()) return true;
    if (--mCountdown > 0) return true;
    // The countdown passes 0 only once: later ticks take it to -1 and it is reset below, so the
    // crumble sounds a single time.
    if (mCountdown == 0) PlayAt(Game != nullptr ? Game->mSoundCrumble : nullptr, mPosition);
    mCountdown = 0;
    // The speed starts from 1 and goes 1.08, 1.17 and so on, reaching the cap of 50 on the 51st
    // falling tick.
    mFallSpeed = std::min(mFallSpeed * kFallGrowth, kMaxFallSpeed);
    mPosition.y -= mFallSpeed;
    if (mPosition.y <= kGoneY) return false;
    mTilt -= mFallDirection * kTiltPerTick;
    SetTransform();
    return true;
}
