/*
 * Steers an enemy by feeding pushes to the common Ball physics. Each Update runs the ball's own
 * step, then picks an aim (a point circling home, home itself, or a player ball) and pushes
 * towards it; that push acts in the next step. Draw also decides whether the enemy lives: it sets
 * and counts down mAwakeTicks, which Update reads outside an arena. The bonus is paid in the step
 * that turns mActive from true to false.
 */
#include "game/core/BadBall.h"

#include <cstdio>

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/Mover.h"
#include "framework/graphics/Frustum.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"

namespace {

int FlatDistance(const Vec3& a, const Vec3& b) {
    return gMath.FastDistance2D(int(a.x), int(a.z), int(b.x), int(b.z));
}

}  // namespace

BadBall::BadBall(Board* board) : Ball(board) {}

BadBall::~BadBall() = default;

void BadBall::Initialize() {
    Ball::Initialize();
    SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    mOwner = -1;
    mCourseBounce = 0.5f;
    mBallBounce = 0.2f;
    mRadius = kRadius;
    mPushForce = kPushForce;
    mPushSpeedCap = kPushSpeedCap;
    mSpinAngle = 0.0f;
    mSpinDistance = kSpinDistance;
    mChaseRange = kChaseRange;
    mHomeRange = kHomeRange;
}

void BadBall::Accelerate(float x, float y, float z, float force) {
    // The base call comes first because for a slowed ball it sets mExtraRoll to 20 times the push,
    // which is then replaced by 6 times. The test below repeats the base's refusals, so a refused
    // push leaves the roll alone.
    Ball::Accelerate(x, y, z, force);
    // A slowed enemy spins its shell less than a player's ball.
    if (mSlowedTicks > 0 && !(mFadingIn || mStuck || mNoControlTicks > 0 || mDizzyTicks > kDizzyBlocksInput)) {
        mRollMatrix.mExtraRoll = Vec3(x, y, z) * 6.0f;
    }
}

Ball* BadBall::FindTarget() const {
    if (mBoard == nullptr || !mBoard->mStarted) return nullptr;
    Ball* target = nullptr;
    int best = 999999;
    const int32_t count = mBoard->mBalls.Count();
    for (int32_t k = 0; k < count; ++k) {
        Ball* ball = mBoard->mBalls.Get(k);
        if (ball == nullptr || !ball->mActive || ball->mFadingIn || ball->mRespawnGraceTicks > 0 || ball->mPiece ||
            !ball->HasOwner()) {
            continue;
        }
        const int d = FlatDistance(ball->mPosition, mPosition);
        if (d < best) {
            best = d;
            target = ball;
        }
    }
    return target;
}

void BadBall::PayKnockOutBonus() {
    if (mBoard == nullptr || mApp == nullptr) return;
    const float bonus = mApp->ScoreScale(kKnockOutBonus);
    char text[32];
    std::snprintf(text, sizeof text, "+%d", int(bonus));
    const int32_t count = mBoard->mBalls.Count();
    for (int32_t k = 0; k < count; ++k) {
        Ball* ball = mBoard->mBalls.Get(k);
        if (ball == nullptr || !ball->HasOwner() || FlatDistance(ball->mPosition, mPosition) >= kBonusRange) continue;
        PlayerRecord* record = ball->OwnerRecord();
        if (record == nullptr) continue;
        ball->SetMessage(text);
        record->mScore += bonus;
    }
}

void BadBall::Update() {
    // In a race it sleeps until it has been seen; an arena has no such rest.
    const bool arena = mApp && mApp->mRumble;
    // Asleep, not even the timers in Ball::Update run. Knocks from other balls still add to
    // mPushAccumulator and act on the first step after waking.
    if (!arena && mAwakeTicks == 0) return;

    const bool wasActive = mActive;
    Ball::Update();
    if (wasActive && !mActive) PayKnockOutBonus();

    const int dHome = FlatDistance(mPosition, mHome);
    Ball* target = FindTarget();
    Vec3 aim = mHome;
    if (float(dHome) <= kCircleRange) {
        aim.x += gMath.SinDeg(mSpinAngle) * mSpinDistance;
        aim.z += gMath.CosDeg(mSpinAngle) * mSpinDistance;
    }
    mSpinAngle += kSpinStep;
    // Both limits must hold: the enemy itself is within mHomeRange of its home, and the target
    // within mChaseRange of the enemy. A chase that leads too far therefore ends, and the aim
    // falls back to home.
    if (target && float(dHome) < mHomeRange && float(FlatDistance(target->mPosition, mPosition)) < mChaseRange) {
        aim = target->mPosition;
        // A small enemy runs from a bigger ball (towards its mirror point).
        if (mRadius < 0.7f * target->mRadius) aim = -target->mPosition;
    }
    const Vec3 d = aim - mPosition;
    // The length includes height although only x and z are pushed, so an aim far above or below
    // weakens the push: 30 across and 40 down give length 50 and a push of 0.6.
    const float length = d.Length();
    if (length > 0.0f) {
        Push(d.x / length, 0.0f, d.z / length);
    } else {
        Push(0.0f, 0.0f, 0.0f);
    }
}

void BadBall::Draw() {
    if (mApp == nullptr || mApp->mGraphics == nullptr) return;
    Graphics& graphics = *mApp->mGraphics;
    const Matrix identity;
    graphics.SetWorld(identity);
    if (graphics.mFrustum && !graphics.mFrustum->SphereVisible(mPosition.x, mPosition.y, mPosition.z, kViewRadius)) {
        graphics.SetWorld(graphics.mDefaultWorld);
        // With two players, being seen gives 2 ticks and each view that misses the enemy takes
        // one. Seen in one view and missed in the other it keeps at least 1 and stays awake;
        // missed by both in the next frame it falls asleep.
        if (mAwakeTicks > 0) --mAwakeTicks;
        return;
    }
    mAwakeTicks = mApp->mTwoPlayer ? 2 : 1;
    // The roll advances once a frame, however many views draw the ball. The stamp is set at the
    // end of a full draw, so a culled view does not use up the frame's roll.
    if (mFrameStamp != graphics.mFrameNumber) {
        mRollMatrix.SetPosition(mPosition.x, mPosition.y, mPosition.z, false);
        mRollMatrix.SetScale(mRadius / 27.0f);
        mRollMatrix.UpdateRoll();
    }
    graphics.SetDepthWrite(false);
    if (mGlow) {
        graphics.SetTint(Color(mGlowColor.r, mGlowColor.g, mGlowColor.b, 1.0f));
        graphics.SetAmbient(1.0f, 1.0f, 1.0f);
    }
    if (mApp->mMesh8Ball) mApp->mMesh8Ball->DrawAt(mRollMatrix);
    if (!mPiece && mApp->mSpriteBallborder) {
        mApp->mSpriteBallborder->DrawBillboard(mPosition.x, mPosition.y, mPosition.z, mRadius / 35.0f * 1.31f,
                                              &mShellMaterial);
    }
    if (mGlow) {
        graphics.SetAmbient(0.0f, 0.0f, 0.0f);
        graphics.ClearTint();
    }
    graphics.SetDepthWrite(true);
    if (mVisibility != 1.0f) graphics.ClearTint();
    mFrameStamp = graphics.mFrameNumber;
}

void BadBall::Break() {
    // Broken twice before the board takes it away (crushed as it lands, say),
    // it still leaves one pair of halves and one sound.
    if (mPiece || mGone) return;
    mMessage.clear();
    mGone = true;
    if (mApp) Play(mShrunk ? mApp->mSoundBallbreaksmall : mApp->mSoundBallbreak, 1.0f);
    // Two shell halves; there is no wumbler in an enemy.
    for (int32_t k = 1; k <= 2; ++k) MakePiece(k, mPosition, mGravityMode);
    SpawnSparks();
}
