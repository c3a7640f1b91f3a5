/*
 * Lowers a ball on a platform and brings the platform back. Land takes the ball and sets mBusy;
 * Update then sinks until the ground or the height floor stops it, counts down there and calls
 * Release, or starts a slow climb if the ball has left. mMoved gathers whether a tick changed the
 * height, so the transform is rebuilt once at its end.
 */
#include "game/courses/SinkPlatform.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"

SinkPlatform::SinkPlatform(Board* board, const Vec3& position, MeshWorld& templateWorld)
    : CourseObject(board, templateWorld), mPosition(position) {
    mHome = position;
    // Built from the platform itself: a touched part leads straight back here.
    mCollision = new MeshCollision(*this);
    PlaceTransform();
}

SinkPlatform::~SinkPlatform() {
    if (!mCollisionTaken) delete mCollision;
}

MeshCollision* SinkPlatform::TakeCollision() {
    if (mCollisionTaken) return nullptr;
    mCollisionTaken = true;
    return mCollision;
}

void SinkPlatform::ForgetBall(Ball* ball) {
    CourseObject::ForgetBall(ball);
    // Only the rider is dropped; a busy platform goes on sinking and counting down without it.
    if (ball != nullptr && mRider == ball) mRider = nullptr;
}

void SinkPlatform::Land(Ball* ball) {
    if (ball == nullptr || mBusy || mRising) return;
    mBusy = true;
    mRising = false;
    mCountdown = ball->HasOwner() ? kHoldTicks : kHoldTicksNobody;
    mRider = ball;
    ball->mFrozen = true;
    ball->mVisibility = 1.0f;
}

void SinkPlatform::Release() {
    if (mRider != nullptr) {
        mRider->mWaiting = false;
        mRider->mFrozen = false;
        mRider->SpawnSparks();
    }
    mRising = true;
    mBusy = false;
    // Jumping straight home leaves the rising branch of the same Update nothing to climb: it
    // clamps the height and clears mRising, so this return takes one tick.
    mPosition.y = mHome.y;
    GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
    if (game != nullptr && game->mSoundBonuspop != nullptr) game->mSoundBonuspop->Play(1.0f);
    mRider = nullptr;
}

bool SinkPlatform::Update() {
    if (mBusy) {
        const float y0 = mPosition.y;
        mPosition.y -= kSinkPerTick;
        // Without a board collision this stays 0, which counts as the bottom, so the platform
        // holds its height and just counts down.
        float drop = 0.0f;
        if (mBoard != nullptr && mBoard->mCollision != nullptr) {
            const Vec3 start(mPosition.x, mPosition.y - kCastDrop, mPosition.z);
            const Vec3 stop = mBoard->mCollision->SphereCast(start, Vec3(0.0f, -1.0f, 0.0f), 1.0f);
            drop = (stop - mPosition).Length();
        }
        bool released = false;
        if (drop == 0.0f || drop < kLowest || mPosition.y < kLowest) {
            // Takes back the step just made: from 200 the platform sinks to 80, tries 72, and is
            // put back to 80 on each tick of the countdown.
            mPosition.y += kSinkPerTick;
            if (mRider != nullptr) {
                mRider->mFrozen = false;
                const PlayerRecord* owner = mRider->OwnerRecord();
                GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
                const bool computer = owner != nullptr && game != nullptr && owner->mIndex >= 0 &&
                                      owner->mIndex < GameApp::kControllerSlots &&
                                      game->mControllerCode[owner->mIndex] == GameApp::kComputerPlayer;
                if (computer) mRider->mWaiting = false;
            }
            if (--mCountdown <= 0) {
                Release();
                released = true;
            }
        }
        if (mPosition.y != y0) mMoved = true;
        if (mRider != nullptr && !released) {
            // The ball is pinned to the platform only in ticks that moved it. At rest it moves by
            // itself, and with the platform at 80 it counts as gone once below 60.
            if (mMoved) {
                mRider->mPosition.y = mPosition.y + kRideHeight;
            } else if (mPosition.y - kDropOff > mRider->mPosition.y) {
                // The ball has rolled off at the bottom.
                mBusy = false;
                mRising = true;
                mRider = nullptr;
            }
        }
    }
    if (mRising) {
        mMoved = true;
        // A platform at or below height 0 would never climb by a factor.
        const float next = mPosition.y * kRiseFactor;
        // The larger step wins: from 80 the factor gives 84, but from 10 it gives only 10.5, so
        // the platform goes to 11.
        mPosition.y = next > mPosition.y + 1.0f ? next : mPosition.y + 1.0f;
        if (mPosition.y > mHome.y) {
            mPosition.y = mHome.y;
            mRising = false;
        }
    }
    if (mMoved) {
        PlaceTransform();
        mMoved = false;
    }
    return true;
}

void SinkPlatform::PlaceTransform() {
    ResetTransform();
    Matrix m;
    m.Translate(mPosition.x, mPosition.y, mPosition.z);
    MultiplyTransform(m);
}
