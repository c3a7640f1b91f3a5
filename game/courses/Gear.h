#pragma once
// A cog turning about its own X axis, stood upright by its point's angles.
// Only a touch gear carries the balls that ride it, and it turns them about
// the world Z axis through its home whatever way the cog stands.

#include "game/courses/SolidCourseObject.h"

class Gear : public SolidCourseObject {
public:
    static constexpr float kSpeed = 1.0f;  // degrees a tick

    // angles: the point's rotation (degrees).
    Gear(Board* board, const Vec3& position, const Vec3& angles, MeshWorld& templateWorld);

    void AddRider(Ball* ball) override;
    bool Update() override;  // always true

    float mSpeed = kSpeed;
    bool mTouch = false;

    float Angle() const { return mAngle; }

private:
    Vec3 mPointAngles;
    float mAngle = 0.0f;
};
