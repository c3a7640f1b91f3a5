/*
 * Keeps the view in step with position and target, as each setter stores its value and then calls
 * Update. PlaceAtDistance measures from the current target, so that is set first. When Update
 * returns early, the new position stays beside the old view.
 */
#include "framework/graphics/Camera.h"

#include <cmath>

void Camera::SetPosition(float x, float y, float z) {
    mPosition = Vec3(x, y, z);
    Update();
}

void Camera::SetTarget(float x, float y, float z) {
    mTarget = Vec3(x, y, z);
    Update();
}

void Camera::PlaceAtDistance(const Vec3& direction, float distance) {
    mPosition = mTarget + direction.Normalized() * distance;
    Update();
}

void Camera::Update() {
    const Vec3 back = mPosition - mTarget;
    const Vec3 up(0.0f, 1.0f, 0.0f);
    // Looking along the up axis leaves no side direction.
    if (back.Cross(up).LengthSquared() <= 1e-12f * back.LengthSquared() || back.IsZero()) return;
    mView = Matrix::LookAtLH(mPosition, mTarget, up);
    // Elements 0, 4 and 8 hold the right axis in world space.
    mRight = Vec3(mView.m[0], mView.m[4], mView.m[8]).Normalized();
    mUp = Vec3(mView.m[1], mView.m[5], mView.m[9]).Normalized();
    mBack = back.Normalized();
}

Vec3 Camera::DirectionFrom(float x, float y, float z) const {
    return (mPosition - Vec3(x, y, z)).Normalized();
}
