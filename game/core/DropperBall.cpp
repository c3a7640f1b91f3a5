/*
 * Moves and draws a ball that falls through the course, then rolls on it and at last fades away.
 * The constructor starts a tick count that keeps the course out of the colliders, and Update makes
 * one physics move per tick. Once Break lowers mFade, Update stops adding colliders and counts the
 * fade down until mGone is set. The draw methods show the same sprite ball and a shadow at a
 * height looked up once.
 */
#include "game/core/DropperBall.h"

#include <cmath>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

DropperBall::DropperBall(Board* board) : Ball(board) {
    mMover->mRecording = false;
    mNoCourseCollisionTicks = kDropThroughTicks;
}

void DropperBall::Initialize() {}

void DropperBall::Break() {
    // No sound and no pieces: it fades away.
    if (mFade == 1.0f) mFade = 0.99f;
}

void DropperBall::Update() {
    if (mNoCourseCollisionTicks > 0) --mNoCourseCollisionTicks;
    const Vec3 push = mPushAccumulator;
    // Cleared once copied, so a push acts for a single step.
    mPushAccumulator = Vec3();
    const bool whole = mFade == 1.0f;
    AddColliders(mNoCourseCollisionTicks == 0 && whole, whole && !mPiece);
    // A dropper at rest on the ground never quite stops.
    Vec3& v = mMover->mVelocity;
    if (std::fabs(v.y) < 1.0f && v.Length() < kMinimumRoll) v.SetLength(kMinimumRoll);
    Vec3 next;
    mMover->Move(next, mPosition, push, Vec3(mRadius, mRadius, mRadius), kStepTime);
    if (mStuck || mFadingIn) next = mPosition;
    mMover->ClearColliders();
    if (!mPiece && mBoard) {
        for (const TouchRecord& touch : mMover->mTouches) mBoard->OnEvent(this, touch);
    }
    SetGravityLevel(kGravityLevel);
    mPreviousPosition = mPosition;
    mPosition = next;
    mDrawOrderKey = int32_t(std::sqrt((mPosition - Vec3(100000.0f, 100000.0f, -100000.0f)).LengthSquared()));
    // An inactive dropper fades too, without a call to Break.
    if (mFade != 1.0f || !mActive) {
        mFade -= kFadeStep;
        if (mFade <= 0.0f) mGone = true;
    }
}

void DropperBall::Draw() {
    if (mApp == nullptr || mApp->mGraphics == nullptr) return;
    Graphics& graphics = *mApp->mGraphics;
    if (mFade < 1.0f) graphics.SetTintAlpha(mFade);
    graphics.SetDepthWrite(false);
    if (mApp->mSpriteChrome) mApp->mSpriteChrome->DrawBillboard(mPosition.x, mPosition.y, mPosition.z, 1.33f);
    graphics.SetDepthWrite(true);
    graphics.ClearTint();
    mFrameStamp = graphics.mFrameNumber;
}

void DropperBall::DrawShadow() {
    if (mApp == nullptr || mApp->mSpriteChromeshadow == nullptr) return;
    if (!mShadowLooked && mBoard && mBoard->mWorld) {
        // Found once: the course's shadow point does not move.
        mShadowLooked = true;
        mShadowHeight = mBoard->mWorld->FindPoint(kShadowPoint, &mHasShadow).y;
    }
    if (!mHasShadow) return;
    // With the shadow height at 0, a ball at 12 or lower draws no shadow.
    if (mPosition.y - 12.0f > mShadowHeight) {
        mApp->mSpriteChromeshadow->DrawBillboard(mPosition.x, mShadowHeight + 12.0f, mPosition.z, 1.0f);
    }
}
