#pragma once
// The Toob race's small saw: half the big one's size and hidden 125 units
// below its path until the course alerts it; then it shows itself, rises
// and races along its path in two sub-steps a tick, chopping as it goes,
// and at the end of the path drops the course's fallout and falls away,
// faster every sub-step, until it leaves the update list far below.

#include "game/courses/Saw.h"

class Fallout;

class SmallSaw : public Saw {
public:
    static constexpr float kScale = 0.5f;
    static constexpr float kStep = 0.07f;  // of a path segment a sub-step
    static constexpr float kOffset = -25.0f;
    static constexpr float kStartDip = -100.0f;
    static constexpr float kFallGrowth = 1.05f;
    static constexpr float kGoneDip = -50000.0f;

    // fallout: the course's, dropped at the end of the path; none drops
    // nothing.
    SmallSaw(Board* board, const Vec3& position, SplinePath& path, MeshWorld& templateWorld, Fallout* fallout);

    // The course's fallout, when it is made after the saw.
    void SetFallout(Fallout* fallout) { mFallout = fallout; }
    bool Update() override;  // false once it has fallen out of sight
    void Draw(bool top, int mode) override;

    bool Hidden() const { return mHidden; }
    float FallSpeed() const { return mFallSpeed; }

private:
    // One sub-step; false once it has fallen out of sight.
    bool SubStep();
    void InstallAt(float dip);

    Fallout* mFallout;
    bool mHidden = true;
    float mFallSpeed = 1.0f;
};
