/*
 * Sweeps a sphere of radius 1 through collision trees and turns the contact found into a new path.
 * Collide walks the worlds down to their leaves, where triangles are culled by a box in the leaf's
 * own space, moved into ellipsoid space and put through the embedded, face, corner and edge tests.
 * The sweep tests fill a scratch contact, which replaces the held one only when it is nearer.
 * Respond then uses the held contact to change the mover's velocity and the rest of the packet's
 * move.
 */
#include "framework/geometry/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/geometry/GeometryTests.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"

MeshCollider::MeshCollider(const std::vector<MeshCollision*>* worlds) : mWorlds(worlds) {
    Reset();
}

bool MeshCollider::Reset() {
    mBounceBase = kDefaultBounceBase;
    mImpactSteps = kDefaultImpactSteps;
    mSameSurfaceLimit = kDefaultSameSurfaceLimit;
    mSlideMode = false;
    mPointMode = false;
    mNodeBoxCull = true;
    mTriangleBoxCull = true;
    mVertexTests = true;
    mEdgeTests = true;
    mFaceTests = true;
    return true;
}

bool MeshCollider::FaceTest(const SweepPacket& packet, const SweepTriangle& tri,
                            Contact& scratch) {
    // The point of the sphere that meets the plane first.
    const Vec3 s = packet.mBasePoint - tri.n;
    // Only the point s has to be followed, so a ray against the plane is enough. With the centre
    // at height 3 over a floor at 0 and a straight fall, s is at height 2 and t is 2; a packet
    // shorter than that does not reach the floor.
    float t = 0.0f;
    if (!RayPlane(s, packet.mUnitVelocity, tri.p1, tri.n, t)) return false;
    if (t < 0.0f || t > packet.mLength) return false;
    const Vec3 q = s + packet.mUnitVelocity * t;
    if (!PointInTriangle(q, tri.p1, tri.p2, tri.p3)) return false;
    scratch.mHitKind = HitKind::Face;
    scratch.mDistance = t;
    scratch.mPoint = q;
    scratch.mNormal = tri.n;
    scratch.mSpherePoint = s;
    return true;
}

bool MeshCollider::VertexTest(const SweepPacket& packet, const SweepTriangle& tri,
                              const Vec3& vertex, Contact& scratch) {
    // The ray runs backwards from the corner to find the sphere point that will meet it. For a
    // corner at the origin and a centre at (0,3,0) falling straight down, t is 2, s is (0,2,0) and
    // the normal is (0,1,0), of length 1 because s lies on the sphere.
    float t = 0.0f;
    if (!RayUnitSphere(vertex, -packet.mUnitVelocity, packet.mBasePoint, t)) return false;
    if (t < 0.0f || t > packet.mLength) return false;
    const Vec3 s = vertex - packet.mUnitVelocity * t;
    const Vec3 normal = packet.mBasePoint - s;
    // A corner met from the back of the triangle is no hit.
    if (tri.n.Dot(normal) < 0.0f) return false;
    scratch.mHitKind = HitKind::Vertex;
    scratch.mDistance = t;
    scratch.mPoint = vertex;
    scratch.mNormal = normal;
    scratch.mSpherePoint = s;
    return true;
}

bool MeshCollider::EdgeTest(const SweepPacket& packet, const SweepTriangle& tri, const Vec3& a,
                            const Vec3& b, const Vec3& opposite, Contact& scratch) {
    const Vec3& base = packet.mBasePoint;
    const Vec3& unit = packet.mUnitVelocity;
    // 1. The plane holding the edge and the motion.
    const Vec3 e = b - a;
    Vec3 m = e.Cross(-packet.mVelocity);
    if (m.IsZero()) return false;  // moving along the edge
    // Unit length lets the distance along m be compared with the sphere's radius of 1.
    m.SetLength(1.0f);
    const Vec3 planePoint = a - packet.mVelocity;
    // 2. The sphere passes the edge too far off.
    if (PlaneDistance(base, planePoint, m) > 1.0f) return false;
    // 3. Towards the edge from the centre's shadow on that plane.
    Vec3 shadow;
    ProjectOntoPlane(shadow, base, planePoint, m);
    Vec3 g;
    // g is sought on the endless line, not the segment, so dir is at right angles to the edge;
    // whether the hit lies between the ends is settled in step 7.
    LineClosestPoint(g, a, b, shadow);
    if (g == shadow) return false;
    const Vec3 dir = (g - shadow).Normalized();
    // 4. The point of the sphere that meets the edge line.
    float t0 = 0.0f;
    if (!RayUnitSphere(g, -dir, base, t0)) return false;
    const Vec3 s = g - dir * t0;
    const Vec3 normal = base - s;
    // 5. The opposite corner in front of the edge, or a back-facing normal.
    if (PlaneSignedDistance(opposite, a, normal) > 0.0f || tri.n.Dot(normal) < 0.0f) return false;
    // 6. How far along the move.
    float t = 0.0f;
    // The normal is at right angles to the edge, so the plane through a holds the whole edge line.
    // As s also moves within the plane of step 1, it meets this one on that line.
    if (!RayPlane(s, unit, a, normal, t)) return false;
    if (t < 0.0f || t > packet.mLength) return false;
    // 7. Within the segment.
    const Vec3 q = s + unit * t;
    // The product is negative between the ends, zero at an end and positive beyond. On an edge
    // from 0 to 4, q = 1 gives -3 and is kept, while q = 5 gives 5 and is dropped.
    if ((q - b).Dot(q - a) > 0.0f) return false;
    // 8. The hit.
    scratch.mHitKind = HitKind::Edge;
    scratch.mDistance = t;
    scratch.mPoint = q;
    scratch.mNormal = normal;
    scratch.mSpherePoint = s;
    return true;
}

Vec3 MeshCollider::ClosestOnPerimeter(const Vec3& b, const SweepTriangle& tri) {
    Vec3 k1;
    Vec3 k2;
    Vec3 k3;
    SegmentClosestPoint(k1, tri.p1, tri.p2, b);
    SegmentClosestPoint(k2, tri.p2, tri.p3, b);
    SegmentClosestPoint(k3, tri.p3, tri.p1, b);
    const float d1 = (k1 - b).Length();
    const float d2 = (k2 - b).Length();
    const float d3 = (k3 - b).Length();
    if (d1 < d2 && d1 < d3) return k1;
    if (d2 < d1 && d2 < d3) return k2;
    return k3;
}

bool MeshCollider::EmbeddedTest(const SweepPacket& packet, const SweepTriangle& tri,
                                Vec3& closest) {
    const Vec3& base = packet.mBasePoint;
    const float d = PlaneDistance(base, tri.p1, tri.n);
    if (d > 1.0f) return false;
    closest = base - tri.n * d;
    if (PointInTriangle(closest, tri.p1, tri.p2, tri.p3)) return true;
    // The centre's foot on the plane lies outside the triangle, so the nearest point is on the
    // outline, and that can still be farther away than 1.
    closest = ClosestOnPerimeter(base, tri);
    return (closest - base).Length() <= 1.0f;
}

void MeshCollider::ReplaceIfNearer(const Contact& scratch, MeshPart* part, MeshCollision* world,
                                   Contact& contact, bool& touched) {
    // The comparison is strict, so at equal distance the earlier hit stays. touched is then left
    // alone, so a hit behind the held contact does not make its part count as touched.
    if (contact.HasHit() && !(scratch.mDistance < contact.mDistance)) return;
    contact = scratch;
    contact.mPart = part;
    contact.mBall = nullptr;
    contact.mWorld = world;
    contact.mCollider = this;
    touched = true;
}

bool MeshCollider::TestTriangle(const SweepPacket& packet, const SweepTriangle& tri, bool hidden,
                                MeshPart* part, MeshCollision* world, Contact& contact) {
    bool touched = false;
    Vec3 closest;
    if (!hidden && EmbeddedTest(packet, tri, closest)) {
        // An embedded contact replaces whatever is held. Its distance lies between -1 and 0, for
        // example 0.75 - 1 = -0.25, and the sweep tests accept nothing below 0, so their hits
        // cannot displace it; another embedded triangle can.
        contact.Reset();
        contact.mResponseKind = ResponseKind::Embedded;
        contact.mHitKind = HitKind::Face;
        contact.mDistance = (closest - packet.mBasePoint).Length() - 1.0f;
        contact.mPoint = closest;
        contact.mNormal = (packet.mBasePoint - closest).Normalized();
        contact.mPart = part;
        contact.mWorld = world;
        contact.mCollider = this;
        touched = true;
    }
    if (tri.n.Dot(packet.mUnitVelocity) > 0.0f) return touched;  // moving away from its front
    Contact scratch;
    if (mFaceTests && FaceTest(packet, tri, scratch)) {
        ReplaceIfNearer(scratch, part, world, contact, touched);
    }
    if (mVertexTests) {
        const Vec3* corners[3] = {&tri.p1, &tri.p2, &tri.p3};
        for (const Vec3* corner : corners) {
            scratch.Reset();
            if (VertexTest(packet, tri, *corner, scratch)) {
                ReplaceIfNearer(scratch, part, world, contact, touched);
            }
        }
    }
    if (mEdgeTests) {
        // Each row holds the two ends of an edge and then the corner it leaves out, from which
        // EdgeTest tells the side the triangle lies on.
        const Vec3* ends[3][3] = {{&tri.p1, &tri.p2, &tri.p3},
                                  {&tri.p2, &tri.p3, &tri.p1},
                                  {&tri.p3, &tri.p1, &tri.p2}};
        for (const auto& edge : ends) {
            scratch.Reset();
            if (EdgeTest(packet, tri, *edge[0], *edge[1], *edge[2], scratch)) {
                ReplaceIfNearer(scratch, part, world, contact, touched);
            }
        }
    }
    return touched;
}

Vec3& MeshCollider::Respond(Vec3& out, Mover& mover, SweepPacket& packet, Contact& contact,
                            float dt) {
    // The probe changes neither mover nor packet, and this mode wins over slide mode.
    if (mPointMode) {
        out = contact.mPoint;
        return out;
    }
    if (mSlideMode) return SlideResponse(out, mover, packet, contact);

    const Vec3& normal = contact.mNormal;
    const Vec3 unit = packet.mUnitVelocity;
    const Vec3 base = contact.mPoint + normal * kStandOff;
    // A long flight makes a livelier bounce.
    const float steps = mover.mAirborneTime / dt;
    // The factor shrinks with flight time, and with it the damping. Eight steps give 4 / 8 = 0.5,
    // so with the default base on a floor square to gravity the damping is 0.1 + 0.5 = 0.6, and a
    // straight fall at speed 10 leaves at 4. dt must not be zero.
    const float liveliness = steps < 4.0f ? 1.0f : 4.0f / steps;
    const float damping = mBounceBase + liveliness * std::fabs(mover.mGravityDirection.Dot(normal));
    // This reads the previous contact's normal, so it has to come before the assignment below.
    // With the default limit of 0.9, a surface turned by more than about 26 degrees from the last
    // one counts as an impact even after a short flight.
    const bool impact = steps > static_cast<float>(mImpactSteps) ||
                        mover.mLastContactNormal.Dot(normal) < mSameSurfaceLimit;
    contact.mResponseKind = impact ? ResponseKind::Impact : ResponseKind::Rolling;
    mover.mLastContactNormal = normal;

    const float squareness = -normal.Dot(unit);
    const float j = damping * squareness;
    contact.mImpact = squareness;
    contact.mVelocityBefore = mover.mVelocity;
    const Vec3 reflected = unit - normal * (2.0f * normal.Dot(unit));
    // Damping works axis by axis, by the size of the normal on each: a floor normal (0,1,0) damps
    // y and leaves x and z whole.
    const Vec3 keep = Vec3(1.0f, 1.0f, 1.0f) - normal.Abs() * j;
    mover.mVelocity = reflected.Times(keep) * mover.mVelocity.Length();
    contact.mVelocityAfter = mover.mVelocity;
    packet.mBasePoint = base;
    // Only the unspent part of the move goes on: a length of 5 with a hit at 2 leaves 3 units,
    // which the damping then shortens.
    packet.SetVelocity(reflected.Times(keep) * (packet.mLength - contact.mDistance));
    out = base;
    return out;
}

Vec3& MeshCollider::SlideResponse(Vec3& out, Mover& mover, SweepPacket& packet,
                                  Contact& contact) {
    const Vec3& normal = contact.mNormal;
    contact.mResponseKind = ResponseKind::Slide;
    contact.mVelocityBefore = mover.mVelocity;
    // Takes out the motion along the normal: (3,-4,0) on a floor becomes (3,0,0). The mover keeps
    // its full speed and is only turned into that direction.
    const Vec3 along = packet.mVelocity - normal * packet.mVelocity.Dot(normal);
    packet.mBasePoint = contact.mPoint + normal * kStandOff;
    packet.SetVelocity(along);
    const float speed = mover.mVelocity.Length();
    mover.mVelocity = along.Normalized() * speed;
    contact.mVelocityAfter = mover.mVelocity;
    out = packet.mBasePoint;
    return out;
}

// --- The walk ------------------------------------------------------------------

namespace {

// Collider lists that name each other must not walk for ever.
constexpr int kMaxWalkDepth = 64;

// Boxes that just touch are not disjoint, so a sweep that ends exactly on a box face is still
// tested.
bool BoxesDisjoint(const Vec3& lo, const Vec3& hi, const BoundingBox& box) {
    return lo.x > box.mMax.x || hi.x < box.mMin.x || lo.y > box.mMax.y || hi.y < box.mMin.y ||
           lo.z > box.mMax.z || hi.z < box.mMin.z;
}

// All three corners below the box or all above it on some axis.
bool TriangleOutside(const MeshTriangle& t, const Vec3& lo, const Vec3& hi) {
    const MeshVertex& a = t.v[0];
    const MeshVertex& b = t.v[1];
    const MeshVertex& c = t.v[2];
    // False does not prove an overlap, as a triangle can pass by a corner of the box; the exact
    // tests decide then.
    return (a.x < lo.x && b.x < lo.x && c.x < lo.x) || (a.x > hi.x && b.x > hi.x && c.x > hi.x) ||
           (a.y < lo.y && b.y < lo.y && c.y < lo.y) || (a.y > hi.y && b.y > hi.y && c.y > hi.y) ||
           (a.z < lo.z && b.z < lo.z && c.z < lo.z) || (a.z > hi.z && b.z > hi.z && c.z > hi.z);
}

}  // namespace

void MeshCollider::Collide(SweepPacket& packet, Contact& contact) {
    // The kept sweep is recognised by the matrix's address alone. Without this a new packet, or a
    // matrix changed in place, would be culled with the box of the last pass.
    mLocalSweep.mTransform = nullptr;
    if (mWorlds == nullptr) return;
    for (MeshCollision* world : *mWorlds) {
        if (world != nullptr) WalkWorldAt(*world, packet, contact, 0);
    }
}

void MeshCollider::WalkWorld(MeshCollision& world, SweepPacket& packet, Contact& contact) {
    mLocalSweep.mTransform = nullptr;
    WalkWorldAt(world, packet, contact, 0);
}

void MeshCollider::WalkWorldAt(MeshCollision& world, SweepPacket& packet, Contact& contact,
                               int depth) {
    if (depth > kMaxWalkDepth) return;
    if (world.mHasChildren) {
        for (size_t i = 0; i < world.mChildren.size(); ++i) {
            if (MeshCollision* child = world.CollisionChild(i)) {
                WalkWorldAt(*child, packet, contact, depth + 1);
            }
        }
    } else {
        WalkLeaf(world, packet, contact);
    }
    // The obstacles that come and go, after the world's own tree.
    for (MeshCollision* extra : world.ColliderList()) {
        if (extra != nullptr) WalkWorldAt(*extra, packet, contact, depth + 1);
    }
}

void MeshCollider::WalkLeaf(MeshCollision& leaf, SweepPacket& packet, Contact& contact) {
    if (leaf.mData == nullptr) return;
    // It is static because its address is the key of the kept sweep for leaves without a
    // transform.
    static const Matrix kIdentity;
    const Matrix& transform = leaf.mTransform != nullptr ? *leaf.mTransform : kIdentity;
    const Vec3& radii = packet.mRadii;
    // The nodes of a tree share one transform, and within one pass neither
    // it nor the packet changes: the local sweep is worked out once.
    LocalSweep& local = mLocalSweep;
    if (local.mTransform != &transform) {
        local.mTransform = &transform;
        Matrix inverse;
        local.mInvertible = leaf.InverseOf(transform, inverse);
        if (local.mInvertible) {
            // Times(radii) takes the packet from ellipsoid space to world space, and the inverse
            // takes it on to the leaf's space, where triangles can be culled before they are
            // transformed.
            const Vec3 position = inverse.TransformPoint(packet.mBasePoint.Times(radii));
            const Vec3 motion = inverse.TransformNormal(packet.mVelocity.Times(radii));
            SweptSphereBox(position, motion, radii, local.mLo, local.mHi);
        }
    }
    if (!local.mInvertible) return;  // a squashed obstacle has no inside
    const Vec3& lo = local.mLo;
    const Vec3& hi = local.mHi;
    if (mNodeBoxCull && BoxesDisjoint(lo, hi, leaf.mData->mBounds)) return;

    // A query returns only what lies near the box, so the index is left out when box culling is
    // off and all triangles have to be tested.
    const CollisionIndex* index = (mUseIndex && mTriangleBoxCull) ? leaf.Index() : nullptr;
    if (index != nullptr) index->Query(BoundingBox(lo, hi), mCandidates);

    auto& parts = leaf.mData->mParts;
    for (size_t p = 0; p < parts.size(); ++p) {
        MeshPart& part = *parts[p];
        bool touched = false;
        const auto test = [&](const MeshTriangle& t) {
            if (mTriangleBoxCull && TriangleOutside(t, lo, hi)) return;
            SweepTriangle tri;
            tri.p1 = transform.TransformPoint(Vec3(t.v[0].x, t.v[0].y, t.v[0].z)).DividedBy(radii);
            tri.p2 = transform.TransformPoint(Vec3(t.v[1].x, t.v[1].y, t.v[1].z)).DividedBy(radii);
            tri.p3 = transform.TransformPoint(Vec3(t.v[2].x, t.v[2].y, t.v[2].z)).DividedBy(radii);
            // The normal is worked out after the division by the radii, because uneven scaling
            // tilts it. The order of the corners decides which side is the front.
            tri.n = (tri.p2 - tri.p1).Cross(tri.p3 - tri.p1).Normalized();
            // A triangle without area has no plane: it would report every
            // nearby body embedded with no way out.
            if (tri.n.IsZero()) return;
            if (TestTriangle(packet, tri, part.mHidden, &part, &leaf, contact)) touched = true;
        };
        if (index != nullptr) {
            // Candidates are numbered across all parts and must be in ascending order for
            // lower_bound. Parts of 3 and 4 triangles have the starts 0, 3 and 7, so candidate 5
            // is triangle 2 of the second part.
            const std::uint32_t first = index->PartStarts()[p];
            const std::uint32_t end = index->PartStarts()[p + 1];
            const auto from = std::lower_bound(mCandidates.begin(), mCandidates.end(), first);
            for (auto it = from; it != mCandidates.end() && *it < end; ++it) {
                test(part.mTriangles[*it - first]);
            }
        } else {
            for (const MeshTriangle& t : part.mTriangles) test(t);
        }
        if (!touched) continue;
        // The touch is recorded before the reset for hidden parts below, which would wipe the
        // point and normal it copies.
        if (part.mEvent && mMover != nullptr) {
            mMover->mTouches.push_back(TouchRecord{&leaf, &part, contact.mPoint, contact.mNormal});
        }
        // A trigger never blocks, and takes what the pass held with it.
        if (part.mHidden) contact.Reset();
    }
}
