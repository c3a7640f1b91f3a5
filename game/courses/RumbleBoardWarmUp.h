#pragma once
// The Warm-Up arena: a plain round floor and nothing else.

#include "game/core/RumbleBoard.h"

class RumbleBoardWarmUp : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 1;

    explicit RumbleBoardWarmUp(GameApp* game);
    ~RumbleBoardWarmUp() override;

    void Load() override;
};
