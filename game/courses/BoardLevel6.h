#pragma once
// The Odd race: surfaces that turn gravity sideways (by the TYPE tag in
// their names), pipes that shoot a ball up, a pipe that shrinks it, a random
// pipe that drops it on one of two tracks, a lift that drops under it, kill
// zones that count only in one gravity or after one pipe, and, once a ball
// has taken the random pipe at Normal or Frenzied, a shower of falling balls.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

class OddLifter;

class BoardLevel6 : public Board {
public:
    static constexpr int kRaceNumber = 9;
    static constexpr int32_t kFirstDropTicks = 200;
    static constexpr int32_t kDropSpacing = 25;  // 25 + 0..24 ticks between drops
    static constexpr int32_t kMaxBallsInPlay = 10;
    static constexpr int32_t kMaxDrops = 100;
    static constexpr int32_t kDropPointCount = 3;
    static constexpr float kDroppedRadius = 24.0f;
    static constexpr float kPipeSpeed = 16.0f;
    // The ball's cooldown slot that spaces out the grow sound, and its ticks.
    static constexpr int kGrowCooldown = 12;
    static constexpr int32_t kGrowSoundTicks = 100;

    explicit BoardLevel6(GameApp* game);
    ~BoardLevel6() override;

    void Load() override;
    void Update() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // The part after Board::Update: the falling balls.
    void RunShower();
    // The gravity a "E:GRAVITY..." name selects through its TYPE tags;
    // false when it selects none.
    static bool GravityOfName(const char* name, GravityMode& mode);

    OddLifter* Lift() const { return mLift; }
    bool Dropping() const { return mDropFlag; }
    int32_t DropCountdown() const { return mDropCountdown; }
    int32_t Dropped() const { return mDropped; }
    int32_t LastDropPoint() const { return mLastDropPoint; }
    const Vec3& DropPoint(int i) const { return mDropPoints[i]; }

private:
    // Handles a kill-zone part; true when the name is one (whether it acts
    // or not), and then it goes no further.
    bool OnLimit(Ball& ball, const char* name);
    void Teleport(Ball& ball, const char* pointName, const Vec3& velocity);

    OddLifter* mLift = nullptr;  // a placed object; the board owns it
    bool mDropFlag = false;
    int32_t mDropCountdown = kFirstDropTicks;
    int32_t mDropped = 0;
    int32_t mLastDropPoint = -1;
    Vec3 mDropPoints[kDropPointCount];
};
