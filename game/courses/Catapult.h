#pragma once
// An arm with a cup: a ball dropped into the cup sits there 50 ticks, the
// arm swings from 0 to -45 degrees about the world X axis (x 1.5 a tick),
// carrying the ball round its pivot, and at -45 throws it towards -Z; after
// 50 ticks the arm comes back at a degree a tick. A catapult fired with
// nothing in the cup swings and returns the same, throwing nothing.

#include <cstdint>
#include <memory>

#include "framework/geometry/Vec3.h"
#include "framework/util/List.h"
#include "game/courses/CourseObject.h"

class MeshCollision;
class MeshWorld;

class Catapult : public CourseObject {
public:
    static constexpr int32_t kFireTicks = 50;
    static constexpr int32_t kReturnTicks = 50;
    static constexpr float kFullSwing = -45.0f;
    static constexpr float kDefaultLaunchSpeed = 17.0f;
    static constexpr float kHighLobSpeed = 25.0f;
    // Ticks a thrown ball passes through course collision (out of the cup).
    static constexpr int32_t kThrowNoCollisionTicks = 10;
    // A ball in the cup cannot be steered until it is thrown.
    static constexpr int32_t kCupNoControlTicks = 1000;

    // An instance of the course's catapult world with a collision world of
    // its own (which the course hands to the board as the collider).
    Catapult(Board* board, MeshWorld& source);
    ~Catapult() override;

    bool Update() override;
    void ForgetBall(Ball* ball) override;

    // Starts the 50 ticks in the cup; the load is set first.
    void Fire();

    // A ball touched the cup of the catapult whose collision holds the
    // touched world: a ball that can still be steered is taken (its control
    // goes for good until the throw), and the drop-in sound plays once for
    // each catapult that takes it. True when one did.
    static bool TakeBall(TypedList<Catapult>& catapults, Ball* ball, MeshWorld* touched);

    MeshCollision* Collision() const { return mCollision; }
    // The collision world, for the board to own from now on (once; null after).
    MeshCollision* HandOverCollision() { return mOwnedCollision.release(); }
    float ArmAngle() const { return mArmAngle; }
    bool Fired() const { return mFired; }
    bool Returning() const { return mReturning; }
    int32_t FireCountdown() const { return mFireCountdown; }
    int32_t ReturnWait() const { return mReturnWait; }
    // The launch velocity of a throw now.
    Vec3 LaunchVelocity() const;

    Ball* mLoad = nullptr;
    bool mHighLob = false;
    float mLaunchSpeed = kDefaultLaunchSpeed;

private:
    std::unique_ptr<MeshCollision> mOwnedCollision;  // until the board takes it
    MeshCollision* mCollision = nullptr;
    float mArmAngle = 0.0f;
    float mAppliedAngle = -1.0f;
    bool mFired = false;
    int32_t mFireCountdown = 0;
    bool mReturning = false;
    int32_t mReturnWait = 0;
};
