/*
 * Spins a drum, turns the balls on it and shoots them off together. AddRider puts touching balls
 * in mRiders; Update uses that list to choose between speeding up and slowing down, rolls each
 * rider and calls Launch when the count is full. ForgetBall may shorten the list at any time, even
 * during a launch.
 */
#include "game/courses/SpeedCylinder.h"

#include <algorithm>
#include <vector>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"

namespace {

void PlayAt(Sound* GameApp::*sound, const Vec3& at, float volume) {
    if (Game == nullptr || Game->*sound == nullptr) return;
    (Game->*sound)->PlayAt(at.x, at.y, at.z, volume);
}

}  // namespace

SpeedCylinder::SpeedCylinder(Board* board, const Vec3& position, float heading, MeshWorld& cylinderWorld)
    : CourseObject(board, cylinderWorld), mHeading(heading) {
    mHome = position;
    mCollision.Build(*this);
}

SpeedCylinder::~SpeedCylinder() {
    mRiders.Clear();
}

MeshCollision* SpeedCylinder::TakeCollision() { return mCollision.Take(); }

// The heading is cut to whole degrees first: 90 turns about z, while 0, 360 and 0.5 turn about x.
bool SpeedCylinder::TurnsAboutZ() const { return static_cast<int32_t>(mHeading) % 360 != 0; }

bool SpeedCylinder::Spins(const Ball* ball) const {
    for (int32_t i = 0; i < mRiders.Count(); ++i)
        if (mRiders.Get(i) == ball) return true;
    return false;
}

void SpeedCylinder::AddRider(Ball* ball) {
    if (ball == nullptr) return;
    if (mRiders.Count() == 0) {
        PlayAt(&GameApp::mSoundSpeedcylinder, mHome, 1.0f);
        // Only the first rider restarts the count. A ball that joins at 100 is launched with the
        // others, after 76 more ticks instead of 176.
        mSpinCount = 0;
    }
    if (!Spins(ball)) mRiders.Add(ball);
    ball->mNoControlTicks = kTouchNoControlTicks;
}

void SpeedCylinder::ForgetBall(Ball* ball) {
    CourseObject::ForgetBall(ball);
    mRiders.Remove(ball);
}

void SpeedCylinder::Launch() {
    // A launched ball takes a step at once, which may touch the drum again
    // and come back here: walk a copy, and empty the list afterwards.
    std::vector<Ball*> launched;
    for (int32_t i = 0; i < mRiders.Count(); ++i) launched.push_back(mRiders.Get(i));
    const Vec3 velocity = TurnsAboutZ() ? Vec3(-kLaunchSpeed, 0, 0) : Vec3(0, 0, kLaunchSpeed);
    for (Ball* ball : launched) {
        if (!Spins(ball)) continue;  // forgotten by an earlier launch's step
        if (ball->mMover) ball->mMover->SetVelocity(velocity);
        ball->mNoTumble = false;
        ball->Update();
        ball->mSparkleTicks = kLaunchSparkleTicks;
    }
    // Clearing after the loop also drops balls that touched the drum during their step. Until then
    // the full list keeps such a touch from adding a ball twice.
    mRiders.Clear();
    PlayAt(&GameApp::mSoundExplode, mHome, 1.0f);
    mSpinCount = 0;
}

bool SpeedCylinder::Update() {
    if (mRiders.Count() > 0) {
        ++mSpinCount;
        // From idle the top speed is reached after 79 ticks, as 0.25 + 79 * 0.25 = 20, well before
        // the launch.
        mSpinSpeed = std::min(mSpinSpeed + kSpinUp, kTopSpin);
    } else {
        mSpinSpeed = std::max(mSpinSpeed - kSpinDown, kIdleSpin);
    }
    mRoll -= mSpinSpeed;
    // Riders turn twice as far as the drum: 40 degrees a tick at top spin.
    const float turn = 2.0f * mSpinSpeed;
    for (int32_t i = 0; i < mRiders.Count(); ++i) {
        Ball* ball = mRiders.Get(i);
        if (TurnsAboutZ())
            ball->mRollMatrix.mRotation.RotateZ(turn);
        else
            ball->mRollMatrix.mRotation.RotateX(turn);
        ball->mFastTumble = true;
        ball->mNoTumble = true;
        ball->mTumbleAngle -= turn;
    }
    if (mSpinCount >= kLaunchTicks && mRiders.Count() > 0) Launch();
    ResetTransform();
    Matrix m;
    m.RotateX(mRoll);
    m.RotateY(mHeading);
    m.Translate(mHome.x, mHome.y, mHome.z);
    MultiplyTransform(m);
    return true;
}
