#pragma once
// The giant hammer: hidden under the course until a trigger calls it up, it
// then chases the balls inside its marked area, aiming a little ahead of the
// nearest one, and slams down, breaking every ball near its striking face.
// It tells its board when it is called and when it strikes.
//
// The hammer turns about its base (the foot of the handle, on the ground):
// swing 90 lies flat with the head on the ground, swing near 0 stands it
// upright. The handle is 200 long.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class MeshCollision;

// Where a hammer may strike, read from its course world: two ground
// triangles (corners 1, 2, 3 and 2, 3, 4) and the spot it strikes when its
// aim leaves them.
struct HammerGround {
    Vec3 safeSmack;
    // x and z of "HAMMERAREA1" to "HAMMERAREA4", as the first two floats.
    Vec3 corners[4];

    // The course world's "HAMMERSAFESMACK" and "HAMMERAREA1".."4"; a missing
    // point counts as the origin.
    static HammerGround FromWorld(const MeshWorld* course);
    // Strictly inside either triangle.
    bool Contains(float x, float z) const;
};

class Bonk : public CourseObject {
public:
    static constexpr const char* kWorldName = "levels\\level5-bonk";
    static constexpr const char* kImpactPoint = "IMPACT";
    static constexpr int32_t kHiddenSink = 1000;
    static constexpr int32_t kWaitingSink = 150;
    static constexpr float kHandleLength = 200.0f;
    static constexpr float kBreakRange = 80.0f;
    static constexpr float kPieceSpread = 90.0f;
    static constexpr int32_t kRecoverTicks = 25;
    static constexpr float kReach = 35.0f;
    static constexpr float kMasterReach = 36.5f;
    static constexpr int32_t kMasterRace = 14;
    enum Phase : int32_t { kLifting = 0, kStriking = 1, kRecovering = 2 };

    // Loads its own world and reads its ground from the board's course world.
    Bonk(Board* board, const Vec3& position);
    // An instance of a hammer world over a given ground (tests, other courses).
    Bonk(Board* board, const Vec3& position, MeshWorld& hammerWorld, const HammerGround& ground);
    ~Bonk() override;

    // Raises a hidden hammer to wait just under the course.
    void Call();
    // Starts the strikes; the first falls where the hammer already faces.
    void Chase();
    bool Update() override;

    // The collision world built from the hammer; handed over once.
    MeshCollision* TakeCollision();

    // One step of the rise: the sink times 0.9, truncated.
    static int32_t SinkStep(int32_t sink);

    bool Hidden() const { return mHidden; }
    bool Chasing() const { return mChasing; }
    int32_t Sink() const { return mSink; }
    int32_t GetPhase() const { return mPhase; }
    float Swing() const { return mSwing; }
    int32_t RecoverWait() const { return mRecoverWait; }
    const Vec3& Base() const { return mBase; }
    const Vec3& Head() const { return mHead; }
    const Vec3& BaseTarget() const { return mBaseTarget; }
    const Vec3& HeadTarget() const { return mHeadTarget; }
    const Vec3& StrikePoint() const { return mStrikePoint; }
    // Where the last strike landed, in course coordinates.
    const Vec3& ImpactPosition() const { return mImpactPosition; }
    const Vec3& ImpactPoint() const { return mImpactPoint; }
    const HammerGround& Ground() const { return mGround; }
    int32_t Strikes() const { return mStrikes; }

    // Picks the ball to aim at and sets the targets (the aim at the end of
    // a lift).
    void TakeAim();

private:
    void Start(const Vec3& position);
    void Strike();
    void SetTransform();
    bool Eligible(const Ball& ball) const;

    MeshCollision* mCollision = nullptr;  // owned until taken
    bool mCollisionTaken = false;
    HammerGround mGround;
    Vec3 mBase;
    Vec3 mHead;
    Vec3 mImpactPoint;
    Vec3 mImpactPosition;
    Vec3 mBaseTarget;
    Vec3 mStrikePoint;
    Vec3 mHeadTarget;
    bool mHidden = true;
    bool mChasing = false;
    int32_t mSink = kHiddenSink;
    int32_t mPhase = kLifting;
    float mSwing = 0.0f;
    int32_t mRecoverWait = 0;
    int32_t mStrikes = 0;
};
