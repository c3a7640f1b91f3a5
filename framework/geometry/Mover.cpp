/*
 * Steps a body: Move adds the impulse, applies friction, has Slide carry the body past its
 * colliders, then adds gravity, which moves the body only from the next step on. Slide passes one
 * contact through the colliders and lets the one recorded in it answer.
 */
#include "framework/geometry/Mover.h"

#include "framework/geometry/GeometryTests.h"

Mover::Mover(void* owner) : mOwner(owner) { Defaults(); }

void Mover::Defaults() {
    mIterations = kDefaultIterations;
    mFriction = kDefaultFriction;
    mSpeedCap = kDefaultSpeedCap;
    // The gravity set below depends on this radius: at 25 it is 157.44 / 5.88, about 26.8.
    mRadius = kDefaultRadius;
    mCollide = true;
    mGravityDirection = Vec3(0.0f, -1.0f, 0.0f);
    mRecording = true;
    // A smaller ball falls harder, so that every size feels equally heavy.
    SetGravityStrength(3.28f * 4.0f * 12.0f / (mRadius / 4.25f));
}

// Move reads the strength and the direction; mGravity is their product at this call, so a later
// change of direction needs another call.
void Mover::SetGravityStrength(float strength) {
    mGravityStrength = strength;
    mGravity = mGravityDirection * strength;
}

void Mover::Stop() {
    mVelocity = Vec3();
    mAirborneTime = 0.0f;
}

void Mover::ClearFriction() { mFriction = 0.0f; }

void Mover::AddCollider(Collider* collider) {
    if (collider == nullptr) return;
    mColliders.push_back(collider);
    collider->mMover = this;
}

void Mover::ClearColliders() { mColliders.clear(); }

void Mover::ApplyImpulse(const Vec3& impulse) {
    // A push never raises the speed above the cap, and never cuts a faster
    // body below the speed it had.
    const float before = mVelocity.Length();
    mVelocity += impulse;
    // With a cap of 1000, a body pushed from 900 to 1100 is cut to 1000, and one pushed from 1200
    // to 1500 goes back to 1200.
    if (mVelocity.Length() > mSpeedCap) mVelocity.SetLength(before > mSpeedCap ? before : mSpeedCap);
}

Vec3& Mover::Move(Vec3& out, const Vec3& position, const Vec3& impulse, const Vec3& radii,
                  float dt) {
    if (mRecording) mContacts.clear();
    mTouches.clear();
    if (!impulse.IsZero()) ApplyImpulse(impulse);
    // The factor equals 1 - friction * dt: friction 0.555 at dt 0.01 keeps 0.99445 of the
    // velocity.
    mVelocity *= (1.0f - mFriction) * dt + (1.0f - dt);
    bool hit = false;
    Vec3 reached;
    if (mCollide) {
        Slide(reached, position, mVelocity, radii, dt, hit);
    } else {
        reached = position + mVelocity;
    }
    // A whole and a half step's worth of gravity.
    mVelocity += mGravityDirection * (1.5f * dt * mGravityStrength);
    if (hit) {
        mAirborneTime = 0.0f;
    } else {
        mAirborneTime += dt;
        if (mRecording) {
            Contact airborne;
            airborne.mResponseKind = ResponseKind::Airborne;
            airborne.mAirborneVelocity = mVelocity;
            airborne.mAirborneTime = mAirborneTime;
            mContacts.push_back(airborne);
        }
    }
    out = reached;
    return out;
}

Vec3& Mover::Slide(Vec3& out, const Vec3& position, const Vec3& velocity, const Vec3& radii,
                   float dt, bool& hit) {
    if (velocity.Length() < kRestSpeed) {
        out = position;
        return out;
    }
    SweepPacket packet;
    packet.mRadii = radii;
    // Divided by the radii, the ellipsoid becomes a unit sphere; with radii of 25 a motion of 50
    // becomes 2. No radius may be zero.
    packet.mBasePoint = position.DividedBy(radii);
    packet.SetVelocity(velocity.DividedBy(radii));
    SweptSphereBox(position, velocity, radii, packet.mBoxMin, packet.mBoxMax);
    Vec3 p = packet.mBasePoint;
    // If the passes run out, p stays where the last response put it and the rest of the motion is
    // dropped.
    for (int pass = 0; pass < mIterations; ++pass) {
        Contact contact;
        for (Collider* collider : mColliders) collider->Collide(packet, contact);
        if (!contact.HasHit()) {
            p += packet.mVelocity;
            break;
        }
        if (contact.mCollider == nullptr) break;
        hit = true;
        contact.mCollider->Respond(p, *this, packet, contact, dt);
        contact.mPoint = contact.mPoint.Times(radii);
        contact.mVelocityBefore = contact.mVelocityBefore.Times(radii);
        contact.mVelocityAfter = contact.mVelocityAfter.Times(radii);
        contact.mAirborneVelocity = contact.mAirborneVelocity.Times(radii);
        contact.mSpherePoint = contact.mSpherePoint.Times(radii);
        contact.mAirborneTime = mAirborneTime;
        if (mRecording) mContacts.push_back(contact);
        // SphereCollider::Respond leaves the packet unchanged, so another pass would sweep the
        // same path again.
        if (contact.mHitKind == HitKind::Ball || packet.mLength < kRestSpeed) break;
    }
    out = p.Times(radii);
    return out;
}
