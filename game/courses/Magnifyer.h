#pragma once
// The Sky race's giant magnifying glass. It hangs over the course and
// chases the first of the balls it is after, scorching it while it is
// within 60: the ball heats, smokes darker and darker and breaks once its
// heat passes 1.1. A ball that touches the glass's trigger while the glass
// chases another waits its turn; the first touch that finds it idle turns
// it half round. With nothing to chase it drifts to a stop.
//
// Not a course object: its course owns it, runs it from its clock, draws
// it after the balls and takes balls out of its list.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "framework/util/List.h"

class Ball;
class Board;
class Mesh;

class Magnifyer {
public:
    static constexpr float kPull = 0.95f;
    static constexpr float kTopSpeed = 6.0f;
    static constexpr float kDrift = 0.95f;
    static constexpr int kBurnReach = 60;
    static constexpr float kHeatPerTick = 0.025f;
    static constexpr float kBreakHeat = 1.1f;
    static constexpr float kTurnStep = 0.5f;
    static constexpr int kSmokePuffs = 24;
    static constexpr float kBobHeight = 15.0f;

    // The mesh is the course's; it is only drawn.
    Magnifyer(Board* board, const Vec3& position, Mesh* mesh);
    virtual ~Magnifyer();
    Magnifyer(const Magnifyer&) = delete;
    Magnifyer& operator=(const Magnifyer&) = delete;

    virtual void Update();
    virtual void Draw();

    // The ball touched the trigger: queued, once.
    void Touch(Ball* ball);
    // The ball is no longer chased (every entry of it).
    void Remove(Ball* ball);
    void ForgetBall(Ball* ball) { Remove(ball); }
    bool Targets(const Ball* ball) const { return mTargets.Contains(ball); }
    int32_t TargetCount() const { return mTargets.Count(); }
    Ball* FirstTarget() const { return mTargets.Get(0); }

    Vec3 mPosition;
    Vec3 mVelocity;
    float mBobPhase = 0.0f;
    float mAngle = 90.0f;
    float mTargetAngle = 90.0f;

private:
    void Burn(Ball& ball);

    Board* mBoard = nullptr;
    Mesh* mMesh = nullptr;
    TypedList<Ball> mTargets;  // not owned
};
