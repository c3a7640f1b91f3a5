#pragma once
// A wheel turning about the X axis through its home, a degree a tick. Balls
// are pushed by colliding with it; a course that wants it to carry them
// registers riders.

#include "game/courses/SolidCourseObject.h"

class Looper : public SolidCourseObject {
public:
    static constexpr float kSpeed = -1.0f;  // degrees a tick

    Looper(Board* board, const Vec3& position, MeshWorld& templateWorld);

    void AddRider(Ball* ball) override { RefreshRider(ball); }
    bool Update() override;  // always true

    float Angle() const { return mAngle; }

private:
    float mAngle = 0.0f;
};
