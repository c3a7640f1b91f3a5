#pragma once
// A vacuum tube: a ball that comes over its intake is caught, shivers while
// the tube sucks, is held and lifted slowly, then travels up the tube and is
// shot out of the exit along the exit's direction, shrunk a little (the
// course's pop-out surface near the exit gives it back its size). One ball
// at a time.

#include <cstdint>

#include "framework/geometry/Vec3.h"

class Ball;
class Board;

class VacTube {
public:
    static constexpr int32_t kCatchReach = 30;       // across, truncated units
    static constexpr float kCatchHeight = 50.0f;     // up or down, inclusive
    static constexpr int32_t kSuckTicks = 116;
    static constexpr int32_t kHoldBelow = 45;        // held for the suck's last ticks
    static constexpr float kHoldRise = 0.25f;
    static constexpr int32_t kTravelTicks = 15;
    static constexpr float kTravelRise = 6.0f;
    static constexpr int32_t kCaughtNoControlTicks = 1000;
    static constexpr float kExitRadius = 20.0f;
    static constexpr float kExitSpeed = 10.0f;

    enum Phase : int32_t { kSucking = 0, kTravelling = 1, kDone = 2 };

    // The intake, the exit and the point the exit shoots toward; the
    // direction is that point less the exit, of length 1 (none when they
    // are the same).
    VacTube(Board* board, const Vec3& intake, const Vec3& exit, const Vec3& directionPoint);
    virtual ~VacTube() = default;

    virtual void Update();
    // The ball is about to be deleted: a caught one is let go of.
    void ForgetBall(Ball* ball);

    const Vec3& Intake() const { return mIntake; }
    const Vec3& Exit() const { return mExit; }
    const Vec3& Direction() const { return mDirection; }
    Ball* Captured() const { return mCaptured; }
    Phase GetPhase() const { return mPhase; }
    int32_t Countdown() const { return mCountdown; }

private:
    void Catch();

    Board* mBoard = nullptr;
    Vec3 mIntake;
    Vec3 mExit;
    Vec3 mDirection;
    Ball* mCaptured = nullptr;  // not owned
    Phase mPhase = kDone;
    int32_t mCountdown = 0;
};
