/*
 * Swings an arm by taking the sine of a growing phase and installing a fresh transform on each
 * tick.
 */
#include "game/courses/Pendulum.h"

#include "framework/geometry/Math.h"
#include "framework/util/Random.h"

Pendulum::Pendulum(Board* board, const Vec3& position, MeshWorld& templateWorld)
    : SolidCourseObject(board, position, templateWorld) {
    mPhase = float(gRandom.Next(360));
    mPhaseSpeed = float(gRandom.Next(10)) * 0.05f + 0.5f;
}

float Pendulum::SwingAngle() const { return kSwing * gMath.SinDeg(mPhase); }

bool Pendulum::Update() {
    Matrix m;
    // Turned before it is moved, so the arm swings about its own pivot.
    m.RotateZ(SwingAngle());
    m.Translate(mHome.x, mHome.y, mHome.z);
    Install(m);
    mPhase += mPhaseSpeed;
    return true;
}
