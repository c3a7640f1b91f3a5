#pragma once
// The Toob race's big saw: still at its placement until the course alerts
// it, then chopping down and up while it travels along its path, a fiftieth
// of a segment in every tick it moves; at the end of the path it keeps
// chopping in place. The course throws a ball that touches its teeth while
// it is lowering, along the saw's travel direction.
//
// One chop: down 2.75 a tick to -100 or below, 2 ticks still, up 3.75 a
// tick to above 0, 1 tick still (what is left over of the dip carries into
// the next chop).

#include "game/courses/SolidCourseObject.h"

class SplinePath;
class Sound;

class Saw : public SolidCourseObject {
public:
    enum State : int32_t { kLowering = 0, kBottomPause = 1, kRaising = 2, kTopPause = 3, kFalling = 5 };

    static constexpr float kStep = 0.02f;   // of a path segment a moving tick
    static constexpr float kLower = 2.75f;  // a tick
    static constexpr float kRaise = 3.75f;
    static constexpr float kBottom = -100.0f;
    static constexpr int32_t kBottomTicks = 2;
    static constexpr int32_t kTopTicks = 1;

    // path: the course world's, not owned; the course makes no saw without one.
    Saw(Board* board, const Vec3& position, SplinePath& path, MeshWorld& templateWorld);

    bool Update() override;  // always true

    bool mAlert = false;  // set by the course; until then the saw does nothing

    int32_t GetState() const { return mState; }
    float Dip() const { return mDip; }
    float PathPosition() const { return mPathPosition; }
    const Vec3& Position() const { return mPosition; }
    const Vec3& TravelDirection() const { return mDirection; }

protected:
    // States 1 and 3: one tick of the pause; on into the next state when it
    // is over, with the sound on entering the raising.
    void Pause(Sound* raiseSound);
    // States 0 and 2: the saw moves by step along its path; false (and it
    // stays where it is) once it is past the path's last point.
    bool Travel(float step);
    // States 0 and 2: the blade goes down or up by the state it is in.
    void MoveBlade();

    SplinePath* mPath;
    Vec3 mPosition;
    float mPathPosition = 0.0f;
    float mDip = 0.0f;
    int32_t mState = kRaising;
    int32_t mPause = 0;
    Vec3 mDirection{0.0f, 0.0f, 1.0f};
};
