#pragma once
// An arm swinging 38 degrees either way about the Z axis through its pivot,
// each pendulum at its own pace (0.5 to 0.95 degrees of phase a tick) and
// from its own phase. It pushes balls only by colliding with them.

#include "game/courses/SolidCourseObject.h"

class Pendulum : public SolidCourseObject {
public:
    static constexpr float kSwing = 38.0f;

    Pendulum(Board* board, const Vec3& position, MeshWorld& templateWorld);

    bool Update() override;  // always true

    // The swing angle the transform shows at this phase.
    float SwingAngle() const;
    float mPhase = 0.0f;       // degrees
    float mPhaseSpeed = 0.5f;  // degrees a tick
};
