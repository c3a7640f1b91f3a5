#pragma once
// The Expert arena: floor fans ("FAN" points; "SUPER" in the name makes a
// super fan) that take turns: after a calm of 500 to 999 steps one fan,
// drawn at random, blows for 500 steps. At Pipsqueak there are no fans.

#include <cstdint>

#include "framework/util/List.h"
#include "game/core/RumbleBoard.h"

class Fan;

class RumbleBoardExpert : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 8;
    static constexpr int32_t kFanCycle = 1000;
    static constexpr int32_t kFanStartsAt = 500;
    static constexpr int32_t kCalmSpread = 500;

    explicit RumbleBoardExpert(GameApp* game);
    ~RumbleBoardExpert() override;

    void Load() override;
    void Update() override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // One step of the fan turns while the fight runs.
    void StepFans();

    const TypedList<Fan>& Fans() const { return mFans; }
    int32_t FanTimer() const { return mFanTimer; }

private:
    TypedList<Fan> mFans;  // also in the board's objects
    int32_t mFanTimer = kFanCycle;
};
