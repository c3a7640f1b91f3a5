/*
 * Runs a saw through three stages: waiting, risen and spinning after Alert, and running after
 * Activate. Update moves it, throws sparks, cuts one bridge at the break point and breaks balls in
 * reach; Draw places the blade and its face from the same position, sink and angle. The number
 * given to SetBreakPoint selects the axis of the run, the heading and the face mesh. While it is 0
 * the saw neither runs nor breaks balls.
 */
#include "game/courses/Sawblade.h"

#include <cmath>

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/DustParticle.h"
#include "game/core/GameApp.h"
#include "game/courses/Bridge.h"

namespace {

// The sink is multiplied by this every tick: from 500 it falls below 1, and snaps to 0, after
// about 122 ticks.
constexpr float kRise = 0.95f;
// Full spin of 25 takes about 250 ticks.
constexpr float kSpinUp = 0.1f;
constexpr float kRunGrowth = 0.3f;
constexpr int32_t kActiveSparkTicks = 2;
constexpr int32_t kIdleSparkTicks = 10;
constexpr float kFaceScale = 0.7f;

void PlayAt(Sound* sound, const Vec3& at) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, 1.0f);
}

float Signed(int32_t n) { return float(gRandom.Next(n, true)); }

}  // namespace

Sawblade::Sawblade(Board* board, const Vec3& position)
    : CourseObject(board, Game != nullptr ? Game->mGraphics : nullptr), mPosition(position) {
    if (mWorldData != nullptr) mWorldData->mNoShadow = true;
    mHome = position;
    mBladeAngle = float(gRandom.Next(360));
}

void Sawblade::SetBreakPoint(int32_t number) {
    const MeshWorld* course = mBoard != nullptr ? mBoard->mWorld : nullptr;
    const char* name = number == 2 ? "SAW2-BREAK" : "SAW1-BREAK";
    SetBreakPoint(number, course != nullptr ? course->FindPoint(name) : Vec3());
}

void Sawblade::SetBreakPoint(int32_t number, const Vec3& breakPoint) {
    // Any other number is ignored and leaves the saw as it was.
    if (number != 1 && number != 2) return;
    mNumber = number;
    if (number == 2) mHeading = -90.0f;
    mBreakPoint = breakPoint;
}

void Sawblade::Alert() {
    if (!mNotYetAlerted) return;
    mNotYetAlerted = false;
    PlayAt(Game != nullptr ? Game->mSoundSawstartup : nullptr, mPosition);
}

void Sawblade::Activate() {
    // This does not raise or spin the saw; both depend on Alert, so a saw activated without it
    // would run while still sunk.
    mActive = true;
    PlayAt(Game != nullptr ? Game->mSoundSawcut : nullptr, mPosition);
}

float Sawblade::RunSoFar() const {
    // Saw 1 runs toward smaller z, so the subtraction is turned round to keep the distance
    // positive for both saws.
    if (mNumber == 1) return mHome.z - mPosition.z;
    if (mNumber == 2) return mPosition.x - mHome.x;
    return 0.0f;
}

void Sawblade::Sparks() {
    if (--mSparkCountdown > 0) return;
    // An idle saw sparks only while its spin passes from 2 to 8, roughly 60 ticks. Returning here
    // leaves the countdown at or below zero, so sparks come on the first tick that allows them.
    if (!mActive && !(mSpin > 2.0f && mSpin < 8.0f)) return;
    if (mBoard != nullptr && Game != nullptr) {
        auto* dust = new DustParticle(Game);
        const Vec3& p = mPosition;
        // The sparks start 75 ahead of the centre in the running direction and 75 below it.
        if (mNumber == 2)
            dust->mPosition = Vec3(p.x + 75.0f + Signed(5), p.y - 75.0f + Signed(10), p.z + Signed(5));
        else
            dust->mPosition = Vec3(p.x + Signed(5), p.y - 75.0f + Signed(10), p.z - 75.0f + Signed(5));
        dust->mVelocity = Vec3(0.1f * float(gRandom.Next(10)), 1.0f + 0.1f * float(gRandom.Next(10)),
                               0.1f * float(gRandom.Next(10)));
        mBoard->mEffects.Add(dust);
    }
    mSparkCountdown = mActive ? kActiveSparkTicks : kIdleSparkTicks;
}

void Sawblade::CutBridge() {
    // Set before the bridge is looked up, so the saw tries only once even if no bridge falls.
    mCutDone = true;
    // The draw is made whatever the list holds; a list too short for it
    // gives null, and then no bridge falls.
    const int32_t pick = gRandom.Next(2);
    Bridge* bridge = mBridges != nullptr ? mBridges->Get(pick) : nullptr;
    if (bridge != nullptr) bridge->Break();
}

void Sawblade::CutBalls() {
    if (mBoard == nullptr || mNumber == 0) return;
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
        Ball* ball = mBoard->mBalls.Get(i);
        if (ball == nullptr) continue;
        const Vec3& b = ball->mPosition;
        const float d = gMath.Distance(b.x, b.y, b.z, mPosition.x, mPosition.y, mPosition.z);
        // Two tests make a flat disc of the saw: the ball must be within its radius plus 100 of
        // the centre, and its centre less than its radius from the blade's plane. A ball of radius
        // 30 breaks within 130 of the centre if it is less than 30 to the side. The sink plays no
        // part.
        if (d > ball->mRadius + kReach) continue;
        const float across = mNumber == 1 ? std::abs(mPosition.x - b.x) : std::abs(mPosition.z - b.z);
        if (across < ball->mRadius) ball->Break();
    }
}

bool Sawblade::Update() {
    if (!mNotYetAlerted) {
        mSink *= kRise;
        if (mSink < 1.0f) mSink = 0.0f;
        mSpin = std::min(mSpin + kSpinUp, kTopSpin);
        Sparks();
    }
    if (mActive && mNumber != 0) {
        if (mNumber == 1)
            mPosition.z -= mRunSpeed;
        else
            mPosition.x += mRunSpeed;
        // The speed grows after the move, so the first active tick moves 0, the second 0.3 and the
        // third 0.6. The 5000 limit is passed at about tick 184.
        mRunSpeed += kRunGrowth;
        // Leaving here skips the bridge and ball checks of this tick, so a break point must lie
        // within the run to be cut.
        if (RunSoFar() > kRunLimit) return false;
        const bool past = mNumber == 1 ? mPosition.z < mBreakPoint.z : mPosition.x > mBreakPoint.x;
        if (past && !mCutDone) CutBridge();
    }
    CutBalls();
    mBladeAngle -= mSpin;
    return true;
}

void Sawblade::Draw(bool /*top*/, int /*mode*/) {
    if (Game == nullptr || Game->mGraphics == nullptr) return;
    Graphics* graphics = Game->mGraphics;
    if (Mesh* blade = Game->mMeshSawblade) {
        Matrix m;
        m.RotateX(mBladeAngle);
        m.RotateY(mHeading);
        // The sink only lowers the drawing; mPosition stays at full height for the cutting tests.
        m.Translate(mPosition.x, mPosition.y - mSink, mPosition.z);
        blade->DrawAt(m);
    }
    Mesh* face = mNumber == 2 ? Game->mMeshSawface2 : Game->mMeshSawface;
    if (face == nullptr) return;
    Matrix m;
    m.Scale(kFaceScale, kFaceScale, kFaceScale);
    m.RotateY(mHeading);
    // The face hangs 30 below the blade's centre and bobs by 2.5 either way, twice for each turn
    // of the blade.
    m.Translate(mPosition.x, mPosition.y - mSink - 30.0f - 2.5f * gMath.SinDeg(2.0f * mBladeAngle), mPosition.z);
    // The face is drawn from both sides and with a depth bias; both settings are put back
    // afterwards so that later drawing does not inherit them.
    graphics->SetCullMode(platform::CullMode::None, false);
    graphics->AddDepthBias();
    face->DrawAt(m);
    graphics->RemoveDepthBias();
    graphics->SetCullMode(platform::CullMode::CounterClockwise, false);
}
