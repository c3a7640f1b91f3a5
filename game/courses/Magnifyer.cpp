/*
 * Steers a floating glass after the ball at the head of a queue, heats that ball while it is near
 * and breaks it when it is hot enough. Touch adds balls to the queue; Update moves the glass and
 * passes the head ball to Burn, which removes it once broken so that the next one becomes the
 * target. Draw reads the position, angle and bob phase that Update leaves. The queue does not own
 * its balls, so a ball must be removed before it is deleted.
 */
#include "game/courses/Magnifyer.h"

#include <cmath>

#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/ColorParticle.h"
#include "game/core/SmokeParticle.h"

namespace {
// Smoke from a broken ball lasts half as long again.
constexpr float kSmokeFadeFactor = 0.6666667f;
constexpr float kSmokeSpeed = 2.0f;
constexpr float kTiltX = 8.0f, kTiltZ = 12.0f;
}  // namespace

Magnifyer::Magnifyer(Board* board, const Vec3& position, Mesh* mesh)
    : mPosition(position), mBoard(board), mMesh(mesh) {}

Magnifyer::~Magnifyer() { mTargets.Clear(); }

void Magnifyer::Touch(Ball* ball) {
    if (ball == nullptr) return;
    // Tested before the ball is added, so only a touch on an empty queue turns the glass. From 90
    // the target becomes 270 or -90, reached in 360 ticks at half a degree each.
    if (mTargets.Count() == 0) mTargetAngle += gRandom.Next(2) == 0 ? 180.0f : -180.0f;
    if (!mTargets.Contains(ball)) mTargets.Add(ball);
}

void Magnifyer::Remove(Ball* ball) {
    while (mTargets.Contains(ball)) mTargets.Remove(ball);
}

void Magnifyer::Update() {
    mBobPhase += 1.0f;
    // Every flag is cleared first, so after the tick only a ball heated in this very tick is still
    // marked as burning.
    if (mBoard != nullptr)
        for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) mBoard->mBalls.Get(i)->mBurning = false;

    if (Ball* target = mTargets.Get(0)) {
        const Vec3 d = target->mPosition - mPosition;
        const float length = d.Length();
        // Adds a pull of fixed size towards the ball; the length test avoids dividing by zero when
        // the two coincide. For an offset of (30, -40, 0) the length is 50 and the pull is (0.57,
        // -0.76, 0), of which the next line drops the height so the glass stays level.
        if (length > 0.0f) mVelocity = mVelocity + d * (kPull / length);
        mVelocity.y = 0.0f;
        if (mVelocity.Length() > kTopSpeed) mVelocity.SetLength(kTopSpeed);
        mPosition = mPosition + mVelocity;
        Burn(*target);
    } else {
        mPosition = mPosition + mVelocity;
        // Each tick keeps 95 percent of the speed, so from the top speed of 6 the glass coasts
        // about 120 units in all.
        mVelocity = mVelocity * kDrift;
    }

    if (mAngle < mTargetAngle) {
        // Stopping at the target keeps the angle from stepping past it and swinging back and
        // forth.
        mAngle = std::fmin(mAngle + kTurnStep, mTargetAngle);
    } else if (mAngle > mTargetAngle) {
        mAngle = std::fmax(mAngle - kTurnStep, mTargetAngle);
    }
}

void Magnifyer::Burn(Ball& ball) {
    // Only x and z count, so the height of the glass above the ball does not matter.
    const int apart = gMath.FastDistance2D(int(ball.mPosition.x), int(ball.mPosition.z), int(mPosition.x),
                                           int(mPosition.z));
    if (apart >= kBurnReach) return;
    GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
    ball.mBurning = true;
    ball.mHeat += kHeatPerTick;
    if (mBoard != nullptr) {
        // A puff of smoke round the ball, wider and darker as it heats.
        const int32_t spread = int32_t(ball.mHeat * 10.0f);
        auto* puff = new ColorParticle(game);
        const float dx = float(gRandom.Next(spread, true));
        const float dz = float(gRandom.Next(spread, true));
        puff->mPosition = Vec3(ball.mPosition.x + dx, ball.mPosition.y, ball.mPosition.z + dz);
        puff->mVelocity = Vec3(0.0f, float((gRandom.Next(10) + 1) / 10), 0.0f);
        const float shade = 1.0f - ball.mHeat;
        puff->mColor = Color(shade, shade, shade, 1.0f);
        mBoard->mEffects.Add(puff);
    }
    if (ball.mHeat <= kBreakHeat) return;
    ball.Break();
    // The heat starts again from zero and the ball leaves the queue, so it is not chased again
    // until another touch.
    ball.mHeat = 0.0f;
    Remove(&ball);
    if (mBoard == nullptr) return;
    for (int k = 0; k < kSmokePuffs; ++k) {
        // The 24 puffs at 15 degrees apart make one full ring; puff 6 is at 90 degrees and moves
        // along x.
        const float a = 15.0f * float(k);
        auto* smoke = new SmokeParticle(game);
        smoke->mPosition = ball.mPosition;
        smoke->mVelocity = Vec3(kSmokeSpeed * gMath.SinDeg(a), 0.0f, kSmokeSpeed * gMath.CosDeg(a));
        smoke->mFadeRate *= kSmokeFadeFactor;
        mBoard->mEffects.Add(smoke);
    }
}

void Magnifyer::Draw() {
    if (mMesh == nullptr) return;
    Matrix transform;
    transform.RotateX(kTiltX);
    transform.RotateZ(kTiltZ);
    transform.RotateY(mAngle);
    transform.Translate(mPosition.x, mPosition.y + kBobHeight * gMath.SinDeg(mBobPhase), mPosition.z);
    mMesh->DrawAt(transform);
}
