#pragma once
// The physics body of a ball: integrates velocity, friction and gravity once
// per update step and moves an ellipsoid through the world by collide and
// slide against its colliders, recording what it met for its owner.
// Velocities are in units per step; the balls pass a time step of 0.01.

#include <vector>

#include "framework/geometry/Collider.h"
#include "framework/geometry/Contact.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/geometry/Vec3.h"

class Mover {
public:
    static constexpr int kDefaultIterations = 3;
    static constexpr float kDefaultFriction = 0.555f;
    static constexpr float kDefaultSpeedCap = 1000.0f;
    static constexpr float kDefaultRadius = 25.0f;
    // Below this a velocity or the rest of a slide counts as no motion.
    static constexpr float kRestSpeed = 0.0001f;

    // The owner is the object the body belongs to (a ball), or none.
    explicit Mover(void* owner = nullptr);
    Mover(const Mover&) = delete;
    Mover& operator=(const Mover&) = delete;
    virtual ~Mover() = default;

    // One step from position with an impulse added to the velocity; returns
    // the new position (also in out, which may be position itself).
    virtual Vec3& Move(Vec3& out, const Vec3& position, const Vec3& impulse, const Vec3& radii,
                       float dt);
    virtual void Stop();
    virtual void Defaults();
    virtual void ClearFriction();
    virtual void AddCollider(Collider* collider);
    virtual void ClearColliders();
    // Collide and slide of one step; sets hit when anything was met.
    virtual Vec3& Slide(Vec3& out, const Vec3& position, const Vec3& velocity, const Vec3& radii,
                        float dt, bool& hit);

    void SetGravityStrength(float strength);
    void SetVelocity(const Vec3& velocity) { mVelocity = velocity; }

    // The normal of the latest surface contact. Starts at zero, so the first
    // contact of a new body always counts as an impact.
    Vec3 mLastContactNormal;
    void* mOwner = nullptr;
    bool mRecording = true;
    std::vector<Contact> mContacts;       // of the last Move
    std::vector<Collider*> mColliders;    // not owned
    std::vector<TouchRecord> mTouches;    // of the last Move
    int mIterations = kDefaultIterations;
    float mGravityStrength = 0.0f;
    Vec3 mGravity;  // strength x direction
    float mFriction = kDefaultFriction;
    float mSpeedCap = kDefaultSpeedCap;
    float mAirborneTime = 0.0f;  // since the last contact, in units of dt
    float mRadius = kDefaultRadius;
    bool mCollide = true;
    Vec3 mGravityDirection{0.0f, -1.0f, 0.0f};
    Vec3 mVelocity;

private:
    void ApplyImpulse(const Vec3& impulse);
};
