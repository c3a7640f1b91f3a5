#pragma once
// A piece of the Toob race that stands until the small saw drops it, then
// falls away, faster every half tick, until it leaves the update list far
// below. It stays drawn and solid where it is as it falls.

#include "game/courses/SolidCourseObject.h"

class Fallout : public SolidCourseObject {
public:
    static constexpr float kGrowth = 1.05f;
    static constexpr float kGoneY = -50000.0f;

    Fallout(Board* board, const Vec3& position, MeshWorld& templateWorld);

    // "sounds\crack" and the fall begins; a second drop changes nothing.
    void Drop();
    bool Update() override;  // false once it has fallen out of sight

    bool Dropped() const { return mFallSpeed != 0.0f; }
    float FallSpeed() const { return mFallSpeed; }
    const Vec3& Position() const { return mPosition; }

private:
    Vec3 mPosition;
    float mFallSpeed = 0.0f;
};
