/*
 * Drives a mace arm round a cycle of four phases, with the swing angle and a wait counter as the
 * only moving state. Update finds the striking point on its first run, steps the phase while the
 * mace is armed, and rebuilds the transform only when the angle has changed. Slam ends the swing,
 * deals with the balls round the striking point and sets up the lying phase. Home and heading must
 * be set before the first Update, because the striking point is worked out from them once.
 */
#include "game/courses/Mace.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {
constexpr float kFirstSwing = 0.05f;
constexpr float kSwingGrowth = 1.15f;
constexpr float kPieceOffset = 80.0f;
}  // namespace

Mace::Mace(Board* board, MeshWorld& source) : CourseObject(board, source) {
    // Owned here until HandOverCollision releases it; the plain pointer stays set, so Collision()
    // still answers afterwards.
    mOwnedCollision = std::make_unique<MeshCollision>(*this);
    mCollision = mOwnedCollision.get();
}

Mace::~Mace() { mOwnedCollision.reset(); }

void Mace::StartLying(int32_t wait) {
    mSwing = kSlammed;
    mPhase = kLying;
    mWait = wait;
}

bool Mace::Update() {
    // The point is read in the mace's own space, turned by the heading and moved to the home.
    // Later changes to either do not move it.
    if (mBreakerPending) {
        Vec3 breaker = FindPoint("BREAKER");
        Matrix turn;
        turn.RotateY(mHeading);
        gMath.RotateVector(turn, breaker);
        mBreaker = breaker + mHome;
        mBreakerPending = false;
    }
    if (mArmed) {
        switch (mPhase) {
            case kSwinging:
                // Growth by multiplying cannot leave zero, so the swing needs this seed; the first
                // tick ends at 0.0575.
                if (mSwing == 0.0f) mSwing = kFirstSwing;
                mSwing *= kSwingGrowth;
                if (mSwing > kSlammed) Slam();
                break;
            case kLying:
                // The counter is tested below zero, so a wait of 30 lasts 31 ticks.
                if (--mWait < 0) mPhase = kRising;
                break;
            case kRising:
                mSwing -= 1.0f;
                if (mSwing <= 0.0f) {
                    mSwing = 0.0f;
                    mPhase = kResting;
                    mWait = gRandom.Next(20) + 10;
                }
                break;
            case kResting:
                if (--mWait < 0) mPhase = kSwinging;
                break;
        }
    }
    // The applied angle starts at -1, which the swing never takes, so the first Update places even
    // an unarmed mace.
    if (mSwing != mAppliedAngle) {
        Matrix m;
        // The arm is turned 90 degrees when raised and 10 when slammed.
        m.RotateZ(90.0f - mSwing);
        m.RotateY(mHeading);
        m.Translate(mHome.x, mHome.y, mHome.z);
        ResetTransform();
        MultiplyTransform(m);
        mAppliedAngle = mSwing;
    }
    return true;
}

void Mace::Slam() {
    GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
    if (game != nullptr && game->mSoundClink != nullptr) game->mSoundClink->PlayAt(mHome.x, mHome.y, mHome.z, 1.0f);
    // Takes off the overshoot of the last growth step, so the rise starts from exactly 80 and
    // Swinging() can compare for equality.
    mSwing = kSlammed;
    mPhase = kLying;
    mWait = gRandom.Next(40) + 30;
    if (mBoard == nullptr) return;
    const Vec3& b = mBreaker;
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
        Ball* ball = mBoard->mBalls.Get(i);
        if (ball == nullptr || ball->mGone) continue;
        if ((ball->mPosition - b).Length() > kBreakReach) continue;
        Vec3 first(b.x, b.y, b.z + kPieceOffset);
        Vec3 second(b.x, b.y, b.z - kPieceOffset);
        Vec3 third = gRandom.Next(2) != 0 ? Vec3(b.x, b.y, b.z - kPieceOffset) : Vec3(b.x, b.y, b.z + kPieceOffset);
        // The list holds the addresses of the three local points, so it is good only within this
        // pass of the loop.
        List points;
        points.Add(&first);
        points.Add(&second);
        points.Add(&third);
        ball->BreakAt(points);
    }
    mBoard->ShakeBalls(mHome.x, mHome.y, mHome.z);
}
