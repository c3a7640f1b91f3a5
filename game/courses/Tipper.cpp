/*
 * Drives a tilting platform through a cycle of phases, one step per Update, with mWait timing the
 * rest and the hold and mTilt ending the two moves. List puts the collision into the board's
 * collision world as tipping starts and takes it out once the platform is flat, and ApplyTilt
 * turns mTilt into the transform.
 */
#include "game/courses/Tipper.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/util/Random.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {
constexpr int32_t kFirstRestSpread = 100;
constexpr int32_t kFirstRestMin = 50;
constexpr int32_t kTargetSpread = 25;
constexpr float kTargetMin = 45.0f;
constexpr float kTipGrowth = 1.05f;
constexpr float kReturnDecay = 0.85f;
}  // namespace

Tipper::Tipper(Board* board, MeshWorld& source) : CourseObject(board, source) {
    mWait = gRandom.Next(kFirstRestSpread) + kFirstRestMin;
}

// The board's list holds a bare pointer, so the collision leaves it before mCollision frees it.
Tipper::~Tipper() { List(false); }

void Tipper::TakeCollision(std::unique_ptr<MeshCollision> collision) {
    List(false);
    mCollision = std::move(collision);
    if (mCollision) {
        mCollision->ShareTransform(*this);
        LinkCollision(*mCollision);
    }
    if (mPhase != kResting) List(true);
}

void Tipper::List(bool on) {
    if (on == mListed || !mCollision) return;
    MeshCollision* world = mBoard != nullptr ? mBoard->mCollision : nullptr;
    if (world == nullptr) return;
    if (on)
        world->AddToColliderList(mCollision.get());
    else
        world->RemoveFromColliderList(mCollision.get());
    mListed = on;
}

bool Tipper::Update() {
    switch (mPhase) {
        case kResting:
            if (--mWait <= 0) {
                GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
                if (game != nullptr && game->mSoundPlatformtick != nullptr)
                    game->mSoundPlatformtick->PlayAt(mHome.x, mHome.y, mHome.z, kTickVolume);
                // From now on the balls meet the tipped platform.
                List(true);
                mPhase = kTipping;
                mTargetTilt = float(gRandom.Next(kTargetSpread)) + kTargetMin;
            }
            break;
        case kTipping:
            // Adding 1 gets the tilt off zero, which growth alone could not: 0, 1.05, 2.15, 3.31
            // degrees.
            mTilt = (mTilt + 1.0f) * kTipGrowth;
            if (!(mTilt < mTargetTilt)) {
                mTilt = mTargetTilt;
                mPhase = kHolding;
                mWait = kHoldTicks;
            }
            break;
        case kHolding:
            if (--mWait <= 0) mPhase = kReturning;
            break;
        case kReturning:
            // The decay alone would only creep toward zero; from 45 degrees it takes 24 ticks to
            // fall to 1 or less.
            mTilt *= kReturnDecay;
            if (mTilt <= 1.0f) {
                List(false);
                mTilt = 0.0f;
                mPhase = kResting;
                mWait = kRestTicks;
            }
            break;
    }
    ApplyTilt();
    return true;
}

void Tipper::ApplyTilt() {
    // mAppliedTilt starts at -9999, so the first Update places the platform at mHome.
    if (mTilt == mAppliedTilt) return;
    mAppliedTilt = mTilt;
    Matrix m;
    // The tilt comes first, about the model's own origin; turning or moving it earlier would tip
    // it about another axis or point.
    m.RotateZ(mTilt);
    m.RotateY(360.0f - mAngles.y);
    m.Translate(mHome.x, mHome.y, mHome.z);
    ResetTransform();
    MultiplyTransform(m);
}

void Tipper::Draw(bool top, int mode) {
    // A resting tipper is out of sight.
    if (mTilt != 0.0f) MeshWorld::Draw(top, mode);
}
