/*
 * Counts a floor piece through its four phases and moves its collider in and out of the board's
 * collision list as they change. Update does both, with mRemoved recording that the collider is
 * out, so that PutBack adds it once and otherwise does nothing. Draw only asks Shown, which
 * follows the phase and, in the two flickering phases, the flicker timer.
 */
#include "game/courses/DFloor.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/util/Random.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

DFloor::DFloor(Board* board, const Vec3& position, MeshWorld& floorWorld)
    : CourseObject(board, floorWorld), mPosition(position), mPhaseTimer(gRandom.Next(kFirstSpellRange)) {
    mHome = position;
    mFlicker.mPeriod = kFlickerPeriod;
    ResetTransform();
    Matrix m;
    m.Translate(position.x, position.y, position.z);
    MultiplyTransform(m);
    mCollision.Build(*this);
}

MeshCollision* DFloor::TakeCollision() { return mCollision.Take(); }

void DFloor::SetPhase(Phase phase, int32_t timer) {
    mPhase = phase;
    mPhaseTimer = timer;
}

void DFloor::PutBack() {
    if (!mRemoved) return;
    mRemoved = false;
    if (mBoard != nullptr && mBoard->mCollision != nullptr) mBoard->mCollision->AddToColliderList(mCollision.Get());
}

void DFloor::NextPhase() {
    // The modulo closes the cycle: 3 + 1 gives 0, solid again.
    mPhase = static_cast<Phase>((mPhase + 1) % 4);
    mPhaseTimer = kPhaseTicks;
}

bool DFloor::Update() {
    mFlicker.Tick();
    switch (mPhase) {
        case kSolid:
        case kGone:
            // The timer is lowered before the test, so first spells of 0 and 1 both end on the
            // first tick.
            if (--mPhaseTimer <= 0) {
                NextPhase();
                // Leaving the gone phase makes the floor solid at once, while it is still
                // flickering back; leaving the solid phase finds nothing to put back.
                PutBack();
                if (Game != nullptr && Game->mSoundNeonFlicker != nullptr)
                    Game->mSoundNeonFlicker->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
            }
            break;
        case kFlickering:
        case kFlickeringBack:
            if (--mPhaseTimer <= 0) {
                NextPhase();
                // NextPhase has already run, so this tests the phase just entered.
                if (mPhase == kGone) {
                    mRemoved = true;
                    if (mBoard != nullptr && mBoard->mCollision != nullptr)
                        mBoard->mCollision->RemoveFromColliderList(mCollision.Get());
                } else {
                    PutBack();
                }
            }
            break;
    }
    return true;
}

bool DFloor::Shown() const {
    switch (mPhase) {
        case kSolid: return true;
        case kGone: return false;
        default: return mFlicker.mOn;
    }
}

void DFloor::Draw(bool top, int mode) {
    if (Shown()) CourseObject::Draw(top, mode);
}
