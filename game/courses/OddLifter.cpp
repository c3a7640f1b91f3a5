/*
 * Runs the lift through its phases: Drop() starts the fall, and Update() advances the current
 * phase by one tick, then calls Place() if the drop distance has changed. Place() rebuilds the
 * transform from the home point and that distance, so no error builds up in the matrix.
 */
#include "game/courses/OddLifter.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/GameApp.h"

namespace {

void PlayAt(Sound* GameApp::*sound, const Vec3& at, float volume) {
    if (Game == nullptr || Game->*sound == nullptr) return;
    (Game->*sound)->PlayAt(at.x, at.y, at.z, volume);
}

}  // namespace

OddLifter::OddLifter(Board* board, const Vec3& position) : OddLifter(board, position, *Game->mWorldLevel6Lifter) {}

OddLifter::OddLifter(Board* board, const Vec3& position, MeshWorld& liftWorld) : CourseObject(board, liftWorld) {
    mHome = position;
    mCollision.Build(*this);
}

MeshCollision* OddLifter::TakeCollision() { return mCollision.Take(); }

void OddLifter::Drop() {
    if (mPhase != kResting) return;
    mPhase = kDropping;
    mDropSpeed = kFirstDropSpeed;
    PlayAt(&GameApp::mSoundBridgeslam, mHome, 0.75f);
}

void OddLifter::Place() {
    ResetTransform();
    Matrix m;
    m.Translate(mHome.x, mHome.y - mDrop, mHome.z);
    MultiplyTransform(m);
}

bool OddLifter::Update() {
    switch (mPhase) {
        case kDropping:
            mDrop += mDropSpeed;
            mDropSpeed += kDropSpeedUp;
            // The fall after n ticks is n * n / 4: 90.25 on the 19th, then 100 on the 20th, which
            // is cut back to 95.
            if (mDrop > kDropDepth) {
                mDrop = kDropDepth;
                mWait = kLieTicks;
                mClick = kClickTicks;
                mPhase = kLying;
            }
            break;
        case kLying:
            if (--mWait <= 0) mPhase = kRatcheting;
            break;
        case kRatcheting:
            mDrop -= kClimbPerTick;
            // Twenty ticks of climbing lift 10 units, and the jump adds 3 more.
            if (--mClick == 0) {
                mClick = kClickTicks;
                mDrop -= kClickJump;
                PlayAt(&GameApp::mSoundGearclank, mHome, 0.5f);
            }
            if (mDrop <= 0.0f) {
                mDrop = 0.0f;
                mPhase = kResting;
            }
            break;
        case kResting:
            break;
    }
    // The initial -1 makes the first tick place the lift even at rest; later, a lift standing at 0
    // or 95 is left alone.
    if (static_cast<float>(mAppliedDrop) != mDrop) {
        Place();
        mAppliedDrop = static_cast<int32_t>(mDrop);
    }
    return true;
}
