#pragma once
// The Intermediate race's bridge: raised, it waits; it falls and slams
// down; it waits down; it rises slowly with a clank every 7 degrees,
// carrying the balls on it; it waits raised again; and so on for the whole
// race. This is the timeline alone; the course plays the sounds and turns
// the balls.

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Vec3.h"

namespace courses {

class BridgeCycle {
public:
    enum State : int { kRaised = 0, kFalling = 1, kDown = 2, kRising = 3 };

    static constexpr float kRaisedAngle = 45.0f;
    static constexpr float kFallPerTick = 3.0f;
    static constexpr float kRisePerTick = 0.5f;
    static constexpr int kFirstWait = 50;   // raised, before the first fall
    static constexpr int kDownWait = 125;   // down, after a slam
    static constexpr int kRaisedWait = 75;  // raised, after a rise
    static constexpr int kClankEvery = 7;   // degrees

    // What one tick brought about.
    struct Tick {
        bool slam = false;    // it hit the ground this tick
        bool clank = false;   // the gears clanked this tick
        bool carry = false;   // balls on the bridge turn with it this tick
    };

    Tick Step();

    State GetState() const { return mState; }
    float Angle() const { return mAngle; }
    int Timer() const { return mTimer; }

    // The bridge's transform at its pivot: turned by minus the angle about
    // Z, then moved to the pivot.
    Matrix Transform(const Vec3& pivot) const;
    // Where a carried ball goes in one rising tick: turned -0.5 degrees
    // about Z through the pivot.
    static Vec3 Carry(const Vec3& position, const Vec3& pivot);

private:
    State mState = kRaised;
    float mAngle = kRaisedAngle;
    int mTimer = kFirstWait;
};

}  // namespace courses
