#pragma once
// The rolling orientation of a ball's shell: a transform rebuilt from the
// rotation the ball has rolled so far, a scale and a position. Each roll step
// turns the shell by 2 degrees per unit moved over the ground, about the
// ground axis perpendicular to the movement.

#include <cstdint>

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Vec3.h"

class RollMatrix : public Matrix {
public:
    // 2 degrees in radians: how far the shell turns per unit rolled.
    static constexpr float kRollPerUnit = 0.034906585f;

    RollMatrix() = default;
    RollMatrix(const RollMatrix&) = default;
    RollMatrix& operator=(const RollMatrix&) = default;
    ~RollMatrix() override = default;

    // One roll step from the previous position to the position (plus the
    // extra roll, which is then cleared), and the rebuild of the transform:
    // rotation, then scale, then the translation to the position.
    virtual void UpdateRoll();
    virtual void SetPosition(float x, float y, float z, bool keepPrevious);
    virtual void SetScale(float s);
    virtual void SetScale3(float x, float y, float z);

    Vec3 mPosition;
    Vec3 mPreviousPosition;
    Matrix mRotation;  // the rotation rolled so far; Identity leaves it alone
    Matrix mScale;
    // The owner ball's gravity mode: 0 gravity along -Y, 1 along -X, 2 along +Z.
    int32_t mAxisMode = 0;
    // Added to the next roll step only: a slowed ball spins on the spot.
    Vec3 mExtraRoll;
};
