#pragma once
// One rolling ball on a board: a player's ball, a course enemy, a dropped
// extra ball, a piece of a broken ball or a ball that rides a path. It owns
// its physics body (a swept-sphere Mover) and its rolling orientation, and
// carries every per-ball game state: control input, dizziness, falling,
// fragility, shrinking, tar blobs, event cooldowns, the text over it and the
// smoothed points the camera and the sound listener follow.
//
// The board calls Update once per update step (88 a second) for every ball,
// pushes player balls through Push and hears about the event parts a ball
// touches through Board::OnEvent. All times are counted in update steps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollider.h"
#include "framework/geometry/SphereCollider.h"
#include "framework/geometry/Vec3.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Material.h"
#include "framework/util/CycleTimer.h"
#include "framework/util/List.h"
#include "game/core/RollMatrix.h"

class Board;
class GameApp;
class MeshCollision;
class MeshPart;
class Mover;
class PlayerRecord;
class Sound;
class SoundChannel;
struct NamedPoint;
struct TouchRecord;

// Which way gravity pulls a ball.
enum GravityMode : int32_t {
    kGravityDown = 0,  // along -Y
    kGravityNegX = 1,  // along -X
    kGravityPosZ = 2,  // along +Z
};

// A blob of glue or tar stuck on the shell. Each time it comes round to the
// ground it brakes the ball; after its last contact it falls off.
struct TarBlob {
    static constexpr int32_t kCourseContacts = 6;  // what the courses give a new blob

    Vec3 mDirection;  // in the ball's rolling frame, not normalised
    int32_t mContactsLeft = kCourseContacts;
    bool mTouching = false;
};

class Ball : public SphereTarget {
public:
    // --- sizes and speeds the board and the kinds set ---
    static constexpr float kDefaultRadius = 27.0f;
    static constexpr float kPlayerRadius = 26.0f;
    static constexpr float kShrunkRadius = 13.0f;
    static constexpr float kDefaultPushSpeedCap = 5000.0f;
    static constexpr float kPlayerPushSpeedCap = 5.0f;
    static constexpr float kShrunkPushSpeedCap = 2.5f;
    static constexpr float kDefaultGravityCap = 5.0f;
    // The mover's time step: velocities are in units per step.
    static constexpr float kStepTime = 0.01f;
    static constexpr int32_t kMessageTicks = 200;
    static constexpr int32_t kEventSlots = 16;
    // More dizzy ticks than this and the ball takes no control at all.
    static constexpr int32_t kDizzyBlocksInput = 80;
    static constexpr int32_t kBonkDizzyTicks = 100;
    // After a bonk the ball cannot be bonked again for this long.
    static constexpr int32_t kBonkImmunityTicks = 75;
    // A respawned ball is left alone by enemies and obstacles for this long.
    static constexpr int32_t kRespawnGraceTicks = 150;
    // A piece loses this much visibility a tick: gone after 134 ticks.
    static constexpr float kPieceFade = 0.0075f;
    // Distance points are paid for every stretch this long.
    static constexpr float kScoreStretch = 50.0f;
    // A ball further off the screen than this (pixels) after a long fall is lost.
    static constexpr float kOffScreenMargin = 50.0f;
    // A break shakes balls closer than this.
    static constexpr float kShakeRange = 500.0f;
    static constexpr float kShakePerUnit = 0.013333334f;
    static constexpr int32_t kPieceCount = 3;
    // The race that has a magnifying glass also hears the ball sizzle.
    static constexpr int32_t kSizzleRace = 13;

    explicit Ball(Board* board);
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    ~Ball() override;

    // --- the nine operations the kinds may replace ---
    // Once, after the board has placed the ball: the looped sounds.
    virtual void Initialize();
    virtual void Draw();
    virtual void DrawMessage();
    // One update step.
    virtual void Update();
    // Control input with the ball's own push force.
    virtual void Push(float x, float y, float z);
    void Push(const Vec3& direction) { Push(direction.x, direction.y, direction.z); }
    // Control input with a given force (ignored while the ball cannot be steered).
    virtual void Accelerate(float x, float y, float z, float force);
    virtual void DrawShadow();
    // Breaks the ball where it is: gone, a sound, a shake and three pieces.
    virtual void Break();

    // --- the rest of the ball's operations ---
    // The ball was hit: it slows, bounces up and goes dizzy.
    void Bonk();
    void Shrink();
    void Unshrink();
    void SetNoDizzy(int32_t ticks);
    void SetGravityDown();
    void SetGravityNegX();
    void SetGravityPosZ();
    // One of the three above by mode.
    void SetGravityMode(GravityMode mode);
    void SetColor(const Color& color);
    void SetColor(float r, float g, float b, float a);
    // Shows the text over the ball for 200 ticks.
    void SetMessage(const char* text);
    void SmoothCameraPoint(float x, float y, float z);
    void SmoothCameraPoint(const Vec3& p) { SmoothCameraPoint(p.x, p.y, p.z); }

    // Breaking at given points: piece k starts at the k-th point when the
    // list has one (items are Vec3*), else at the ball.
    void BreakAt(List& points);
    // A break nearby shakes the ball for longer the closer it was.
    void Shake(float x, float y, float z);
    // Puts a fallen or broken ball back on a safe spot near where it last rolled.
    void Respawn();

    // --- drawing ---
    void DrawDepthOnly();
    // Nine star particles around the ball.
    void SpawnSparks();

    // --- what the sphere collider sees of this ball ---
    Vec3 SphereCentre() const override { return mPosition; }
    float SphereRadius() const override { return mRadius; }
    Mover* SphereMover() override { return mMover.get(); }
    float KnockDamping() const override { return mBallBounce; }

    // The record of the player that owns the ball; null for a ball of nobody.
    PlayerRecord* OwnerRecord() const;
    bool HasOwner() const { return mOwner >= 0; }
    // The unit vector gravity pulls along in the ball's mode.
    Vec3 GravityDirection() const;

    // --- fields ---
    bool mPipe1 = false;
    bool mPipe2 = false;
    // Distance to the far corner the board draws from, farthest first.
    int32_t mDrawOrderKey = 0;
    int32_t mMessageTimer = 0;
    GameApp* mApp = nullptr;
    Board* mBoard = nullptr;
    int32_t mOwner = -1;  // player 0..3, -1 for nobody
    RollMatrix mRollMatrix;
    Matrix mShellMatrix;
    // While set the ball only runs its timers.
    bool mFrozen = false;
    bool mBonkedThisStep = false;
    bool mImpactThisStep = false;
    float mRunFrame = 0.0f;
    Vec3 mPreviousPosition;
    Vec3 mPosition;
    Vec3 mPushAccumulator;
    Vec3 mLastDisplacement;
    float mPushSpeedCap = kDefaultPushSpeedCap;
    float mFacing[2] = {-1.0f, -1.0f};  // (-sin h, cos h) of the heading h
    float mTargetHeading = 0.0f;
    bool mHeadingInput = false;
    float mPushForce = 1.0f;
    std::unique_ptr<Mover> mMover;
    Material mShellMaterial;
    Material mInnerMaterial;
    SoundChannel* mRollChannel = nullptr;
    float mRollVolume = 0.0f;
    // Pushing uphill so hard that gravity sits at its floor: the ball sweats.
    bool mStraining = false;
    CycleTimer mBlinkTimer;
    float mCourseBounce = MeshCollider::kDefaultBounceBase;
    float mBallBounce = 0.0f;
    bool mReflected = false;
    float mRadius = kDefaultRadius;
    Ball* mTargetBall = nullptr;  // not owned; steered at by an arena computer player
    float mSpeedFactor = 1.0f;
    int32_t mSpeedFactorTimer = 0;
    float mGravityCap = kDefaultGravityCap;
    Color mColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool mInGlue = false;
    Vec3 mStepOffset;  // added after the next move, then cleared
    bool mStuck = false;
    float mTarLevel = 0.0f;
    bool mShiver = false;
    Vec3 mLastGroundPosition;
    bool mGone = false;
    bool mFragile = false;
    int32_t mFallCounter = 0;
    int32_t mDizzyTicks = 0;
    int32_t mBonkImmunityTicks = 0;
    bool mWaiting = false;
    bool mFadingIn = false;
    float mVisibility = 1.0f;
    int32_t mRespawnGraceTicks = 0;
    Vec3 mScoreAnchor;
    bool mReanchor = true;
    float mTumbleAngle = 0.0f;
    float mTumbleRate = 0.0f;
    bool mFlipping = false;
    bool mFastTumble = false;
    bool mNoTumble = false;
    int32_t mSparkleTicks = 0;
    bool mPiece = false;
    List mUsedActionParts;  // MeshPart*, not owned; read by the course events
    int32_t mShakeTicks = 0;
    GravityMode mGravityMode = kGravityDown;
    float mTilt1 = 0.0f;
    float mTilt2 = 0.0f;
    int32_t mPieceNumber = 0;  // 1, 2 the shell halves, 3 the wumbler
    Vec3 mLookPoint;
    float mLookFactor = 1.0f;
    bool mActive = true;
    bool mSnapLookPoint = false;
    bool mCameraPointValid = false;
    Vec3 mCameraPoint;
    uint8_t mTouchFlags[kEventSlots] = {};
    int32_t mCourseValues[kEventSlots] = {};
    int32_t mEventCooldowns[kEventSlots] = {};
    int32_t mNoControlTicks = 0;
    int32_t mNoCourseCollisionTicks = 0;
    std::vector<std::unique_ptr<TarBlob>> mTarBlobs;
    std::string mMessage;  // empty: no text shown
    // Kept whole, so a tag compares as a whole text however long it is.
    std::string mSafeSpotTag;
    int32_t mFrameStamp = -1;
    bool mTeleportPending = false;
    Vec3 mTeleportPosition;
    bool mShrunk = false;
    float mHeat = 0.0f;
    bool mBurning = false;
    SoundChannel* mSecondChannel = nullptr;
    int32_t mSlowedTicks = 0;

protected:
    // The steps of Update, in order.
    void RunTimers();
    void PayDistancePoints();
    void UpdateTarBlobs();
    void FirstContactWalk();
    void SecondContactWalk(const Vec3& push, const Vec3& newPosition);
    void TurnFacing();
    void Tumble();
    void FollowLookPoint();
    // The gravity strength for a level, written to the mover.
    void SetGravityLevel(float level);
    // The current level read back from the mover.
    float GravityLevel() const;
    void NormalGravity();
    void UphillGravity(const Vec3& push);
    // A ball collided with this one: pushes, a sound, and the crush rule.
    void HitBall(Ball& other, const struct Contact& contact);
    // One piece of a break (k = 1..3) at a point, in a gravity mode.
    void MakePiece(int32_t k, const Vec3& at, GravityMode mode);
    // The start of both breaks; false when the ball was already shaking
    // (no sound, no pieces).
    bool BeginBreak();
    // The respawn search: bounded, and it always ends on a place.
    Vec3 ChooseArenaSpot();
    Vec3 ChooseRaceSpot();
    bool SpotEligible(const NamedPoint& spot, int pass, const Ball* rival) const;
    // When no spot qualifies: the nearest spot of any kind, else the start.
    Vec3 NearestSpotOrStart() const;
    // Plays a sound once at the ball, scaled by the distance to the listeners.
    void PlayAt(Sound* sound, float volume) const;
    void Play(Sound* sound, float volume) const;
    // Sets up the two per-step colliders for the move.
    void AddColliders(bool course, bool balls);

    // The per-step colliders, kept so that their scratch lists are reused.
    std::vector<MeshCollision*> mCourseWorlds;
    std::vector<SphereTarget*> mBallTargets;
    MeshCollider mCourseCollider{&mCourseWorlds};
    SphereCollider mBallCollider{&mBallTargets};
};
