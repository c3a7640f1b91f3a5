/*
 * Each tick draws a stride, walks or squashes the block, builds its matrix and its shadow's from
 * the new position, and only then looks for a ball. A smash found in one tick therefore starts to
 * flatten the block in the next. The smashed flag never goes back, so walking, steps and feet end
 * for good. Draw changes none of this state and relies on the stride, heading and shadow the last
 * Update left.
 */
#include "game/courses/BlockDawg.h"

#include <algorithm>
#include <climits>

#include "framework/geometry/Math.h"
#include "framework/geometry/SplinePath.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/Particle.h"

namespace {
// The shadow's draw moves the depth range this much further back.
constexpr float kShadowDepthBias = 0.11f;
}  // namespace

BlockDawg::BlockDawg(Board* board, const Vec3& position, SplinePath& path, MeshWorld& templateWorld)
    : SolidCourseObject(board, position, templateWorld), mPath(&path), mPosition(position) {
    mPathPosition = float(gRandom.Next(path.PointCount() - 2));
}

void BlockDawg::Walk() {
    // Ten points make nine segments, so the position runs from 0 up to 9. A stride from 8.9 to 9.1
    // wraps to 0.1, keeping the overshoot. One subtraction is enough, as a stride is at most
    // 0.255.
    const float loop = float(mPath->PointCount() - 1);
    mPathPosition += mStepLength;
    if (mPathPosition >= loop) mPathPosition -= loop;
    const Vec3 p = mPath->PointAt(mPathPosition);
    Vec3 direction(p.x - mPosition.x, 0.0f, p.z - mPosition.z);
    direction.SetLength(1.0f);
    // A step without movement on the ground keeps the former heading, so the matrices still have a
    // direction to face.
    if (!direction.IsZero()) mDirection = direction;
    mPosition.x = p.x;
    mPosition.z = p.z;
}

void BlockDawg::Squash() {
    // From 25 the lift halves to 12.5, 6.25, 3.125 and 1.5625; the fifth call gives 0.78, which
    // snaps to 0 and sets off the burst.
    mLift *= 0.5f;
    if (mLift > 1.0f) return;
    mLift = 0.0f;
    if (mBurstDone) return;
    mBurstDone = true;
    GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
    PlayAt(game != nullptr ? game->mSoundDawgsmash : nullptr, mPosition, 1.0f);
    if (mBoard == nullptr) return;
    for (int k = 0; k < kSparks; ++k) {
        const float a = float(k * 20);
        auto* spark = new Particle(game);
        spark->mPosition = Vec3(mPosition.x + 50.0f * gMath.SinDeg(a), mPosition.y + 25.0f,
                                mPosition.z + 50.0f * gMath.CosDeg(a));
        // A divisor of 20 to 39 gives each spark an outward speed between 0.5 and about 0.26.
        const float slow = float(gRandom.Next(20) + 20);
        spark->mVelocity = Vec3(10.0f * gMath.SinDeg(a) / slow, 0.0f, 10.0f * gMath.CosDeg(a) / slow);
        mBoard->mEffects.Add(spark);
    }
}

bool BlockDawg::BallNear() const {
    if (mBoard == nullptr || mBoard->mBalls.Count() == 0) return false;
    // If the list holds only nulls this stays at its maximum, and no ball counts as near.
    int least = INT_MAX;
    for (int32_t k = 0; k < mBoard->mBalls.Count(); ++k) {
        const Ball* ball = mBoard->mBalls.Get(k);
        if (ball == nullptr) continue;
        least = std::min(least, gMath.FastDistance2D(int(mPosition.x), int(mPosition.z), int(ball->mPosition.x),
                                                     int(ball->mPosition.z)));
    }
    return least <= kSmashRange;
}

bool BlockDawg::Update() {
    mStepLength = float(gRandom.Next(10)) * 0.025f + 0.03f;
    const bool walking = !mSmashed;
    if (walking)
        Walk();
    else
        Squash();

    Matrix m;
    m.Face(mDirection.x, mDirection.y, mDirection.z);
    if (walking) m.RotateZ(float(gRandom.Next(3, true)));
    m.Translate(mPosition.x, mPosition.y, mPosition.z);
    // The lift goes into the matrix alone; mPosition stays at ground level for the shadow, the
    // sounds and the range test.
    m.Translate(0.0f, mLift + (walking ? float(gRandom.Next(3, true)) : 0.0f), 0.0f);

    mShadow.Identity();
    if (mVariant) mShadow.Scale(1.0f, 1.0f, 1.75f);
    mShadow.Face(mDirection.x, mDirection.y, mDirection.z);
    mShadow.Translate(0.0f, 3.0f, 0.0f);
    mShadow.Translate(mPosition.x, mPosition.y, mPosition.z);

    Install(m);

    if (!mSmashed && BallNear()) mSmashed = true;

    // The countdown must fall below zero, so steps sound 16 ticks apart, the first on the first
    // Update. A smash found just above already silences this step.
    if (--mStepCountdown < 0 && !mSmashed) {
        mStepCountdown = kStepTicks;
        GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
        if (game != nullptr) PlayAt(mNextStepSound ? game->mSoundDawgstep2 : game->mSoundDawgstep1, mPosition, kStepVolume);
        mNextStepSound = !mNextStepSound;
    }
    return true;
}

void BlockDawg::Draw(bool top, int mode) {
    MeshWorld::Draw(top, mode);
    GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
    Graphics* graphics = game != nullptr ? game->mGraphics : nullptr;
    if (graphics == nullptr) return;
    if (!mSmashed) {
        // Strides of 0.03 to 0.255 give 1 to 10 here, so the feet scatter wider the faster the
        // block walks.
        const int j = int(mStepLength * 40.0f);
        struct Foot {
            float side, offset;
        };
        const float v = mVariant ? 1.0f : 0.0f;
        const Foot feet[4] = {{15.0f, 30.0f * v}, {-15.0f, 30.0f * v}, {15.0f, -30.0f}, {-15.0f, -30.0f}};
        const int count = mVariant ? 4 : 2;
        for (int f = 0; f < count; ++f) {
            Matrix foot;
            foot.Translate(feet[f].side, 0.0f, float(gRandom.Next(j, true)) + feet[f].offset);
            foot.RotateY(float(gRandom.Next(30, true)));
            foot.RotateX(float(gRandom.Next(45, true)));
            foot.Face(mDirection.x, mDirection.y, mDirection.z);
            foot.Translate(0.0f, 22.0f, 0.0f);
            foot.Translate(mPosition.x + float(gRandom.Next(j, true)), mPosition.y + float(gRandom.Next(j)),
                           mPosition.z + float(gRandom.Next(j, true)));
            Mesh* shoe = gRandom.Next(2) == 0 ? game->mMeshDawgshoe : game->mMeshDawgshoe2;
            if (shoe != nullptr) shoe->DrawAt(foot);
        }
    }
    if (game->mMeshDawgshadow != nullptr) {
        graphics->SetDepthRange(graphics->mNear + kShadowDepthBias, graphics->mFar + kShadowDepthBias);
        game->mMeshDawgshadow->DrawAt(mShadow);
        // Takes the bias off again; leaving between the two calls would shift the depth of what is
        // drawn later.
        graphics->SetDepthRange(graphics->mNear - kShadowDepthBias, graphics->mFar - kShadowDepthBias);
    }
}
