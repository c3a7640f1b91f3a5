#pragma once
// A cylinder that stands sunk below its point and, when popped, shoots up
// (closing a quarter of the way each tick), waits at the top and sinks back
// two units a tick. A pop in any state sends it up again from where it is.
// On a race it waits 50 ticks up; on an arena 200.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class SkyPopCylinder : public CourseObject {
public:
    static constexpr float kLowered = 45.0f;  // how far below its point it stands
    static constexpr float kRiseFactor = 0.75f;
    static constexpr float kSinkStep = 2.0f;
    static constexpr int32_t kRaceUpTicks = 50;
    static constexpr int32_t kArenaUpTicks = 200;

    enum State : int32_t { kDown = 0, kRising = 1, kUp = 2, kSinking = 3 };

    // Waits the arena's time when the board's run is an arena.
    SkyPopCylinder(Board* board, const Vec3& position, MeshWorld& source);

    void Pop();
    bool Update() override;

    MeshCollision* Collision() const { return mCollision.Get(); }
    MeshCollision* TakeCollision();

    float mDrop = kLowered;
    float mShownDrop = -1.0f;  // the drop the transform was last built from
    int32_t mState = kDown;
    int32_t mWait = 0;
    int32_t mUpTicks = kRaceUpTicks;

private:
    OwnCollision mCollision;
};
