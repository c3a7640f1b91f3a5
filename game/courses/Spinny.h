#pragma once
// A disc turning about the vertical axis through its home, carrying the
// balls that ride it ("N:SPINNY" on the Toob race, "N:SWIRL" in the Dizzy
// arena, "N:ONROTATOR" on the Impossible race). A race spinny turns a steady
// -0.2 degrees a tick; an arena spinny swings its speed between -2 and +2
// degrees a tick, 500 ticks from 0 to 2.

#include "game/courses/SolidCourseObject.h"

class Spinny : public SolidCourseObject {
public:
    static constexpr float kRaceSpin = -0.2f;
    static constexpr float kArenaSpinChange = 1.0f;
    static constexpr float kSpinChangeRate = 0.004f;
    static constexpr float kSpinLimit = 2.0f;

    // Its start angle is drawn at random; it takes the arena's swinging
    // speed when the board is an arena.
    Spinny(Board* board, const Vec3& position, MeshWorld& templateWorld);

    // A steady turn (change 0), or a swinging one.
    void SetSpin(float spin, float change) {
        mSpin = spin;
        mSpinChange = change;
    }
    void AddRider(Ball* ball) override { RefreshRider(ball); }
    bool Update() override;  // always true

    float Angle() const { return mAngle; }
    float Spin() const { return mSpin; }
    float SpinChange() const { return mSpinChange; }

private:
    float mAngle = 0.0f;  // degrees
    float mSpin = kRaceSpin;
    float mSpinChange = 0.0f;
};
