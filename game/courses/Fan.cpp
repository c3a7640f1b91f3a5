/*
 * Runs a fan through rising, blowing, winding down and lying sunk, all driven by Update. Start and
 * Stop mostly set flags, channels and the loop countdown; Update then changes blade speed, depth
 * and volume, and calls Blow on every tick the fan is not stopped. Blow finds the balls inside the
 * wedge fixed by the constructor and adds the push computed by Force to their step offsets. A
 * stopped fan looks for a nearby ball to wake it, unless automatic starting is off.
 */
#include "game/courses/Fan.h"

#include <algorithm>

#include "framework/audio/Sound.h"
#include "framework/audio/SoundChannel.h"
#include "framework/audio/SoundSystem.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {

constexpr float kOneThirtyFirst = 0.032258064f;
constexpr float kWindDown = 0.08f;
constexpr float kSpinUp = 0.2f;
constexpr float kSinkStep = 10.0f;
constexpr float kCreep = 3.0f;
constexpr float kNearAxis = 60.0f;
constexpr float kFarAxis = 200.0f;
constexpr float kFalloff = 0.007142857f;
constexpr float kAxisForce = 3.25f;
constexpr float kSlowFactor = 0.75f;
constexpr float kSuperFactor = 1.9f;
constexpr float kArenaFactor = 2.75f;
constexpr float kSuperScale = 1.5f;

SoundChannel* Take(Sound* sound) { return sound != nullptr ? sound->NextChannel() : nullptr; }

}  // namespace

Fan::Fan(Board* board, const Vec3& position, float pointHeading, bool arena)
    : CourseObject(board, Game != nullptr ? Game->mGraphics : nullptr), mArena(arena) {
    if (mWorldData != nullptr) mWorldData->mNoShadow = true;
    mHome = position;
    // The wedge, axis and direction below are worked out from this heading and home once, so
    // moving the fan later would leave them behind.
    mHeading = 360.0f - pointHeading;
    mBladeAngle = float(gRandom.Next(360));
    Matrix place;
    place.RotateY(mHeading);
    place.Translate(mHome.x, mHome.y, mHome.z);
    // The tip lies behind the fan, at +x, and the wide end 550 in front of it; an arena fan's tip
    // is closer, at 100.
    const Vec3 local[3] = {Vec3(arena ? 100.0f : 420.0f, 0, 0), Vec3(-550, 0, 750), Vec3(-550, 0, -750)};
    for (int k = 0; k < 3; ++k) {
        Vec3 p = local[k];
        gMath.TransformPoint(place, p);
        // The triangle test works on the first two floats, so z is stored as y.
        mWedge[k] = Vec3(p.x, p.z, 0.0f);
    }
    Vec3 ahead(-10, 0, 0);
    gMath.TransformPoint(place, ahead);
    mDirection = (ahead - mHome).Normalized();
    mAxisA = Vec3(-200, 0, 0);
    gMath.TransformPoint(place, mAxisA);
    mAxisB = mHome;
}

// The channels are only borrowed from their sounds, so they are stopped, not deleted; the latest
// loop would otherwise play on after the fan.
Fan::~Fan() {
    if (mStartChannel != nullptr) mStartChannel->Stop();
    if (mBlowChannel != nullptr) mBlowChannel->Stop();
}

void Fan::Start(bool randomSpeed) {
    mStopped = false;
    ++mStarts;
    // Every start takes fresh channels; an earlier loop keeps going silent
    // until its channel comes round again.
    mStartChannel = Take(Game != nullptr ? Game->mSoundFanStart : nullptr);
    mBlowChannel = Take(Game != nullptr ? Game->mSoundFanBlow : nullptr);
    if (mStartChannel != nullptr) {
        mStartChannel->Play(1.0f);
        // Silent until the next Update sets the volume by distance.
        mStartChannel->SetVolume(0.0f);
    }
    if (mBlowChannel != nullptr) mBlowChannel->SetVolume(0.0f);
    mLoopCountdown = kLoopDelay;
    if (randomSpeed) mBladeSpeed = float(gRandom.Next(25));
    mStopRequested = false;
}

// Only a request: Update winds the fan down over many ticks, and a new Start cancels it.
void Fan::Stop() { mStopRequested = true; }

float Fan::DistanceFactor() const {
    return Game != nullptr && Game->mSound != nullptr ? Game->mSound->DistanceFactor(mHome.x, mHome.y, mHome.z) : 0.0f;
}

// Full force up to 60 from the axis, then a straight fall to nothing at 200. At 130 the share is 1
// - 70/140 = 0.5, a push of 1.625 before the factors, which multiply when several apply.
float Fan::Force(float d, bool slow, bool super, bool arena, float bladeSpeed) {
    if (d == 0.0f) d = kNearAxis;
    if (d > kFarAxis) return 0.0f;
    d = std::clamp(d, kNearAxis, kFarAxis);
    float f = (1.0f - (d - kNearAxis) * kFalloff) * kAxisForce;
    if (slow) f *= kSlowFactor;
    if (super) f *= kSuperFactor;
    // Blade speed counts up to 31, so an arena fan at 15.5 pushes half as hard as at full
    // strength.
    if (arena) f = f * kArenaFactor * std::min(bladeSpeed, kFallbackSpeed) * kOneThirtyFirst;
    return f;
}

bool Fan::InWedge(float x, float z) const { return gMath.PointInTriangle2D(x, z, mWedge[0], mWedge[1], mWedge[2]); }

void Fan::Blow() {
    if (mBoard == nullptr) return;
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
        Ball* ball = mBoard->mBalls.Get(i);
        if (ball == nullptr || ball->mWaiting) continue;
        const Vec3& p = ball->mPosition;
        // The height test is cheap and comes first; the wedge itself knows only x and z.
        if (std::abs(p.y - mHome.y) > kReachY || !InWedge(p.x, p.z)) continue;
        Vec3 closest;
        gMath.ClosestPointOnLine(closest, mAxisA, mAxisB, p);
        const float d = gMath.Distance(closest.x, closest.y, closest.z, p.x, p.y, p.z);
        const float f = Force(d, mSlow, mSuper, mArena, mBladeSpeed);
        if (f == 0.0f) continue;
        // The push is added, so several fans can act on one ball in a tick. Height is left alone.
        ball->mStepOffset.x += f * mDirection.x;
        ball->mStepOffset.z += f * mDirection.z;
        ++mPushes;
    }
}

bool Fan::Update() {
    if (!mStopped && mStopRequested) {
        mBladeSpeed -= kWindDown;
        // Sinking waits until the blades have nearly stopped: from 31, about 350 ticks at 0.08,
        // then 50 ticks to go down 500.
        if (mBladeSpeed < kCreep) {
            if (mBladeSpeed < 0.0f) mBladeSpeed = 0.0f;
            mSink += kSinkStep;
            if (mSink >= kSunk) {
                mSink = kSunk;
                mStopped = true;
                if (mBlowChannel != nullptr) mBlowChannel->SetVolume(0.0f);
            }
        }
        // The test keeps the volume at the 0 just set on the tick the fan reaches the bottom.
        if (mSink != kSunk && mBlowChannel != nullptr)
            mBlowChannel->SetVolume(DistanceFactor() * mBladeSpeed * kOneThirtyFirst);
    } else if (!mStopped) {
        // The depth shrinks by a tenth a tick and would never reach 0, so it snaps there below 1,
        // after about 59 ticks from fully sunk.
        mSink *= 0.9f;
        if (mSink < 1.0f) mSink = 0.0f;
        mBladeSpeed += kSpinUp;
        // Past 61 the speed drops to 31 and climbs again, about 150 ticks a round. The slow cap
        // comes after it, so a slow fan is held at 8.
        if (mBladeSpeed > kTopSpeed) mBladeSpeed = kFallbackSpeed;
        if (mSlow) mBladeSpeed = std::min(mBladeSpeed, kSlowCap);
        // The countdown runs on below 0, so the loop begins once per start.
        if (--mLoopCountdown == 0 && mBlowChannel != nullptr) mBlowChannel->PlayLooping(1.0f);
        const float volume = DistanceFactor();
        if (mStartChannel != nullptr) mStartChannel->SetVolume(volume);
        if (mBlowChannel != nullptr) mBlowChannel->SetVolume(volume);
    }
    if (!mStopped) Blow();
    // This follows the blowing, so a woken fan first pushes on the next tick. A fan that has just
    // sunk with a ball still within range rises again in this same update.
    if (mStopped && !mNoAutoStart && mBoard != nullptr) {
        for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
            Ball* ball = mBoard->mBalls.Get(i);
            if (ball == nullptr || ball->mPiece) continue;
            const Vec3& p = ball->mPosition;
            if (gMath.Distance(p.x, p.y, p.z, mHome.x, mHome.y, mHome.z) < kWakeRange) Start(false);
        }
    }
    mBladeAngle -= mBladeSpeed;
    return true;
}

void Fan::Draw(bool /*top*/, int /*mode*/) {
    if (Game == nullptr || Game->mGraphics == nullptr) return;
    Graphics* graphics = Game->mGraphics;
    // The super fan is drawn larger, so its normals need renormalising.
    if (mSuper) graphics->SetNormalize(true);
    if (Mesh* body = Game->mMeshFanbody) {
        Matrix m;
        if (mSuper) m.Scale(kSuperScale, kSuperScale, kSuperScale);
        m.RotateY(mHeading);
        m.Translate(mHome.x, mHome.y, mHome.z);
        m.Translate(0.0f, -mSink, 0.0f);
        body->DrawAt(m);
    }
    if (Mesh* blades = Game->mMeshFanblades) {
        Matrix m;
        if (mSuper) m.Scale(kSuperScale, kSuperScale, kSuperScale);
        // The spin must come before the heading, while the blades' axle still lies along x; the
        // other way round they would tumble.
        m.RotateX(mBladeAngle);
        m.RotateY(mHeading);
        m.Translate(mHome.x, mHome.y, mHome.z);
        m.Translate(0.0f, -mSink, 0.0f);
        blades->DrawAt(m);
    }
    if (mSuper) graphics->SetNormalize(false);
}
