#pragma once
// A source of collisions that a Mover tests in each pass of its slide.

#include "framework/geometry/Contact.h"
#include "framework/geometry/Vec3.h"

class Mover;

// The state of one slide, shared with the colliders. Everything but the box
// is in ellipsoid space, where the body is a unit sphere.
struct SweepPacket {
    Vec3 mBoxMin;  // the whole step's sweep, world units
    Vec3 mBoxMax;
    Vec3 mBasePoint;
    Vec3 mVelocity;
    Vec3 mUnitVelocity;
    float mLength = 0.0f;
    Vec3 mRadii{1.0f, 1.0f, 1.0f};

    // Stores the velocity with its direction and length; a zero vector has
    // length 0 and a zero direction.
    void SetVelocity(const Vec3& velocity) {
        mVelocity = velocity;
        mLength = velocity.Length();
        mUnitVelocity = velocity;
        mUnitVelocity.SetLength(1.0f);
    }
};

class Collider {
public:
    Collider() = default;
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;
    virtual ~Collider() = default;

    virtual bool Reset() { return true; }
    // Tests the packet's sweep; keeps the nearest hit in the contact.
    virtual void Collide(SweepPacket& packet, Contact& contact) = 0;
    // Answers the hit in the contact: sets the packet's new base point and
    // remaining velocity, may change the mover's velocity, and returns the
    // position reached (ellipsoid space) in out.
    virtual Vec3& Respond(Vec3& out, Mover& mover, SweepPacket& packet, Contact& contact,
                          float dt) = 0;

    // The mover this collider serves, set by Mover::AddCollider.
    Mover* mMover = nullptr;
};
