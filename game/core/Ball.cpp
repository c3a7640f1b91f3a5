/*
 * Moves a ball one step at a time. Pushes from steering and knocks only add to mPushAccumulator;
 * Update hands the sum to the mover with freshly set colliders, then walks the resulting contacts
 * twice: first for what the hits do (bonk, break, knock), then for the roll sound, falls and the
 * gravity of the next step. The new position is stored after both walks, so until then mPosition
 * is where the step began. mGone marks a ball that waits to be taken away, and mPiece a broken-off
 * part, which is silent and skips both walks.
 */
#include "game/core/Ball.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/audio/Sound.h"
#include "framework/audio/SoundChannel.h"
#include "framework/audio/SoundSystem.h"
#include "framework/geometry/Contact.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/Particle.h"
#include "game/core/PlayerRecord.h"
#include "game/core/SwellingBubble.h"
#include "game/core/Tournament.h"

namespace {

// The far corner the draw order is measured from.
constexpr float kDrawOrderX = 100000.0f;
constexpr float kDrawOrderY = 100000.0f;
constexpr float kDrawOrderZ = -100000.0f;
// Gravity strength per level for a ball of radius 4.25.
constexpr float kGravityPerLevel = 3.28f * 12.0f;
constexpr float kRadiusUnit = 4.25f;
constexpr float kShrunkGravityShare = 0.25f;
// Both floors are gravity levels, not strengths. Uphill the level halves each step, so at normal
// speed 1 goes to 0.5 and 0.25, and a push then holds it there.
constexpr float kStrainFloor = 0.25f;
constexpr float kUphillFloor = 1.25f;
// A ball this much smaller than the one it hits is crushed.
constexpr float kCrushRatio = 0.7f;
constexpr float kCrushBonus = 500.0f;

// The heading of a direction in the ground plane (x, z).
float HeadingOf(float x, float z) { return gMath.HeadingDegrees(0.0f, 0.0f, x, z); }

// The direction in the ground plane of a gravity mode, as (x, z) for the heading.
void GroundPlane(GravityMode mode, const Vec3& v, float& a, float& b) {
    // Each mode leaves out the axis its gravity runs along and uses the other two, so a ball
    // rolling on a wall still gets a heading from its movement over that wall.
    switch (mode) {
        case kGravityNegX:
            a = -v.y;
            b = v.z;
            break;
        case kGravityPosZ:
            a = v.x;
            b = v.y;
            break;
        default:
            a = v.x;
            b = v.z;
            break;
    }
}

}  // namespace

Ball::Ball(Board* board)
    : mApp(board ? board->Game : nullptr), mBoard(board), mMover(std::make_unique<Mover>(this)) {
    mShellMaterial.mDiffuse = Color(0.25f, 0.25f, 0.25f, 0.75f);
    mShellMaterial.mTranslucent = true;
    mInnerMaterial.mDiffuse = Color(1.0f, 1.0f, 1.0f, 1.0f);
    mInnerMaterial.mEmissive = Color(1.0f, 1.0f, 1.0f, 1.0f);
    mInnerMaterial.mTranslucent = false;
    mBlinkTimer.mPeriod = 20;
    mCourseWorlds.reserve(1);
    // This writes to mMover and mRollMatrix, so the mover has to exist already; the initializer
    // list makes it.
    SetGravityDown();
}

Ball::~Ball() {
    // The loops started by Initialize have no end of their own and would play on after the ball is
    // gone.
    if (mRollChannel) mRollChannel->Stop();
    if (mSecondChannel) mSecondChannel->Stop();
}

void Ball::Initialize() {
    if (mPiece || mApp == nullptr) return;
    const auto loop = [](Sound* sound) -> SoundChannel* {
        if (sound == nullptr) return nullptr;
        SoundChannel* channel = sound->NextChannel();
        if (channel == nullptr) return nullptr;
        // The loop starts silent. Update later sets the roll channel's volume from the movement,
        // and RunTimers sets the second channel's from mHeat.
        channel->PlayLooping(0.0f);
        channel->SetVolume(0.0f);
        return channel;
    };
    mRollChannel = loop(mApp->mSoundRoll);
    mRollVolume = 0.0f;
    if (mApp->mRun && mApp->mRun->mRaceNumber == kSizzleRace) mSecondChannel = loop(mApp->mSoundSizzle);
}

// --- control -------------------------------------------------------------------

void Ball::Push(float x, float y, float z) { Accelerate(x, y, z, mPushForce); }

void Ball::Accelerate(float x, float y, float z, float force) {
    // Knocks from HitBall come through here too, so a ball that refuses input cannot be shoved by
    // another ball either.
    if (mFadingIn || mStuck || mNoControlTicks > 0 || mDizzyTicks > kDizzyBlocksInput) return;
    float f = force;
    // The factors multiply: a force of 0.2 on a dizzy, shrunk ball becomes 0.2 * 0.25 * 0.75 =
    // 0.0375.
    if (mDizzyTicks != 0) f *= 0.25f;
    if (mPiece) f *= 2.5f;
    if (mSlowedTicks > 0) {
        f *= 0.2f;
        // The slowed ball spins its shell on the spot.
        mRollMatrix.mExtraRoll = Vec3(x, y, z) * 20.0f;
    }
    if (mShrunk) f *= 0.75f;
    mPushAccumulator += Vec3(x, y, z) * f;
    // A zero push keeps the heading that TurnFacing took from the last movement. A real one
    // replaces it and asks for the faster turn.
    if (x != 0.0f || y != 0.0f || z != 0.0f) {
        float a = 0.0f;
        float b = 0.0f;
        GroundPlane(mGravityMode, Vec3(x, y, z), a, b);
        mTargetHeading = HeadingOf(a, b);
        mHeadingInput = true;
    }
}

void Ball::Bonk() {
    Vec3 v = mMover->mVelocity;
    const float oldY = v.y;
    // For example, (6, 8, 0) has length 10 and is cut to (3, 4, 0); the old vertical speed of 8
    // then gives 10, so the ball leaves with (3, 10, 0).
    v.SetLength(v.Length() * 0.5f);
    // The hit throws the ball up: the vertical speed is kept and raised.
    v.y = oldY * 1.25f;
    mMover->mVelocity = v;
    Play(mApp ? mApp->mSoundTweet : nullptr, 1.0f);
    mDizzyTicks = kBonkDizzyTicks;
    SpawnSparks();
    mBonkedThisStep = true;
    if (PlayerRecord* record = OwnerRecord()) record->mBonks += 1;
}

void Ball::Shrink() {
    mShrunk = true;
    // The new radius and speed cap reach the mover at the next AddColliders. The mover's gravity
    // strength stays as it was, so GravityLevel, which depends on the radius, reads differently at
    // once.
    mRadius = kShrunkRadius;
    mPushSpeedCap = kShrunkPushSpeedCap;
    PlayAt(mApp ? mApp->mSoundShrink : nullptr, 1.0f);
}

void Ball::Unshrink() {
    mShrunk = false;
    mRadius = kPlayerRadius;
    mPushSpeedCap = kPlayerPushSpeedCap;
}

void Ball::SetNoDizzy(int32_t ticks) {
    mFallCounter = 0;
    // The larger value wins, so a short grant cannot cut a longer one: with 30 ticks left, a call
    // with 10 leaves 30.
    mBonkImmunityTicks = std::max(mBonkImmunityTicks, ticks);
}

void Ball::SetGravityMode(GravityMode mode) {
    mGravityMode = mode;
    // The mode is held in three places: here, as the mover's direction and as the roll matrix's
    // axis. Change it through this method, or the ball falls one way and rolls another.
    mMover->mGravityDirection = GravityDirection();
    // The transform is rebuilt at the next roll step; what has been rolled stays.
    mRollMatrix.Identity();
    mRollMatrix.mAxisMode = mode;
}

void Ball::SetGravityDown() { SetGravityMode(kGravityDown); }
void Ball::SetGravityNegX() { SetGravityMode(kGravityNegX); }
void Ball::SetGravityPosZ() { SetGravityMode(kGravityPosZ); }

Vec3 Ball::GravityDirection() const {
    switch (mGravityMode) {
        case kGravityNegX:
            return Vec3(-1.0f, 0.0f, 0.0f);
        case kGravityPosZ:
            return Vec3(0.0f, 0.0f, 1.0f);
        default:
            return Vec3(0.0f, -1.0f, 0.0f);
    }
}

void Ball::SetColor(const Color& color) {
    mColor = color;
    const float alpha = color.a * 0.75f;
    // The shell takes a quarter of the color and three quarters of its alpha: opaque white becomes
    // a 0.25 grey at alpha 0.75, so an opaque color still gives a translucent shell.
    mShellMaterial.mDiffuse = Color(color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, alpha);
    mShellMaterial.mTranslucent = alpha != 1.0f;
}

void Ball::SetColor(float r, float g, float b, float a) { SetColor(Color(r, g, b, a)); }

void Ball::SetMessage(const char* text) {
    mMessage = text ? text : "";
    mMessageTimer = kMessageTicks;
}

void Ball::SmoothCameraPoint(float x, float y, float z) {
    const Vec3 target(x, y, z);
    if (!mCameraPointValid) {
        mCameraPoint = target;
        mCameraPointValid = true;
        return;
    }
    const Vec3 d = target - mCameraPoint;
    const float distance = d.Length();
    if (distance <= 1.0f) {
        mCameraPoint = target;
    } else {
        // Each call closes a twentieth of the gap: 100 away moves 5 and leaves 95. That alone
        // would never arrive, hence the snap within a distance of 1.
        mCameraPoint += d * 0.05f;
    }
}

PlayerRecord* Ball::OwnerRecord() const {
    if (mOwner < 0 || mApp == nullptr) return nullptr;
    return mApp->Record(mOwner);
}

void Ball::PlayAt(Sound* sound, float volume) const {
    if (sound == nullptr || mPiece) return;
    sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, volume);
}

void Ball::Play(Sound* sound, float volume) const {
    if (sound == nullptr || mPiece) return;
    sound->Play(volume);
}

// --- gravity ---------------------------------------------------------------------

void Ball::SetGravityLevel(float level) {
    // A level is independent of size; the strength falls as the radius grows. Level 1 is 39.36 at
    // radius 4.25 but about 4.78 at radius 35. GravityLevel is the exact inverse, so the two
    // formulas must change together.
    mMover->SetGravityStrength(level * kGravityPerLevel / (mRadius / kRadiusUnit));
}

float Ball::GravityLevel() const {
    return mMover->mGravityStrength * (mRadius / kRadiusUnit) / kGravityPerLevel;
}

void Ball::NormalGravity() {
    // At a speed factor of 1 the level grows by half each step, as in 1, 1.5, 2.25, until it
    // passes the cap and is held. Straining ends only at that point, not at the first step off the
    // slope.
    float g = GravityLevel() * 1.5f * mSpeedFactor;
    if (g > mGravityCap) {
        mStraining = false;
        // A shrunk ball's pull starts again from a quarter of the cap.
        g = mShrunk ? mGravityCap * kShrunkGravityShare : mGravityCap;
    }
    SetGravityLevel(g);
}

void Ball::UphillGravity(const Vec3& push) {
    float g = GravityLevel() * 0.5f * mSpeedFactor;
    // The sum, not each part: a diagonal push with x = -z counts as none.
    const bool pushing = push.x + push.z != 0.0f;
    if (pushing && g < kStrainFloor) {
        mStraining = true;
        g = kStrainFloor;
    } else if (!pushing && g < kUphillFloor) {
        g = kUphillFloor;
    }
    SetGravityLevel(g);
}

// --- the update step ---------------------------------------------------------------

void Ball::RunTimers() {
    const auto countDown = [](int32_t& ticks) {
        if (ticks > 0) --ticks;
    };
    countDown(mSlowedTicks);
    countDown(mSparkleTicks);
    countDown(mDizzyTicks);
    countDown(mBonkImmunityTicks);
    // The heat loses 2% a tick. From 1 it drops below 0.01 after 228 ticks and is then set to
    // zero, which silences the second channel completely.
    mHeat *= 0.98f;
    if (mHeat < 0.01f) mHeat = 0.0f;
    if (mSecondChannel) mSecondChannel->SetVolume(mHeat);

    if (mSparkleTicks > 0 && mBoard && mApp) {
        auto* star = new Particle(mApp);
        star->mPosition = mPosition + Vec3(float(gRandom.Next(25, true)), float(gRandom.Next(25, true)),
                                           float(gRandom.Next(25, true)));
        star->mVelocity = Vec3();
        mBoard->mEffects.Add(star);
    }

    const auto lean = [](float& tilt, bool towardsSide) {
        // Each tilt moves one degree a tick, towards -90 while its gravity mode is on and back to
        // 0 otherwise, so a full change takes 90 ticks.
        tilt += towardsSide ? -1.0f : 1.0f;
        tilt = std::clamp(tilt, -90.0f, 0.0f);
    };
    lean(mTilt1, mGravityMode == kGravityNegX);
    lean(mTilt2, mGravityMode == kGravityPosZ);

    countDown(mShakeTicks);
    countDown(mRespawnGraceTicks);
    // A speed factor needs its timer set along with it: at 0 the factor is reset on the next tick.
    // A timer of 3 keeps the factor for two updates and resets it in the third.
    --mSpeedFactorTimer;
    if (mSpeedFactorTimer <= 0) {
        mSpeedFactorTimer = 0;
        mSpeedFactor = 1.0f;
    }
    if (mMessageTimer > 0 && --mMessageTimer == 0) mMessage.clear();
}

void Ball::PayDistancePoints() {
    if (!HasOwner() || !mActive) return;
    if (mReanchor) {
        mScoreAnchor = mPosition;
        mReanchor = false;
    }
    PlayerRecord* record = OwnerRecord();
    if (record == nullptr) return;
    // The distance is a straight line from the anchor, so circling on the spot earns nothing.
    // After a payment the anchor moves at the start of the next update, to where the ball is then.
    if ((mPosition - mScoreAnchor).Length() > kScoreStretch && !record->mFinished) {
        record->mScore += mApp->ScoreScale(1.0f);
        mReanchor = true;
    }
}

void Ball::UpdateTarBlobs() {
    if (mTarBlobs.empty()) return;
    const Matrix rolling(mRollMatrix.m);
    int touching = 0;
    for (auto& blob : mTarBlobs) {
        Matrix frame;
        frame.Face(blob->mDirection.x, blob->mDirection.y, blob->mDirection.z);
        const Vec3 p = Matrix::Product(frame, rolling).TransformPoint(Vec3(0.0f, 0.0f, -mRadius));
        if (p.y < mPosition.y - 0.5f * mRadius) {
            ++touching;
            // A contact is used up only when the blob comes round to the underside, not for each
            // step it stays there. A blob with one contact left is removed in the same step that
            // it touches down.
            if (!blob->mTouching) --blob->mContactsLeft;
            blob->mTouching = true;
        } else {
            blob->mTouching = false;
        }
    }
    std::erase_if(mTarBlobs, [](const std::unique_ptr<TarBlob>& b) { return b->mTouching && b->mContactsLeft <= 0; });
    // The slowing compounds for each touching blob, including those just removed: three blobs
    // leave 0.96^3, about 0.88, of the speed. Vertical speed is untouched, so tar does not slow a
    // fall.
    for (int k = 0; k < touching; ++k) {
        mMover->mVelocity.x *= 0.96f;
        mMover->mVelocity.z *= 0.96f;
    }
    if (touching > 0 && gRandom.Next(5, false) == 0 && mMover->mVelocity.Length() > 0.25f && mBoard &&
        mBoard->mCollision && mApp) {
        const Vec3 hit = mBoard->mCollision->SphereCast(mPosition, Vec3(0.0f, -1.0f, 0.0f), 1.0f);
        if (std::fabs(hit.y - mPosition.y) <= mRadius + 2.0f) {
            mBoard->mEffects.Add(
                new SwellingBubble(mApp, mPosition.x, mPosition.y - (mRadius + 30.0f), mPosition.z));
        }
    }
}

void Ball::AddColliders(bool course, bool balls) {
    mMover->mSpeedCap = mPushSpeedCap;
    // The colliders are set anew each step because radius, bounce, speed cap and the board's balls
    // may have changed. The mover is given pointers to this ball's own members; Update clears them
    // again after the move.
    mMover->ClearColliders();
    mCourseWorlds.clear();
    if (mBoard && mBoard->mCollision) mCourseWorlds.push_back(mBoard->mCollision);
    mCourseCollider.mBounceBase = mCourseBounce;
    mCourseCollider.mImpactSteps = 10;
    if (course && !mCourseWorlds.empty()) mMover->AddCollider(&mCourseCollider);
    mBallTargets.clear();
    if (balls && mBoard) {
        const int32_t count = mBoard->mBalls.Count();
        for (int32_t k = 0; k < count; ++k) {
            // A ball broken earlier in this step waits in the list for its
            // turn to go; it is no longer there to bump into.
            Ball* other = mBoard->mBalls.Get(k);
            if (other && !other->mGone) mBallTargets.push_back(other);
        }
    }
    mBallCollider.mBounceLoss = mBallBounce;
    if (balls) mMover->AddCollider(&mBallCollider);
    mMover->mRadius = mRadius;
}

void Ball::HitBall(Ball& other, const Contact& contact) {
    // The push is a fortieth of the distance between the centers: 70 apart gives 1.75, which is
    // raised to 3. Balls on exactly the same spot have no direction to part in and get no push.
    Vec3 d = (mPosition - other.mPosition) * 0.025f;
    // Every knock pushes the two apart by at least 3.
    if (d.Length() < 3.0f && !d.IsZero()) d.SetLength(3.0f);
    other.Accelerate(-d.x, -d.y, -d.z, 1.0f);
    Accelerate(d.x, d.y, d.z, 1.0f);

    const float across = mMover->mGravityDirection.Normalized().Dot(contact.mNormal);
    const float before = contact.mVelocityBefore.Length();
    Sound* collide = mApp ? mApp->mSoundCollide : nullptr;
    // Near 0 the hit is side-on to gravity: at speed 10 its volume is 0.9 times the impact, up to
    // 1. A hit from above or below uses speed alone, and is silent at 2 or less.
    if (across > -0.5f && across < 0.5f) {
        PlayAt(collide, std::min(1.0f, contact.mImpact * (0.04f * before + 0.5f)));
    } else if (before > 2.0f) {
        PlayAt(collide, 0.1f * before);
    }

    // A ball already broken this step is not crushed (and paid for) again.
    const auto crush = [this](Ball& victim, Ball& winner) {
        if (victim.mGone) return;
        victim.Break();
        // A record exists only when mApp does, as OwnerRecord gives null without it, so mApp needs
        // no test of its own here.
        if (PlayerRecord* record = winner.OwnerRecord()) {
            const float bonus = mApp->ScoreScale(kCrushBonus);
            char text[32];
            std::snprintf(text, sizeof text, "+%d", int(bonus));
            winner.SetMessage(text);
            record->mScore += bonus;
        }
    };
    // A ball of radius 35 crushes those below 24.5. Between that and its own size neither ball is
    // crushed, and both keep only the knock.
    if (other.mRadius < kCrushRatio * mRadius) {
        crush(other, *this);
    } else if (mRadius < kCrushRatio * other.mRadius) {
        crush(*this, other);
    }
}

void Ball::FirstContactWalk() {
    for (const Contact& contact : mMover->mContacts) {
        if (contact.mCollider == &mCourseCollider) {
            if (contact.mResponseKind == ResponseKind::Rolling) {
                if (mActive) mLastGroundPosition = mPosition;
            } else if (contact.mResponseKind == ResponseKind::Impact) {
                // A count of 1 only says that a fall has begun. SecondContactWalk raises it to 2
                // or more while the ball stays airborne, so small drops land without a bonk.
                if (mFallCounter >= 2 && !mFragile) Bonk();
                mImpactThisStep = true;
                if (mFragile) {
                    const Vec3& v = mMover->mVelocity;
                    const bool breaks = mGravityMode == kGravityNegX   ? v.x <= 0.0f
                                        : mGravityMode == kGravityPosZ ? v.z >= 0.0f
                                                                       : v.y >= 0.0f;
                    if (breaks) Break();
                }
            }
        } else if (contact.mCollider == &mBallCollider && contact.mResponseKind == ResponseKind::Impact &&
                   contact.mBall != nullptr) {
            // Every target of the ball collider is one of the board's balls.
            HitBall(*static_cast<Ball*>(contact.mBall), contact);
        }
    }
}

void Ball::SecondContactWalk(const Vec3& push, const Vec3& newPosition) {
    const Vec3 g = mMover->mGravityDirection.Normalized();
    for (const Contact& contact : mMover->mContacts) {
        // Airborne contacts are handled and passed over. The first rolling or impact contact with
        // the course settles the gravity and ends the walk, and without one the normal pull
        // applies, so each walk sets gravity once.
        if (contact.mResponseKind == ResponseKind::Airborne) {
            const float t = contact.mAirborneTime;
            if (t > 0.2f) mRollVolume *= 0.75f;
            if (t > 1.0f && !mShrunk) {
                mFragile = true;
                if (mBoard) mBoard->SetCameraForBall(this, true);
                if (mApp && mApp->mGraphics) {
                    const Graphics& graphics = *mApp->mGraphics;
                    const float width = graphics.mWidth > 0 ? float(graphics.mWidth) : Graphics::kVirtualWidth;
                    const float height =
                        graphics.mHeight > 0 ? float(graphics.mHeight) : Graphics::kVirtualHeight;
                    const Vec3 screen = graphics.Project(mPosition);
                    if (screen.x < -kOffScreenMargin || screen.y < -kOffScreenMargin ||
                        screen.x > width + kOffScreenMargin || screen.y > height + kOffScreenMargin) {
                        mGone = true;
                    }
                }
            }
            if (HasOwner()) {
                if (t >= 0.03f && mFallCounter == 0 && mBonkImmunityTicks == 0 && mBoard && mBoard->mCollision) {
                    // Nothing under the ball for three radii: it has started to fall.
                    const Vec3 start = mPosition - g * (0.5f * mRadius);
                    const Vec3 hit = mBoard->mCollision->SphereCast(start, g, 1.5f * mRadius);
                    // For a radius of 35 the cast must end more than 105 away. A fall found here
                    // is counted again just below if the airborne time is at least 0.1: 0.05
                    // leaves the count at 1, 0.1 makes it 2 at once.
                    if ((hit - mPosition).Length() > 3.0f * mRadius) mFallCounter = 1;
                }
                if (mFallCounter != 0 && !mShrunk && t >= 0.1f) ++mFallCounter;
            }
            continue;
        }
        if (contact.mCollider != &mCourseCollider ||
            (contact.mResponseKind != ResponseKind::Impact && contact.mResponseKind != ResponseKind::Rolling)) {
            continue;
        }
        const Vec3& n = contact.mNormal;
        // This is the push with its part into the ground removed. On a slope with normal (-0.6,
        // 0.8, 0), a push of (1, 0, 0) becomes (0.8, 0.6, 0); against downward gravity that gives
        // -0.6, so it is uphill.
        const Vec3 q = (push - n * push.Dot(n)).Normalized();
        const bool uphill = q.Dot(g) < -0.01f;
        // The loudness follows the distance moved in this step: 4 units give 0.5, and 8 or more
        // give 1.
        mRollVolume = std::min((mPosition - newPosition).Length(), 8.0f) * 0.125f;
        if (contact.mResponseKind == ResponseKind::Rolling && !mImpactThisStep && !uphill) {
            Vec3 turned = n;
            if (contact.mWorld && contact.mWorld->mTransform) {
                turned = contact.mWorld->mTransform->TransformNormal(n);
            }
            const Vec3& vb = contact.mVelocityBefore;
            const Vec3 along = vb - turned * vb.Dot(turned);
            const float alongLength = along.Length();
            // A ball coasting over the ground keeps its speed along it.
            if (mMover->mVelocity.Length() >= alongLength && alongLength > 3.0f && push.x + push.z == 0.0f) {
                mMover->mVelocity = along;
            }
            NormalGravity();
        } else if (uphill) {
            UphillGravity(push);
        } else {
            NormalGravity();
        }
        return;
    }
    NormalGravity();
}

void Ball::TurnFacing() {
    float h = HeadingOf(-mFacing[0], -mFacing[1]);
    // Turning goes in small steps that stop once the whole degrees agree, so the ball does not
    // swing around its target.
    const int turns = mHeadingInput ? 15 : 3;
    for (int k = 0; k < turns; ++k) {
        const int target = int(mTargetHeading);
        const int current = int(h);
        if (target != current) h += float(gMath.TurnDirection(current, target));
    }
    mFacing[0] = -gMath.SinDeg(h);
    mFacing[1] = gMath.CosDeg(h);
    float a = 0.0f;
    float b = 0.0f;
    GroundPlane(mGravityMode, mLastDisplacement, a, b);
    // The next update faces the way the ball really moved, unless a push arrives first and
    // overwrites the target in Accelerate. This needs mLastDisplacement, so Update stores it
    // before calling here.
    mTargetHeading = HeadingOf(a, b);
    mHeadingInput = false;
}

void Ball::Tumble() {
    const float v = mMover->mVelocity.Length();
    for (int k = 0; k < 3; ++k) {
        // With a speed cap of 6 the somersault starts above 9. At speed 10 each of the three
        // passes turns 5 degrees, so 15 an update.
        if (v > 1.5f * mPushSpeedCap) {
            // Too fast to keep its feet: the wumbler somersaults.
            mFastTumble = true;
            mTumbleRate = 0.5f * v;
            mTumbleAngle -= 0.5f * v;
            if (mTumbleAngle < -180.0f) mTumbleAngle += 360.0f;
            mFlipping = true;
            continue;
        }
        if (mNoTumble) continue;
        // The spin dies away slowly after the ball has slowed: a rate of 5 loses 0.15 an update
        // and takes about 33 updates to reach zero. The righting steps below wait for that.
        mTumbleRate = std::max(0.0f, mTumbleRate - 0.05f);
        mFastTumble = false;
        const float w = 0.2f * v;
        mTumbleAngle += w;
        if (mTumbleAngle > 100.0f) {
            mTumbleAngle -= 1.0f;
            mFlipping = true;
        }
        mTumbleAngle = mTumbleAngle - mTumbleRate - 0.5f;
        if (mFlipping && mTumbleRate == 0.0f) mTumbleAngle -= 1.0f;
        if (mTumbleAngle < -45.0f && mTumbleRate == 0.0f) {
            mFlipping = false;
            mTumbleAngle += 2.0f;
        }
        // At rest all three additions apply, and 0.75 less the 0.5 taken above brings a negative
        // angle back by 0.25 a pass. From 0 upwards only the 0.5 acts, so the angle settles around
        // zero.
        if (mTumbleAngle < 0.0f && !mFlipping && mTumbleRate == 0.0f) {
            mTumbleAngle += 0.25f;
            if (w < 4.0f) mTumbleAngle += 0.25f;
            if (w < 2.0f) mTumbleAngle += 0.25f;
        }
    }
}

void Ball::FollowLookPoint() {
    if (!HasOwner()) return;
    mLookPoint += (mPosition - mLookPoint) * mLookFactor;
    if (mActive) {
        // From 0.01 the factor grows by a tenth each update and reaches 1 after 49, when the look
        // point sits on the ball. Out of play it shrinks instead, so the view glides to a stop
        // rather than following the ball.
        mLookFactor = std::min(std::max(mLookFactor, 0.01f) * 1.1f, 1.0f);
    } else {
        mLookFactor *= 0.85f;
    }
    if (mSnapLookPoint) {
        mLookPoint = mPosition;
        mSnapLookPoint = false;
    }
}

void Ball::Update() {
    // 1-4: timers.
    RunTimers();
    // A frozen ball still counts down the timers above, but does nothing else. Pushes are not
    // refused; they pile up until it moves again.
    if (mFrozen) return;

    // 5-10: points, per-step flags, fading, tar.
    PayDistancePoints();
    std::fill(std::begin(mTouchFlags), std::end(mTouchFlags), uint8_t(0));
    for (int32_t& cooldown : mEventCooldowns) {
        if (cooldown > 0) --cooldown;
    }
    if (mNoControlTicks > 0) --mNoControlTicks;
    if (mNoCourseCollisionTicks > 0) --mNoCourseCollisionTicks;
    if (mPiece) {
        mVisibility -= kPieceFade;
        if (mVisibility < 0.0f) {
            mVisibility = 0.0f;
            mGone = true;
        }
    }
    UpdateTarBlobs();
    if (mFadingIn) {
        mVisibility += 0.01f;
        if (mVisibility >= 1.0f) {
            mVisibility = 1.0f;
            mFadingIn = false;
        }
    }

    // 11-13: the move.
    mPreviousPosition = mPosition;
    // The sum is taken and cleared before the move, so that knocks given during the contact walks
    // count for the next step and are not lost.
    const Vec3 push = mPushAccumulator;
    mPushAccumulator = Vec3();
    AddColliders(mNoCourseCollisionTicks <= 0, !mPiece);
    Vec3 next;
    mMover->Move(next, mPosition, push, Vec3(mRadius, mRadius, mRadius), kStepTime);
    // The held ball's move is still worked out, so its contacts and touches are handled as usual;
    // only the change of place is dropped.
    if (mStuck || mFadingIn || mWaiting) next = mPosition;

    // 14-15: the wumbler's run.
    float s = 0.2f * (mPosition - next).Length();
    if (s < 0.05f) s = 0.0f;
    if (s > 0.2f) s = 0.2f;
    mRunFrame += s;
    // Frame 0 is the start and the run then repeats from 1 to 4: 4.1 goes back to 1.1. At the full
    // 0.2 a step, one round takes 15 updates.
    if (mRunFrame >= 4.0f) mRunFrame -= 3.0f;
    mMover->ClearColliders();
    mRollVolume *= 0.99f;
    mBonkedThisStep = false;
    mImpactThisStep = false;

    // 16-20: what the move met.
    if (!mPiece) FirstContactWalk();
    if (mBonkedThisStep) {
        mFallCounter = 0;
        mBonkImmunityTicks = std::max(mBonkImmunityTicks, kBonkImmunityTicks);
    }
    // SecondContactWalk sets mFragile later in a step, so the test first applies in the one after.
    // A move of less than 2 along the gravity axis then means that something has stopped the fall.
    if (mFragile && !mPiece) {
        const float fallen = mGravityMode == kGravityNegX   ? std::fabs(mPosition.x - next.x)
                             : mGravityMode == kGravityPosZ ? std::fabs(mPosition.z - next.z)
                                                            : std::fabs(mPosition.y - next.y);
        if (fallen < 2.0f) Break();
    }
    if (!mPiece && mBoard) {
        // The board may take the ball out of play during the walk.
        for (const TouchRecord& touch : mMover->mTouches) {
            if (mActive) mBoard->OnEvent(this, touch);
        }
    }
    // 20-21: the pull of gravity for the next step.
    if (mPiece) {
        SetGravityLevel(mGravityCap);
    } else {
        SecondContactWalk(push, next);
    }

    // 22-23: sound and the new position.
    if (mRollChannel) {
        const float factor = mApp && mApp->mSound ? mApp->mSound->DistanceFactor(mPosition.x, mPosition.y, mPosition.z) : 0.0f;
        mRollChannel->SetVolume(factor * mRollVolume);
    }
    mBlinkTimer.Tick();
    mLastDisplacement = next - mPosition;
    mRollMatrix.SetPosition(next.x, next.y, next.z, true);
    // The offset is added after the displacement and roll position are taken, so being carried
    // along neither turns the ball's facing nor rolls its shell.
    mPosition = next + mStepOffset;
    mStepOffset = Vec3();

    // 24-29: listener, facing, draw order, tumble, look point, teleport.
    if (HasOwner() && mApp && mApp->mSound && mOwner < SoundSystem::kMaxListeners) {
        SoundListener& listener = mApp->mSound->mListeners[mOwner];
        listener.x = mLookPoint.x;
        listener.y = mLookPoint.y;
        listener.z = mLookPoint.z;
    }
    TurnFacing();
    // The distance itself, not its square: the square of a distance to the
    // far corner does not fit the key, and both sort the balls alike.
    mDrawOrderKey = int32_t(std::sqrt(gMath.DistanceSquared(mPosition.x, mPosition.y, mPosition.z, kDrawOrderX,
                                                            kDrawOrderY, kDrawOrderZ)));
    if (!mPiece) Tumble();
    FollowLookPoint();
    // The teleport comes last so that it replaces whatever the move gave. The look point was
    // worked out from the old place and catches up over the next updates, unless mSnapLookPoint is
    // set.
    if (mTeleportPending) {
        mPosition = mTeleportPosition;
        mTeleportPending = false;
    }
}
