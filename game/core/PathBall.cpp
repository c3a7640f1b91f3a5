/*
 * Steers a ball by pushing it each tick towards a point that moves ahead along the path, so the
 * ball chases the path rather than being placed on it. Drawing rebuilds the roll matrix, then
 * draws the shell mesh and a border sprite.
 */
#include "game/core/PathBall.h"

#include "framework/geometry/Mesh.h"
#include "framework/geometry/SplinePath.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"

PathBall::PathBall(Board* board, SplinePath* path) : Ball(board), mPath(path) {
    mColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    // Opaque blue, not the see-through shell of a player's ball.
    mShellMaterial.mDiffuse = Color(0.0f, 0.0f, 1.0f, 1.0f);
    mShellMaterial.mTranslucent = false;
}

void PathBall::Update() {
    mPushSpeedCap = kPushSpeedCap;
    Ball::Update();
    // Without a path, or while inactive, the ball still gets the base update, but its path
    // position stands still.
    if (!mActive || mPath == nullptr) return;
    mPathPosition += kPathStep;
    const Vec3 p = mPath->PointAt(mPathPosition);
    Vec3 push(p.x - mPosition.x, 0.0f, p.z - mPosition.z);
    // The push has the same strength however far off the point is; only its direction varies.
    push.SetLength(kPushLength);
    Push(push.x, push.y, push.z);
}

void PathBall::Draw() {
    if (mApp == nullptr || mApp->mGraphics == nullptr) return;
    Graphics& graphics = *mApp->mGraphics;
    // UpdateRoll leaves the previous position as it was, so a second roll in the same frame would
    // turn the shell again for the same move.
    if (mFrameStamp != graphics.mFrameNumber) {
        mRollMatrix.SetPosition(mPosition.x, mPosition.y, mPosition.z, false);
        mRollMatrix.SetScale(mRadius / 27.0f);
        mRollMatrix.UpdateRoll();
    }
    graphics.SetDepthWrite(false);
    if (mApp->mMeshFunBall) mApp->mMeshFunBall->DrawAt(mRollMatrix);
    if (!mPiece && mApp->mSpriteBallborder) {
        mApp->mSpriteBallborder->DrawBillboard(mPosition.x, mPosition.y, mPosition.z, mRadius / 35.0f * 1.31f,
                                              &mShellMaterial);
    }
    graphics.SetDepthWrite(true);
    if (mVisibility != 1.0f) graphics.ClearTint();
    mFrameStamp = graphics.mFrameNumber;
}
