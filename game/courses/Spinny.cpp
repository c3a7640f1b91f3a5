/*
 * Turns a platform about the vertical through its home at a speed that drifts between two limits,
 * and carries its riders round by the same angle.
 */
#include "game/courses/Spinny.h"

#include "framework/util/Random.h"
#include "game/core/Board.h"

Spinny::Spinny(Board* board, const Vec3& position, MeshWorld& templateWorld)
    : SolidCourseObject(board, position, templateWorld) {
    mAngle = float(gRandom.Next(250));
    if (board != nullptr && board->IsArena()) SetSpin(0.0f, kArenaSpinChange);
}

bool Spinny::Update() {
    // The riders turn by this tick's speed from before its change.
    const float spin = mSpin;
    mSpin += mSpinChange * kSpinChangeRate;
    // The speed is not clamped: it passes the limit slightly before the change turns round.
    if (mSpin > kSpinLimit) mSpinChange = -1.0f;
    if (mSpin < -kSpinLimit) mSpinChange = 1.0f;
    mAngle += spin;
    Matrix m;
    m.RotateY(mAngle);
    m.Translate(mHome.x, mHome.y, mHome.z);
    Install(m);
    Matrix step;
    step.RotateY(spin);
    CarryRiders(step, mHome);
    return true;
}
