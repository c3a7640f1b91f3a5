#pragma once
// The big floor fan: it rises out of the floor when a ball comes near (or
// when its course starts it), spins up with a starting and a blowing sound,
// and blows every ball inside a wedge in front of it along its blowing
// direction, harder the nearer the ball is to its axis. Told to stop, it
// spins down and sinks back into the floor.
//
// The fan blows toward its local -x; its blades turn about x. It is an
// empty world that draws the game's fan meshes itself and has no collision.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class SoundChannel;

class Fan : public CourseObject {
public:
    static constexpr float kSunk = 500.0f;
    static constexpr float kWakeRange = 550.0f;
    static constexpr float kReachY = 350.0f;
    static constexpr int32_t kLoopDelay = 320;
    static constexpr float kTopSpeed = 61.0f;
    static constexpr float kFallbackSpeed = 31.0f;
    static constexpr float kSlowCap = 8.0f;

    // At a point with its heading; an arena fan has a shorter wedge and
    // pushes by its blade speed.
    Fan(Board* board, const Vec3& position, float pointHeading, bool arena = false);
    ~Fan() override;

    // Up and spinning: new channels, the starting sound, the loop after
    // 320 ticks; with random speed the blades start at 0 to 24 a tick.
    void Start(bool randomSpeed);
    // Winds down and sinks.
    void Stop();
    bool Update() override;
    void Draw(bool top, int mode) override;

    void SetSlow(bool on) { mSlow = on; }
    void SetSuper(bool on) { mSuper = on; }
    // An arena's fans run only when the arena starts them.
    void SetNoAutoStart(bool on) { mNoAutoStart = on; }

    // The push a fan gives a ball d off its axis (0 for none).
    static float Force(float d, bool slow, bool super, bool arena, float bladeSpeed);
    // Strictly inside the wedge, on the ground plane.
    bool InWedge(float x, float z) const;

    bool Slow() const { return mSlow; }
    bool Super() const { return mSuper; }
    bool Stopped() const { return mStopped; }
    bool StopRequested() const { return mStopRequested; }
    bool Arena() const { return mArena; }
    float Sink() const { return mSink; }
    float BladeSpeed() const { return mBladeSpeed; }
    float BladeAngle() const { return mBladeAngle; }
    float Heading() const { return mHeading; }
    int32_t LoopCountdown() const { return mLoopCountdown; }
    const Vec3& Direction() const { return mDirection; }
    int32_t Starts() const { return mStarts; }
    // Balls blown so far, one a ball a tick.
    int32_t Pushes() const { return mPushes; }
    SoundChannel* StartChannel() const { return mStartChannel; }
    SoundChannel* BlowChannel() const { return mBlowChannel; }

    void SetBladeSpeed(float speed) { mBladeSpeed = speed; }

private:
    void Blow();
    float DistanceFactor() const;

    float mHeading = 0.0f;
    float mBladeAngle = 0.0f;
    float mBladeSpeed = 0.5f;
    bool mSlow = false;
    bool mSuper = false;
    bool mStopped = true;
    float mSink = kSunk;
    bool mStopRequested = false;
    bool mNoAutoStart = false;
    bool mArena = false;
    // Null when the game has no such sound: the fan then works silently.
    SoundChannel* mStartChannel = nullptr;
    SoundChannel* mBlowChannel = nullptr;
    int32_t mLoopCountdown = 0;
    int32_t mStarts = 0;
    int32_t mPushes = 0;
    Vec3 mWedge[3];  // x and z as the first two floats
    Vec3 mDirection;
    Vec3 mAxisA;
    Vec3 mAxisB;
};
