#pragma once
// A square platform balanced on a point: it tilts towards the mean position
// of the balls riding it (its own centre counting as one more ball), closing
// a twenty-fifth of the gap each tick, carries its riders as it tilts and
// creaks as fast as it moves. A locked axis never tilts. Without riders it
// settles back towards level.
//
// Made from one of its course's platform templates at a named point; it
// builds its own collision world, which follows its transform and is handed
// to the board through TakeCollision.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class SoundChannel;

class Wobbly : public CourseObject {
public:
    static constexpr float kDefaultMaxTilt = 10.0f;  // degrees
    static constexpr float kDefaultSize = 150.0f;
    // The share of the gap to the target tilt closed each tick.
    static constexpr float kCloseRate = 0.04f;

    Wobbly(Board* board, const Vec3& position, MeshWorld& source);
    ~Wobbly() override;

    void AddRider(Ball* ball) override;
    bool Update() override;

    MeshCollision* Collision() const { return mCollision.Get(); }
    // The collision world for the board, once; the platform deletes it
    // itself when it was never taken.
    MeshCollision* TakeCollision();

    // --- tuning (the course sets it right after making the platform) ---
    float mMaxTiltX = kDefaultMaxTilt;
    float mMaxTiltZ = kDefaultMaxTilt;
    // How far from the centre the riders' mean gives the full tilt.
    float mSize = kDefaultSize;
    bool mLockX = false;
    bool mLockZ = false;

    // --- state ---
    float mTiltX = 0.0f;
    float mTiltZ = 0.0f;
    float mTargetX = 0.0f;
    float mTargetZ = 0.0f;
    bool mDirty = true;
    // The volume the creak was last given.
    float mCreakVolume = 0.0f;

private:
    OwnCollision mCollision;
    SoundChannel* mCreak = nullptr;       // the sound's, never owned
};
