/*
 * Turns the distance between two stored positions into a rotation, adds it to the rotation so far
 * and rebuilds the transform. Positions and scale only take effect in the matrix at the next
 * UpdateRoll.
 */
#include "game/core/RollMatrix.h"

void RollMatrix::SetPosition(float x, float y, float z, bool keepPrevious) {
    if (keepPrevious) mPreviousPosition = mPosition;
    mPosition = Vec3(x, y, z);
}

void RollMatrix::SetScale(float s) { SetScale3(s, s, s); }

void RollMatrix::SetScale3(float x, float y, float z) { mScale = Matrix::Scaling(x, y, z); }

void RollMatrix::UpdateRoll() {
    Vec3 d = mPosition;
    d -= mPreviousPosition;
    d += mExtraRoll;
    // Movement along gravity rolls nothing; the shell turns about the ground
    // axis perpendicular to what is left.
    Vec3 axis;
    switch (mAxisMode) {
        case 1:
            d.x = 0.0f;
            axis = Vec3(0.0f, -d.z, d.y);
            break;
        case 2:
            d.z = 0.0f;
            axis = Vec3(d.y, -d.x, 0.0f);
            break;
        default:
            d.y = 0.0f;
            // In this mode a move along +X gives the axis (0, 0, -1).
            axis = Vec3(d.z, 0.0f, -d.x);
            break;
    }
    const float length = d.Length();
    // Without movement the axis is zero and defines no rotation, so the old one stays.
    if (length > 0.0f) {
        mRotation = Matrix::Product(mRotation, Matrix::RotationAxis(axis, length * kRollPerUnit));
    }
    const Matrix composed = Matrix::Product(
        Matrix::Product(mRotation, mScale),
        Matrix::Translation(mPosition.x, mPosition.y, mPosition.z));
    Set(composed.m);
    mExtraRoll = Vec3();
}
