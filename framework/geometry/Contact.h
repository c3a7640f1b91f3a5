#pragma once
// What one pass of a mover's slide met, and what the last step touched. The
// owner (a ball) reads these after every Mover::Move to raise sounds, bounces
// and board events.

#include <cstdint>

#include "framework/geometry/Vec3.h"

class Collider;
class MeshPart;
class MeshWorld;
class SphereTarget;

enum class ResponseKind : std::int32_t {
    None = 0,
    Impact = 1,    // met a surface hard, or a new surface
    Rolling = 2,   // stayed on the same surface
    Slide = 3,     // slid along without bouncing
    Embedded = 4,  // the pass started already touching
    Airborne = 5,  // the step met nothing
};

enum class HitKind : std::int32_t {
    None = 0,
    Face = 1,  // also an embedded start
    Edge = 2,
    Vertex = 3,
    Ball = 4,
};

struct Contact {
    ResponseKind mResponseKind = ResponseKind::None;
    HitKind mHitKind = HitKind::None;
    // Along the unit move direction, in ellipsoid units; for an embedded
    // start the distance from the centre to the closest point, less 1.
    float mDistance = 0.0f;
    MeshPart* mPart = nullptr;       // the touched part of a world
    SphereTarget* mBall = nullptr;   // the other ball, for a ball hit
    MeshWorld* mWorld = nullptr;     // the touched world node (none for a ball)
    Vec3 mPoint;
    Vec3 mNormal;  // from the surface towards the body
    float mImpact = 0.0f;  // 0 grazing .. 1 head-on
    Vec3 mVelocityBefore;
    Vec3 mVelocityAfter;
    Vec3 mAirborneVelocity;  // the record of a step that met nothing
    float mAirborneTime = 0.0f;
    Vec3 mSpherePoint;  // the point of the unit sphere that met the surface
    Collider* mCollider = nullptr;

    bool HasHit() const { return mHitKind != HitKind::None; }
    void Reset() { *this = Contact(); }
};
