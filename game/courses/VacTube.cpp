/*
 * Takes one ball at a time through a tube, by timed phases. While mCaptured is null each Update
 * looks for a ball to catch; once it is set, mCountdown runs the suck and then the travel, and the
 * ball is put at the exit and released. mCaptured is a bare pointer, so ForgetBall must be called
 * before a caught ball is deleted.
 */
#include "game/courses/VacTube.h"

#include <cmath>

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

VacTube::VacTube(Board* board, const Vec3& intake, const Vec3& exit, const Vec3& directionPoint)
    : mBoard(board), mIntake(intake), mExit(exit), mDirection(directionPoint - exit) {
    mDirection.SetLength(1.0f);
}

void VacTube::ForgetBall(Ball* ball) {
    if (ball == nullptr || ball != mCaptured) return;
    mCaptured = nullptr;
    mPhase = kDone;
}

void VacTube::Catch() {
    if (mBoard == nullptr) return;
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
        Ball* ball = mBoard->mBalls.Get(i);
        if (ball == nullptr) continue;
        const int across = gMath.FastDistance2D(static_cast<int>(ball->mPosition.x), static_cast<int>(ball->mPosition.z),
                                                static_cast<int>(mIntake.x), static_cast<int>(mIntake.z));
        if (across >= kCatchReach) continue;
        // The first ball over the intake decides: one too high or too low
        // is not caught, and neither is any ball after it this tick.
        if (std::fabs(ball->mPosition.y - mIntake.y) > kCatchHeight) return;
        mCaptured = ball;
        if (Game != nullptr && Game->mSoundVacOSux != nullptr)
            Game->mSoundVacOSux->PlayAt(mIntake.x, mIntake.y, mIntake.z, 1.0f);
        // Far longer than the 131 ticks of sucking and travelling; the release sets it back to
        // zero.
        ball->mNoControlTicks = kCaughtNoControlTicks;
        ball->mShiver = true;
        mPhase = kSucking;
        mCountdown = kSuckTicks;
        return;
    }
}

void VacTube::Update() {
    if (mCaptured == nullptr) {
        Catch();
        return;
    }
    Ball& ball = *mCaptured;
    if (mPhase == kSucking) {
        // The count is tested before it drops, so the hold covers 44 ticks, from 44 down to 1, and
        // lifts the ball 11 units.
        if (mCountdown < kHoldBelow) {
            ball.mStuck = true;
            ball.mPosition.y += kHoldRise;
        }
        if (--mCountdown <= 0) {
            mPhase = kTravelling;
            mCountdown = kTravelTicks;
            ball.mStuck = true;
            ball.mShiver = false;
        }
    } else if (mPhase == kTravelling) {
        // Pinning x and z keeps the ball in line with the intake while it climbs 84 units in 14
        // ticks; the 15th puts it at mExit.
        ball.mPosition.x = mIntake.x;
        ball.mPosition.z = mIntake.z;
        ball.mPosition.y += kTravelRise;
        if (--mCountdown <= 0) {
            mPhase = kDone;
            ball.mNoControlTicks = 0;
            ball.mPosition = mExit;
            ball.mStuck = false;
            ball.mRadius = kExitRadius;
            if (ball.mMover) ball.mMover->SetVelocity(mDirection * kExitSpeed);
            mCaptured = nullptr;
        }
    }
}
