/*
 * Drives a hammer through a repeating cycle of aiming, falling, resting and lifting. Call lets it
 * rise from its hidden depth and Chase starts the strikes; Update then advances the sink and the
 * current phase and rebuilds the transform once a tick. TakeAim sets targets at the end of a lift,
 * and the falling phase eases the base and head towards them until Strike breaks the balls near
 * the face. A full cycle takes 72 ticks: 38 falling, 25 resting and 9 lifting.
 */
#include "game/courses/Bonk.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "framework/util/List.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {

constexpr float kStrikeGrowth = 1.15f;
constexpr float kLiftStep = 10.0f;
// The swing grows by multiplication, so it has to start above 0 or it would never move.
constexpr float kStartSwing = 0.5f;
constexpr float kFlat = 90.0f;
constexpr float kHeadPull = 1.0f / 3.0f;
constexpr float kBasePull = 0.2f;
constexpr float kFarAway = 999999.0f;
constexpr float kLastReach = 10.0f;

void PlayAt(Sound* sound, const Vec3& at) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, 1.0f);
}

// x and z of a course point, stored as the first two floats.
Vec3 Flat(const Vec3& p) { return Vec3(p.x, p.z, 0.0f); }

}  // namespace

HammerGround HammerGround::FromWorld(const MeshWorld* course) {
    HammerGround ground;
    if (course == nullptr) return ground;
    ground.safeSmack = course->FindPoint("HAMMERSAFESMACK");
    const char* names[4] = {"HAMMERAREA1", "HAMMERAREA2", "HAMMERAREA3", "HAMMERAREA4"};
    // Corners keep only x and z, with z stored in the second float, while safeSmack keeps all
    // three coordinates.
    for (int k = 0; k < 4; ++k) ground.corners[k] = Flat(course->FindPoint(names[k]));
    return ground;
}

// The two triangles share the edge from corner 2 to corner 3, so that edge must be the diagonal of
// the area. Corners numbered round the outline would leave part of it uncovered.
bool HammerGround::Contains(float x, float z) const {
    return gMath.PointInTriangle2D(x, z, corners[0], corners[1], corners[2]) ||
           gMath.PointInTriangle2D(x, z, corners[1], corners[2], corners[3]);
}

Bonk::Bonk(Board* board, const Vec3& position)
    : CourseObject(board, Game != nullptr ? Game->mGraphics : nullptr) {
    // The world is loaded before Start, which looks up the impact point and builds the collision
    // from it.
    LoadWorld(kWorldName);
    mGround = HammerGround::FromWorld(board != nullptr ? board->mWorld : nullptr);
    Start(position);
}

Bonk::Bonk(Board* board, const Vec3& position, MeshWorld& hammerWorld, const HammerGround& ground)
    : CourseObject(board, hammerWorld), mGround(ground) {
    Start(position);
}

void Bonk::Start(const Vec3& position) {
    mHome = position;
    mBase = position;
    // The head starts off to one side of the base so that SetTransform has a direction to face.
    mHead = position + Vec3(10.0f, 0.0f, -10.0f);
    // Kept in the hammer's own coordinates; Strike carries a copy of it into the course.
    mImpactPoint = FindPoint(kImpactPoint);
    mImpactPosition = mBase;
    mBaseTarget = mBase;
    mHeadTarget = mHead;
    mStrikePoint = mHead;
    mCollision = new MeshCollision(*this);
    SetTransform();
}

Bonk::~Bonk() {
    // Once taken, the collision belongs to the caller and must not be deleted here.
    if (!mCollisionTaken) delete mCollision;
}

MeshCollision* Bonk::TakeCollision() {
    if (mCollisionTaken) return nullptr;
    mCollisionTaken = true;
    return mCollision;
}

int32_t Bonk::SinkStep(int32_t sink) {
    // The product is taken in double: in float 150 x 0.9 rounds up to 135,
    // and the hammer would wait a unit lower and rise a tick slower.
    return int32_t(double(sink) * double(0.9f));
}

void Bonk::Call() {
    if (!mHidden) return;
    mHidden = false;
    PlayAt(Game != nullptr ? Game->mSoundPopup : nullptr, mBase);
    TellBoard(kHammerCalled);
}

// Does not clear mHidden, so without an earlier Call the hammer would run its strikes while still
// sunk at full depth.
void Bonk::Chase() {
    if (mChasing) return;
    mChasing = true;
    mPhase = kStriking;
    // With the targets set to the present position, the first fall moves neither base nor head.
    mBaseTarget = mBase;
    mHeadTarget = mHead;
    mSwing = kStartSwing;
}

bool Bonk::Eligible(const Ball& ball) const {
    return ball.mActive && !ball.mFadingIn && ball.mRespawnGraceTicks <= 0 && !ball.mPiece &&
           mGround.Contains(ball.mPosition.x, ball.mPosition.z);
}

void Bonk::TakeAim() {
    if (mBoard == nullptr) return;
    Ball* target = nullptr;
    float best = kFarAway;
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
        Ball* ball = mBoard->mBalls.Get(i);
        if (ball == nullptr || !Eligible(*ball)) continue;
        const Vec3& p = ball->mPosition;
        const float d = gMath.Distance(p.x, p.y, p.z, mBase.x, mBase.y, mBase.z);
        // The strict comparison keeps the earlier ball in the list when two are equally near.
        if (d < best) {
            best = d;
            target = ball;
        }
    }
    if (target == nullptr) return;  // the last aim stands
    const Vec3 v = target->mMover ? target->mMover->mVelocity : Vec3();
    float reach = mBoard->RaceNumber() == kMasterRace ? kMasterReach : kReach;
    for (;;) {
        // The aim leads the ball by its velocity times the reach, but the height starts from the
        // hammer's base and not from the ball.
        mStrikePoint = Vec3(target->mPosition.x + reach * v.x, mBase.y + reach * v.y, target->mPosition.z + reach * v.z);
        // The reach is halved while the aim lies outside the ground: 35, 17.5, then 8.75, which is
        // under the limit of 10 and falls back to the safe spot. This also makes sure the loop
        // ends.
        if (reach <= kLastReach) {
            mStrikePoint = mGround.safeSmack;
            mHeadTarget = mGround.safeSmack;
            break;
        }
        mHeadTarget = mStrikePoint;
        if (mGround.Contains(mStrikePoint.x, mStrikePoint.z)) break;
        reach *= 0.5f;
    }
    Vec3 reachOut = mStrikePoint - mBase;
    // The base stops a handle's length short of the strike point: a point 500 away moves it 300.
    reachOut.SetLength(reachOut.Length() - kHandleLength);
    mBaseTarget = mBase + reachOut;
}

void Bonk::Strike() {
    PlayAt(Game != nullptr ? Game->mSoundThwomp : nullptr, mBase);
    // The last growth step overshoots, from about 88 to 101, so the swing is set back to exactly
    // flat.
    mSwing = kFlat;
    mPhase = kRecovering;
    mRecoverWait = kRecoverTicks;
    ++mStrikes;
    // The face lands where the transform of the last tick put it.
    mImpactPosition = mImpactPoint;
    if (mTransform != nullptr) gMath.TransformPoint(*mTransform, mImpactPosition);
    if (mBoard == nullptr) return;
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
        Ball* ball = mBoard->mBalls.Get(i);
        // Being in the marked area is not required here, unlike in Eligible: a ball outside it
        // still breaks if it is within range of the face.
        if (ball == nullptr || ball->mPiece || ball->mRespawnGraceTicks > 0) continue;
        const Vec3& p = ball->mPosition;
        const Vec3& q = mImpactPosition;
        if (gMath.Distance(p.x, p.y, p.z, q.x, q.y, q.z) > kBreakRange) continue;
        Vec3 pieces[Ball::kPieceCount];
        List points;
        for (Vec3& piece : pieces) {
            Vec3 spread(float(gRandom.Next(20, true)), 0.0f, float(gRandom.Next(20, true)));
            spread.SetLength(kPieceSpread);
            piece = q + spread;
            // The list holds addresses in the local array, which are good only until this pass of
            // the loop ends.
            points.Add(&piece);
        }
        ball->BreakAt(points);
    }
    TellBoard(kHammerStrikes);
    mBoard->ShakeBalls(mImpactPosition.x, mImpactPosition.y, mImpactPosition.z);
}

bool Bonk::Update() {
    if (!mHidden) {
        // A called hammer that is not chasing settles at 134: whenever the sink is below 150 it is
        // put back to 150 and then takes one step. Once chasing, it goes on down to 0.
        if (!mChasing && mSink < kWaitingSink) mSink = kWaitingSink;
        mSink = SinkStep(mSink);
    }
    if (mChasing) {
        switch (mPhase) {
            case kLifting:
                mSwing -= kLiftStep;
                if (mSwing < 1.0f) {
                    mSwing = kStartSwing;
                    mPhase = kStriking;
                    TakeAim();
                }
                break;
            case kStriking: {
                mSwing *= kStrikeGrowth;
                Vec3 head = mHeadTarget - mHead;
                head.SetLength(head.Length() * kHeadPull);
                // The head covers a third of its remaining way each tick and the base a fifth, so
                // both slow down as they near their targets.
                mHead = mHead + head;
                Vec3 base = mBaseTarget - mBase;
                base.SetLength(base.Length() * kBasePull);
                mBase.x += base.x;
                mBase.z += base.z;
                if (mSwing >= kFlat) Strike();
                break;
            }
            default:
                if (--mRecoverWait <= 0) mPhase = kLifting;
                break;
        }
    }
    SetTransform();
    return true;
}

void Bonk::SetTransform() {
    Matrix m;
    // Swing 90 gives no turn, and swing 0.5 gives 89.5 degrees. The order matters: tilt, then face
    // the head, then move, so that the hammer turns about its base.
    m.RotateX(kFlat - mSwing);
    m.Face(mHead.x - mBase.x, 0.0f, mHead.z - mBase.z);
    // The sink lowers only the transform; mBase keeps its ground height for aiming.
    m.Translate(mBase.x, mBase.y - float(mSink), mBase.z);
    ResetTransform();
    MultiplyTransform(m);
}
