#pragma once
// The Master arena: launch pads ("E:LAUNCH...") throw a ball straight up from the
// "LAUNCHPOINT" in the middle of the floor.

#include "game/core/RumbleBoard.h"

class RumbleBoardMaster : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 14;

    explicit RumbleBoardMaster(GameApp* game);
    ~RumbleBoardMaster() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;

    static constexpr float kLaunchSpeed = 25.0f;
    static constexpr int32_t kLaunchSparkleTicks = 25;
    static constexpr int32_t kLaunchNoControlTicks = 20;
};
