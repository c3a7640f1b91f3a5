/*
 * Swings a door open once, lets a ball out at the widest angle and shuts again. Pop starts the
 * swing, Update multiplies the angle each tick, and Release makes the ball from the path and spot
 * looked up in the constructor. mReleased picks opening or closing, while mPopped stays set so
 * that later pops do nothing.
 */
#include "game/courses/SkyTrapdoor.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PathBall.h"

namespace {
constexpr float kVolume = 1.0f;
const Vec3 kReleaseVelocity(-3.0f, 10.0f, 0.0f);

void PlayAt(Board* board, Sound* GameApp::*sound, const Vec3& at) {
    if (board == nullptr || board->Game == nullptr) return;
    if (Sound* s = board->Game->*sound) s->PlayAt(at.x, at.y, at.z, kVolume);
}
}  // namespace

SkyTrapdoor::SkyTrapdoor(Board* board, const Vec3& position, float heading, MeshWorld& source)
    : CourseObject(board, source), mHeading(heading) {
    mHome = position;
    mCollision.Build(*this);
    if (board != nullptr && board->mWorld != nullptr) {
        mPath = board->mWorld->FindPath(kPathName);
        mSpot = board->mWorld->FindPoint(kSpotName);
    }
}

MeshCollision* SkyTrapdoor::TakeCollision() { return mCollision.Take(); }

void SkyTrapdoor::Pop() {
    if (mPopped) return;
    mPopped = true;
    mReleased = false;
    // The opening is a multiplication, so it needs a start other than 0: 1, 1.5, 2.25 and so on,
    // until the twelfth step passes 120 and is clamped.
    mAngle = 1.0f;
    PlayAt(mBoard, &GameApp::mSoundTrapdoor, mHome);
}

bool SkyTrapdoor::Update() {
    const float before = mAngle;
    if (!mReleased) {
        // A door never popped stays shut: nothing grows from 0.
        mAngle *= kOpenFactor;
        if (mAngle > kFullyOpen) {
            mAngle = kFullyOpen;
            // Set whether or not a ball comes out, so a door without a path still closes.
            mReleased = true;
            Release();
        }
    } else {
        mAngle *= kCloseFactor;
        if (mAngle < 1.0f) mAngle = 0.0f;
    }
    if (mAngle != before) mDirty = true;
    if (mDirty) {
        Matrix transform;
        // The swing comes first, about the door's own x axis; the heading and the move to home
        // then carry the tilted door into place.
        transform.RotateX(mAngle);
        transform.RotateY(mHeading);
        transform.Translate(mHome.x, mHome.y, mHome.z);
        ResetTransform();
        MultiplyTransform(transform);
        mDirty = false;
    }
    return true;
}

void SkyTrapdoor::Release() {
    // A course without the path has nowhere for the ball to go.
    if (mBoard == nullptr || mPath == nullptr) return;
    auto* ball = new PathBall(mBoard, mPath);
    ball->mPosition = mSpot;
    if (ball->mMover) ball->mMover->SetVelocity(kReleaseVelocity);
    ball->mNoCourseCollisionTicks = kReleaseNoCollisionTicks;
    ball->Initialize();
    mBoard->mBalls.Add(ball);
    mReleasedBall = ball;
    PlayAt(mBoard, &GameApp::mSoundPopout, mSpot);
}

void SkyTrapdoor::ForgetBall(Ball* ball) {
    // The pointer is not owned and must not outlive the ball.
    if (ball == mReleasedBall) mReleasedBall = nullptr;
    CourseObject::ForgetBall(ball);
}
