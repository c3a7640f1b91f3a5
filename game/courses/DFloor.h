#pragma once
// An electrified floor piece that cycles for ever: solid, flickering, gone
// (neither drawn nor solid), flickering, 75 ticks each, after a first solid
// spell of 0 to 99 ticks so that floors made together fall out of step.
// The Neon race's numbered floors and electrodes and the Neon arena's
// flicker ring are all of this kind.

#include <cstdint>

#include "framework/util/CycleTimer.h"
#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class DFloor : public CourseObject {
public:
    static constexpr int32_t kPhaseTicks = 75;
    static constexpr int32_t kFirstSpellRange = 100;  // the first solid spell: 0..99
    static constexpr int32_t kFlickerPeriod = 5;

    enum Phase : int32_t { kSolid = 0, kFlickering = 1, kGone = 2, kFlickeringBack = 3 };

    // An instance of the floor world at the point; its collision world is
    // built from it and follows it. The board's collision world takes it
    // out while the floor is gone.
    DFloor(Board* board, const Vec3& position, MeshWorld& floorWorld);

    bool Update() override;
    void Draw(bool top, int mode) override;

    // Sets the phase and its timer as they are, without touching whether the
    // collision is in the collision world (the Neon race's lights floor).
    void SetPhase(Phase phase, int32_t timer);

    MeshCollision* TakeCollision();
    MeshCollision* Collision() const { return mCollision.Get(); }
    Phase GetPhase() const { return mPhase; }
    int32_t PhaseTimer() const { return mPhaseTimer; }
    bool Removed() const { return mRemoved; }
    // Whether a draw this frame shows the floor.
    bool Shown() const;

private:
    void NextPhase();
    void PutBack();

    Vec3 mPosition;
    OwnCollision mCollision;
    Phase mPhase = kSolid;
    int32_t mPhaseTimer = 0;
    CycleTimer mFlicker;
    bool mRemoved = false;
};
