/*
 * Fades a piece on every tick but moves it only on every fifth, spending the pushes gathered since
 * the last move in one step. That step loads the colliders, has the mover find the next position,
 * then works out the running pose, roll matrix and draw order from it. Drawing picks a mesh by
 * piece number and uses that pose and matrix between moves.
 */
#include "game/core/BallShard.h"

#include <cmath>

#include "framework/geometry/Mesh.h"
#include "framework/geometry/Mover.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"

namespace {

// Level-5 gravity for a body of the mover's default radius.
constexpr float kShardGravity = 196.8f / (25.0f / 4.25f);

}  // namespace

BallShard::BallShard(Board* board) : Ball(board) {
    mMover->mRecording = false;
    mMover->SetGravityStrength(kShardGravity);
}

void BallShard::Update() {
    mVisibility -= kPieceFade;
    if (mVisibility < 0.0f) {
        mVisibility = 0.0f;
        mGone = true;
    }
    // One coarse step of five ticks' worth every fifth tick.
    if (++mStepCounter < kStepEvery) return;
    // The counter starts at 5, so the first update already moves; this reset spaces the later
    // moves.
    mStepCounter = 0;
    mPreviousPosition = mPosition;
    const Vec3 push = mPushAccumulator;
    mPushAccumulator = Vec3();
    AddColliders(mNoCourseCollisionTicks < 1, false);
    mCourseCollider.mBounceBase = 0.0f;
    Vec3 next;
    mMover->Move(next, mPosition, push, Vec3(mRadius, mRadius, mRadius), kCoarseStep);
    mMover->SetGravityStrength(kShardGravity);
    // Under 0.25 units of travel the pose holds still; from 1 unit up it advances by the full 0.2.
    float s = 0.2f * (mPosition - next).Length();
    if (s < 0.05f) s = 0.0f;
    if (s > 0.2f) s = 0.2f;
    mRunFrame += s;
    // 4.1 wraps to 1.1, so the cycle repeats poses 1 to 3 without returning to 0.
    if (mRunFrame >= 4.0f) mRunFrame -= 3.0f;
    mMover->ClearColliders();
    mRollVolume *= 0.99f;
    mLastDisplacement = next - mPosition;
    mPosition = next;
    mRollMatrix.SetPosition(next.x, next.y, next.z, true);
    mRollMatrix.SetScale(mRadius / 26.0f * 1.05f);
    mRollMatrix.UpdateRoll();
    TurnFacing();
    mDrawOrderKey = int32_t(std::sqrt((mPosition - Vec3(100000.0f, 100000.0f, -100000.0f)).LengthSquared()));
}

void BallShard::Draw() {
    if (mApp == nullptr || mApp->mGraphics == nullptr) return;
    Graphics& graphics = *mApp->mGraphics;
    const Color tint(mColor.r, mColor.g, mColor.b, 0.5f * mVisibility);
    if (mPieceNumber == 3) {
        graphics.SetTint(tint);
        const int frame = int(mRunFrame);
        Mesh* wumbler = frame >= 0 && frame < GameApp::kWumblerPoses ? mApp->mMeshWumbler[frame] : nullptr;
        if (wumbler) wumbler->DrawAt(mRollMatrix);
    } else {
        Mesh* half = mPieceNumber == 1 ? mApp->mMeshSphereBreak1 : mApp->mMeshSphereBreak2;
        graphics.SetDepthWrite(false);
        graphics.SetTint(tint);
        if (half) {
            half->DrawAt(mRollMatrix);
            // Reversed culling draws the shell's other side. With depth writes off, neither pass
            // hides the other.
            graphics.SetCullMode(platform::CullMode::Clockwise, true);
            half->DrawAt(mRollMatrix);
            graphics.SetCullMode(platform::CullMode::CounterClockwise, true);
        }
        graphics.SetDepthWrite(true);
    }
    graphics.ClearTint();
    if (mFrameStamp != graphics.mFrameNumber) {
        mRollMatrix.SetPosition(mPosition.x, mPosition.y, mPosition.z, false);
        mRollMatrix.UpdateRoll();
    }
}
