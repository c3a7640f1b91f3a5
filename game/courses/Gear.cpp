/*
 * Adds one step to the cog's spin each tick, rebuilds its transform from the total angle, and
 * turns the riders by a step of the same size.
 */
#include "game/courses/Gear.h"

Gear::Gear(Board* board, const Vec3& position, const Vec3& angles, MeshWorld& templateWorld)
    : SolidCourseObject(board, position, templateWorld), mPointAngles(angles) {}

void Gear::AddRider(Ball* ball) {
    if (mTouch) RefreshRider(ball);
}

bool Gear::Update() {
    mAngle -= mSpeed;
    Matrix m;
    // The spin goes first, while the axle still lies along X; the point's angles then stand the
    // cog up.
    m.RotateX(mAngle);
    m.RotateX(mPointAngles.z);
    m.RotateY(-mPointAngles.y);
    m.RotateZ(mPointAngles.x);
    m.Translate(mHome.x, mHome.y, mHome.z);
    Install(m);
    Matrix step;
    step.RotateZ(-mSpeed);
    CarryRiders(step, mHome);
    return true;
}
