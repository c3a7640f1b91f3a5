/*
 * Runs a catapult as a small state machine stepped once per Update: wait in the cup, accelerating
 * swing, throw, pause, slow return. TakeBall starts it by finding the catapult that owns the
 * touched collision node, locking the ball's control, storing it as the load and calling Fire.
 * Update then moves the arm angle, drags the load along by the same tick's change and rebuilds the
 * world transform last, because the carry needs the angle that was applied before.
 */
#include "game/courses/Catapult.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {
constexpr float kFirstSwing = -0.25f;
constexpr float kSwingGrowth = 1.5f;
// The ball goes round the pivot a little faster than the arm.
constexpr float kCarryFactor = 1.25f;
}  // namespace

Catapult::Catapult(Board* board, MeshWorld& source) : CourseObject(board, source) {
    // The collision world is built from this object, so a touched node of it leads back here
    // through OwnerOf. mCollision stays set after HandOverCollision empties the owning pointer,
    // which keeps TakeBall working once the board owns the collider.
    mOwnedCollision = std::make_unique<MeshCollision>(*this);
    mCollision = mOwnedCollision.get();
}

Catapult::~Catapult() {
    // A collision world the board never took reads this world: it goes first.
    mOwnedCollision.reset();
}

void Catapult::Fire() {
    mFired = true;
    mFireCountdown = kFireTicks;
}

void Catapult::ForgetBall(Ball* ball) {
    CourseObject::ForgetBall(ball);
    // Update writes through mLoad on each swing tick, so the pointer has to go before the ball
    // does. The arm carries on and swings empty.
    if (mLoad == ball) mLoad = nullptr;
}

Vec3 Catapult::LaunchVelocity() const {
    // The vector gives only the direction and SetLength sets the speed. At the default 17 the
    // throw is about (0, 12.0, -12.0); the high lob at 25 is about (0, 22.4, -11.2), and it
    // ignores mLaunchSpeed.
    Vec3 v = mHighLob ? Vec3(0.0f, 2.0f, -1.0f) : Vec3(0.0f, 1.0f, -1.0f);
    v.SetLength(mHighLob ? kHighLobSpeed : mLaunchSpeed);
    return v;
}

bool Catapult::Update() {
    if (mFired) {
        if (mFireCountdown > 0) {
            --mFireCountdown;
        } else {
            // Exactly zero means the swing has not begun, so the sound plays once per swing. The
            // seed is needed because zero times the growth factor would stay zero.
            if (mArmAngle == 0.0f) {
                GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
                if (game != nullptr && game->mSoundCatapult != nullptr)
                    game->mSoundCatapult->PlayAt(mHome.x, mHome.y, mHome.z, 1.0f);
                mArmAngle = kFirstSwing;
            }
            // The angles run -0.375, -0.5625 and so on; the twelfth step gives about -32.4 and the
            // thirteenth would give -48.7, which is held at -45.
            mArmAngle *= kSwingGrowth;
            if (mArmAngle <= kFullSwing) mArmAngle = kFullSwing;
            if (mLoad != nullptr) {
                Vec3 v = mLoad->mPosition - mHome;
                Matrix turn;
                // mAppliedAngle still holds last tick's angle here, so the difference is this
                // tick's turn. The first step turns the ball by -0.375 x 1.25, about -0.47
                // degrees.
                turn.RotateX((mArmAngle - mAppliedAngle) * kCarryFactor);
                gMath.RotateVector(turn, v);
                mLoad->mPosition = mHome + v;
            }
            // The exact comparison works because the limit above assigns this same constant.
            if (mArmAngle == kFullSwing) {
                if (mLoad != nullptr) {
                    const Vec3 v = LaunchVelocity();
                    mLoad->mNoControlTicks = 0;
                    mLoad->mNoCourseCollisionTicks = kThrowNoCollisionTicks;
                    if (mLoad->mMover) mLoad->mMover->SetVelocity(v);
                    mLoad = nullptr;
                }
                // The swing ends at full stretch, load or not, so an empty
                // catapult comes back too.
                mFired = false;
                mReturning = true;
                mReturnWait = kReturnTicks;
            }
        }
    }
    if (mReturning) {
        // This block already runs on the tick of the throw, taking the wait from 50 to 49. The arm
        // first moves on the fiftieth pass and needs 45 passes to get from -45 to 0.
        if (--mReturnWait <= 0) {
            mReturnWait = 0;
            mArmAngle += 1.0f;
            if (mArmAngle >= 0.0f) {
                mArmAngle = 0.0f;
                mReturning = false;
            }
        }
    }
    // mAppliedAngle starts at -1, so the first Update places the arm at mHome even though its
    // angle is still 0.
    if (mArmAngle != mAppliedAngle) {
        Matrix m;
        m.RotateX(mArmAngle);
        m.Translate(mHome.x, mHome.y, mHome.z);
        ResetTransform();
        MultiplyTransform(m);
        mAppliedAngle = mArmAngle;
    }
    return true;
}

bool Catapult::TakeBall(TypedList<Catapult>& catapults, Ball* ball, MeshWorld* touched) {
    // A ball already held has control ticks left, so touching the cup again on later ticks does
    // not restart the countdown.
    if (ball == nullptr || ball->mNoControlTicks > 0) return false;
    bool taken = false;
    for (int32_t i = 0; i < catapults.Count(); ++i) {
        Catapult* catapult = catapults.Get(i);
        if (catapult->Collision() == nullptr || touched == nullptr) continue;
        if (OwnerOf<Catapult>(touched) != catapult) continue;
        // Control goes only when a catapult really has the ball.
        ball->mNoControlTicks = kCupNoControlTicks;
        catapult->mLoad = ball;
        catapult->Fire();
        GameApp* game = catapult->mBoard != nullptr ? catapult->mBoard->Game : nullptr;
        if (game != nullptr && game->mSoundDropinshort != nullptr) game->mSoundDropinshort->Play(1.0f);
        taken = true;
    }
    return taken;
}
