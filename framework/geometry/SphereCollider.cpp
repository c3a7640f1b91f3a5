/*
 * Finds the nearest ball on the mover's way and trades velocity with it. Collide works in units of
 * the mover's radius, so the sweep's radii must all equal mRadius, and it overwrites the shared
 * contact only with a nearer hit. Respond later reads the distance, normal and ball from that
 * contact. Without a mover, which Mover::AddCollider sets, Collide does nothing.
 */
#include "framework/geometry/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/geometry/GeometryTests.h"
#include "framework/geometry/Mover.h"

namespace {

// Leaves the balls just apart after a knock.
constexpr float kSeparation = 0.0001f;

bool BoxesOverlap(const Vec3& aMin, const Vec3& aMax, const Vec3& bMin, const Vec3& bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y &&
           aMin.z <= bMax.z && aMax.z >= bMin.z;
}

}  // namespace

bool SphereCollider::Reset() {
    mBounceLoss = kDefaultBounceLoss;
    return true;
}

void SphereCollider::Collide(SweepPacket& packet, Contact& contact) {
    if (mTargets == nullptr || mMover == nullptr) return;
    const float a = mMover->mRadius;
    for (SphereTarget* ball : *mTargets) {
        // The list may hold the moving ball itself, which must not hit itself.
        if (ball == nullptr || ball->SphereMover() == mMover) continue;
        const Vec3 c = ball->SphereCentre();
        const float rb = ball->SphereRadius();
        const float reach = std::max(a, rb);
        Vec3 boxMin;
        Vec3 boxMax;
        SweptSphereBox(c, Vec3(), Vec3(reach, reach, reach), boxMin, boxMax);
        if (!BoxesOverlap(boxMin, boxMax, packet.mBoxMin, packet.mBoxMax)) continue;
        // With a mover radius of 25, a ball of radius 50 at x = 100 becomes one of radius 2 at x =
        // 4.
        const Vec3 centre = c * (1.0f / a);
        float t = 0.0f;
        if (!SweepSphere(packet.mBasePoint, 1.0f, packet.mVelocity, centre, rb / a, t)) continue;
        // At equal distance the earlier contact stays.
        if (contact.HasHit() && !(t < contact.mDistance)) continue;
        contact.Reset();
        contact.mHitKind = HitKind::Ball;
        contact.mDistance = t;
        contact.mCollider = this;
        const Vec3 touch = packet.mBasePoint + packet.mUnitVelocity * t;
        const Vec3 dir = (centre - touch).Normalized();
        contact.mPoint = touch + dir;
        contact.mSpherePoint = contact.mPoint;
        // The normal points from the ball that was hit back to the mover.
        contact.mNormal = -dir;
        contact.mBall = ball;
        contact.mWorld = nullptr;
    }
}

bool SphereCollider::SweepSphere(const Vec3& p, float r1, const Vec3& v, const Vec3& c, float r2,
                                 float& t) {
    const Vec3 d = c - p;
    // A zero velocity ends here too, so the line below has a direction.
    if (d.Dot(v) <= 0.0f) return false;  // moving apart or sideways
    const float s = r1 + r2;
    const float travel = v.Length();
    if (d.Length() - s > travel) return false;
    Vec3 k;
    LineClosestPoint(k, p, p + v, c);
    const float e = (c - k).Length();
    if (e > s) return false;
    // The centres touch at distance s, which is Pythagoras from the closest point k. With p at the
    // origin, v = (12, 0, 0), c = (10, 3, 0) and s = 5, k is (10, 0, 0), e is 3 and the travel is
    // 10 - 4 = 6.
    const float along = (k - p).Length() - std::sqrt(s * s - e * e);
    if (along > travel) return false;
    t = along;
    return true;
}

bool SphereCollider::SweepMovingSphere(const Vec3& p, float r1, const Vec3& v, const Vec3& c,
                                       float r2, const Vec3& u, float& t) {
    const Vec3 relative = v - u;
    float along = 0.0f;
    if (!SweepSphere(p, r1, relative, c, r2, along)) return false;
    // Turns relative travel into the mover's own: head-on at 10 against 10 the relative speed is
    // 20, so 8 units of approach are 4 of its path.
    t = along * v.Length() / relative.Length();
    return true;
}

Vec3& SphereCollider::Respond(Vec3& out, Mover& mover, SweepPacket& packet, Contact& contact,
                              float /*dt*/) {
    const Vec3& n = contact.mNormal;
    const Vec3& unit = packet.mUnitVelocity;
    const Vec3 v = mover.mVelocity;
    Mover* other = contact.mBall != nullptr ? contact.mBall->SphereMover() : nullptr;
    const Vec3 u = other != nullptr ? other->mVelocity : Vec3();
    const float speed = v.Length();

    out = packet.mBasePoint + unit * contact.mDistance + n * kSeparation;
    // Two unit vectors can meet at a cosine a rounding step beyond 1.
    const float cosine = std::clamp(-n.Dot(unit), -1.0f, 1.0f);
    // Maps the angle to 1 for a head-on hit, 0.5 at 45 degrees and 0 for a graze.
    const float impact = 1.0f - 2.0f * std::acos(cosine) / std::numbers::pi_v<float>;
    contact.mResponseKind = ResponseKind::Impact;
    contact.mImpact = impact;
    contact.mVelocityBefore = v;

    Vec3 tangential = unit - n * unit.Dot(n);
    tangential.SetLength(speed);
    const Vec3 mine = tangential + u * impact;
    const Vec3 push = -n * (impact * speed);
    // Weighs the axes by the push: for a push along x, w is (1, 0, 0), so the other ball loses its
    // old x velocity and keeps y and z.
    const Vec3 w = push.Abs().Normalized();
    const Vec3 theirs = push + (Vec3(1.0f, 1.0f, 1.0f) - w).Times(u) + v * impact;

    mover.mVelocity = mine * (1.0f - mBounceLoss);
    contact.mVelocityAfter = mover.mVelocity;
    if (other != nullptr) other->mVelocity = theirs * (1.0f - contact.mBall->KnockDamping());
    return out;
}
