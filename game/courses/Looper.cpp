/*
 * Turns a wheel by rebuilding its whole transform from a running angle, then carries its riders
 * round the same centre.
 */
#include "game/courses/Looper.h"

Looper::Looper(Board* board, const Vec3& position, MeshWorld& templateWorld)
    : SolidCourseObject(board, position, templateWorld) {}

bool Looper::Update() {
    mAngle += kSpeed;
    Matrix m;
    m.RotateX(mAngle);
    m.Translate(mHome.x, mHome.y, mHome.z);
    Install(m);
    // Riders get only this tick's turn; the full angle would add up tick after tick.
    Matrix step;
    step.RotateX(kSpeed);
    CarryRiders(step, mHome);
    return true;
}
