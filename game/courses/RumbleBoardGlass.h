#pragma once
// The Glass arena: glass panes ("N:GLASS...") slow a ball that rolls on them.

#include "game/core/RumbleBoard.h"

class RumbleBoardGlass : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 12;

    explicit RumbleBoardGlass(GameApp* game);
    ~RumbleBoardGlass() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;

    static constexpr int32_t kSlowedTicks = 15;
};
