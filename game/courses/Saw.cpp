/*
 * Moves a chopping saw along a spline. Once alerted, each Update either counts down a pause or
 * takes one path step and one blade step, then installs the new matrix. MoveBlade enters the
 * pauses and Pause leaves them, so the two together drive the state cycle.
 */
#include "game/courses/Saw.h"

#include "framework/geometry/SplinePath.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

Saw::Saw(Board* board, const Vec3& position, SplinePath& path, MeshWorld& templateWorld)
    : SolidCourseObject(board, position, templateWorld), mPath(&path), mPosition(position) {}

void Saw::Pause(Sound* raiseSound) {
    // The old value is tested, so a pause of 2 holds for two ticks: 2 returns, 1 moves on.
    const int32_t before = mPause--;
    if (before > 1) return;
    mState = mState == kTopPause ? kLowering : mState + 1;
    if (mState == kRaising) PlayAt(raiseSound, mPosition, 1.0f);
}

bool Saw::Travel(float step) {
    mPathPosition += step;
    // The position keeps growing past the end, so every later call also returns false. With 5
    // points the limit is 4.
    if (mPathPosition >= float(mPath->PointCount() - 1)) return false;
    const Vec3 p = mPath->PointAt(mPathPosition);
    Vec3 direction(p.x - mPosition.x, 0.0f, p.z - mPosition.z);
    direction.SetLength(1.0f);
    // A step with no horizontal movement keeps the last direction, so the saw always has a way to
    // face.
    if (!direction.IsZero()) mDirection = direction;
    mPosition.x = p.x;
    mPosition.z = p.z;
    return true;
}

void Saw::MoveBlade() {
    if (mState == kLowering) {
        // The first raising tick ends at 3.75; from there 38 ticks of lowering reach -100.75, and
        // 27 of raising end at 0.5.
        mDip -= kLower;
        if (mDip <= kBottom) {
            mState = kBottomPause;
            mPause = kBottomTicks;
        }
    } else if (mState == kRaising) {
        mDip += kRaise;
        if (mDip > 0.0f) {
            mState = kTopPause;
            mPause = kTopTicks;
        }
    }
}

bool Saw::Update() {
    if (!mAlert) return true;
    if (mState == kBottomPause || mState == kTopPause) {
        Pause(mBoard != nullptr && mBoard->Game != nullptr ? mBoard->Game->mSoundSaw : nullptr);
        return true;
    }
    if (mState != kLowering && mState != kRaising) return true;
    Matrix m;
    m.RotateZ(180.0f);  // the blade hangs upside down
    // Travel runs before Face and Translate so that they use this tick's direction and place. Its
    // result is not needed, since the blade goes on chopping at the path's end.
    Travel(kStep);
    m.Face(mDirection.x, mDirection.y, mDirection.z);
    m.Translate(mPosition.x, mPosition.y, mPosition.z);
    MoveBlade();
    m.Translate(0.0f, mDip, 0.0f);
    Install(m);
    return true;
}
