/*
 * Steps a bridge's angle through a timed cycle and supplies the matching transforms. Step reports
 * a tick's events, and Carry applies to a ball the same small turn that the rise gives the bridge.
 * After the first wait, a cycle lasts 305 ticks: 75 raised, 15 falling, 125 down and 90 rising.
 */
#include "game/courses/BridgeCycle.h"

#include <cmath>

#include "framework/geometry/Math.h"

namespace courses {

BridgeCycle::Tick BridgeCycle::Step() {
    Tick tick;
    switch (mState) {
        case kRaised:
            if (--mTimer <= 0) mState = kFalling;
            break;
        case kFalling:
            mAngle -= kFallPerTick;
            if (mAngle <= 0.0f) {
                mAngle = 0.0f;
                mTimer = kDownWait;
                mState = kDown;
                tick.slam = true;
            }
            break;
        case kDown:
            if (--mTimer <= 0) mState = kRising;
            break;
        case kRising: {
            mAngle += kRisePerTick;
            // Half-degree steps from 0 land on whole degrees exactly.
            const float whole = std::floor(mAngle);
            // Clanks come at 7, 14 and so on up to 42, six in a rise; 6.5 fails because it is not
            // whole.
            if (whole == mAngle && int(whole) % kClankEvery == 0 && whole > 0.0f) tick.clank = true;
            if (mAngle >= kRaisedAngle) {
                mAngle = kRaisedAngle;
                mTimer = kRaisedWait;
                mState = kRaised;
            }
            tick.carry = true;
            break;
        }
    }
    return tick;
}

Matrix BridgeCycle::Transform(const Vec3& pivot) const {
    Matrix m;
    m.RotateZ(-mAngle);
    m.Translate(pivot.x, pivot.y, pivot.z);
    return m;
}

Vec3 BridgeCycle::Carry(const Vec3& position, const Vec3& pivot) {
    Matrix turn;
    // The sign must match Transform, or the balls would turn against the bridge.
    turn.RotateZ(-kRisePerTick);
    Vec3 relative = position - pivot;
    gMath.RotateVector(turn, relative);
    return relative + pivot;
}

}  // namespace courses
