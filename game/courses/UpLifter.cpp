/*
 * Cycles a lift through waiting, rising, waiting and lowering. mCountdown counts ticks in the
 * waits and units still to go in the moves, and Move shifts the lift and the balls in its box
 * together, one unit at a time. Going down the same mTravel as up brings it back to its starting
 * height.
 */
#include "game/courses/UpLifter.h"

#include <cmath>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {

void PlayAt(Sound* GameApp::*sound, const Vec3& at, float volume) {
    if (Game == nullptr || Game->*sound == nullptr) return;
    (Game->*sound)->PlayAt(at.x, at.y, at.z, volume);
}

}  // namespace

UpLifter::UpLifter(Board* board, const Vec3& position, MeshWorld& liftWorld, int32_t travel)
    : CourseObject(board, liftWorld), mPosition(position), mTravel(travel != 0 ? travel : kDefaultTravel) {
    mHome = position;
    mCollision.Build(*this);
}

MeshCollision* UpLifter::TakeCollision() { return mCollision.Take(); }

bool UpLifter::InBox(const Vec3& ball) const {
    return std::fabs(ball.y - mPosition.y) < kBoxHeight && std::fabs(ball.x - mPosition.x) < kBoxAcross &&
           std::fabs(ball.z - mPosition.z) < kBoxAcross;
}

void UpLifter::Move(float dy) {
    // The lift moves before the box test, so a ball's offset is measured from the new height.
    mPosition.y += dy;
    mDirty = true;
    if (mBoard == nullptr) return;
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
        Ball* ball = mBoard->mBalls.Get(i);
        if (ball != nullptr && InBox(ball->mPosition)) ball->mPosition.y += dy;
    }
}

bool UpLifter::Update() {
    // The steps further down change mPosition after this, so the transform shows them one Update
    // later.
    if (mDirty) {
        ResetTransform();
        Matrix m;
        m.Translate(mPosition.x, mPosition.y, mPosition.z);
        MultiplyTransform(m);
        mDirty = false;
    }
    switch (mPhase) {
        case kWaitingBelow:
        case kWaitingAbove:
            if (--mCountdown <= 0) {
                mPhase = mPhase == kWaitingBelow ? kRising : kLowering;
                mCountdown = mTravel;
            }
            break;
        case kRising:
            for (int32_t step = 0; step < kRiseStepsPerTick; ++step) {
                // Counts units left: a travel of 150 clanks with 120, 80 and 40 to go.
                if (mCountdown % kClankEvery == 0) PlayAt(&GameApp::mSoundGearclank, mPosition, kClankVolume);
                Move(1.0f);
                if (--mCountdown <= 0) {
                    mPhase = kWaitingAbove;
                    mCountdown = kWaitAbove;
                    // Stops in mid-tick so the travel is exact: 100 units take 33 full ticks and
                    // one last step.
                    break;
                }
            }
            break;
        case kLowering:
            for (int32_t step = 0; step < kLowerStepsPerTick; ++step) {
                Move(-1.0f);
                if (--mCountdown <= 0) {
                    mPhase = kWaitingBelow;
                    mCountdown = kWaitBelow;
                    PlayAt(&GameApp::mSoundBridgeslam, mPosition, kSlamVolume);
                    break;
                }
            }
            break;
    }
    return true;
}
