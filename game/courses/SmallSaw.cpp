/*
 * Drives a saw that waits for its alert, follows its path and then falls away. Update runs two
 * sub-steps a tick, and SubStep acts on the state shared with the base class: travel, pause or
 * fall. A false result passes up through Update as the sign that the saw is finished.
 */
#include "game/courses/SmallSaw.h"

#include "framework/geometry/SplinePath.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/courses/Fallout.h"

SmallSaw::SmallSaw(Board* board, const Vec3& position, SplinePath& path, MeshWorld& templateWorld,
                   Fallout* fallout)
    : Saw(board, position, path, templateWorld), mFallout(fallout) {
    mDip = kStartDip;
    mState = kRaising;
}

void SmallSaw::InstallAt(float dip) {
    // Scaling comes before the moves, so only the mesh shrinks; at the start the saw sits 100 + 25
    // = 125 below its position.
    Matrix m;
    m.Scale(kScale, kScale, kScale);
    m.Face(mDirection.x, mDirection.y, mDirection.z);
    m.Translate(mPosition.x, mPosition.y, mPosition.z);
    m.Translate(0.0f, dip + kOffset, 0.0f);
    Install(m);
}

bool SmallSaw::SubStep() {
    if (mState == kLowering || mState == kRaising) {
        if (!Travel(kStep)) {
            // Leaving the travelling states here means the fallout is dropped once.
            mState = kFalling;
            // A course without a fallout has nothing to drop.
            if (mFallout != nullptr) mFallout->Drop();
        }
        MoveBlade();
        InstallAt(mDip);
    } else if (mState == kBottomPause || mState == kTopPause) {
        Pause(mBoard != nullptr && mBoard->Game != nullptr ? mBoard->Game->mSoundSawspeedy : nullptr);
    } else if (mState == kFalling) {
        mDip -= mFallSpeed;
        mFallSpeed *= kFallGrowth;
        InstallAt(mDip);
        if (mDip < kGoneDip) return false;
    }
    return true;
}

bool SmallSaw::Update() {
    if (!mAlert) return true;
    mHidden = false;
    for (int sub = 0; sub < 2; ++sub)
        if (!SubStep()) return false;
    return true;
}

void SmallSaw::Draw(bool top, int mode) {
    if (!mHidden) MeshWorld::Draw(top, mode);
}
