#pragma once
// A circular saw that rises out of the course when warned, runs along a
// straight line once activated (saw 1 toward -z, saw 2 toward +x), faster
// and faster, breaking any ball in its way, and cuts down one of its
// number's bridges when it passes its break point. It is deadly where it
// stands even before it has risen. An empty world that draws the game's
// saw meshes itself, with no collision.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "framework/util/List.h"
#include "game/courses/CourseObject.h"

class Bridge;

class Sawblade : public CourseObject {
public:
    static constexpr float kSunk = 500.0f;
    static constexpr float kTopSpin = 25.0f;
    static constexpr float kRunLimit = 5000.0f;
    static constexpr float kReach = 100.0f;  // beyond the ball's radius

    Sawblade(Board* board, const Vec3& position);

    // Number 1 takes the course world's "SAW1-BREAK", number 2 turns the
    // saw to run along x and takes "SAW2-BREAK".
    void SetBreakPoint(int32_t number);
    // The same with the point given (tests, other courses).
    void SetBreakPoint(int32_t number, const Vec3& breakPoint);
    // The bridges its cut brings down (the course's list of its number).
    void SetBridges(const TypedList<Bridge>* bridges) { mBridges = bridges; }

    // Once: it starts rising and spinning.
    void Alert();
    // It runs; the cutting sound plays on every call.
    void Activate();
    // False once it has run 5000 from its home.
    bool Update() override;
    void Draw(bool top, int mode) override;

    int32_t Number() const { return mNumber; }
    const Vec3& Position() const { return mPosition; }
    const Vec3& BreakPoint() const { return mBreakPoint; }
    float Heading() const { return mHeading; }
    float Sink() const { return mSink; }
    float Spin() const { return mSpin; }
    float RunSpeed() const { return mRunSpeed; }
    bool Alerted() const { return !mNotYetAlerted; }
    bool Active() const { return mActive; }
    bool CutDone() const { return mCutDone; }
    float BladeAngle() const { return mBladeAngle; }

    // Moves the saw (tests).
    void SetPosition(const Vec3& position) { mPosition = position; }

private:
    void Sparks();
    void CutBridge();
    void CutBalls();
    float RunSoFar() const;

    Vec3 mPosition;
    float mHeading = 0.0f;
    float mBladeAngle = 0.0f;
    float mSpin = 0.0f;
    int32_t mNumber = 0;
    int32_t mSparkCountdown = 0;
    Vec3 mBreakPoint;
    bool mCutDone = false;
    bool mNotYetAlerted = true;
    float mSink = kSunk;
    bool mActive = false;
    float mRunSpeed = 0.0f;
    const TypedList<Bridge>* mBridges = nullptr;  // the course's, not owned
};
