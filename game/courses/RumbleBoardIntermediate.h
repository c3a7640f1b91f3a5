#pragma once
// The Intermediate arena: a raised square with a lower ring round it.

#include "game/core/RumbleBoard.h"

class RumbleBoardIntermediate : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 3;

    explicit RumbleBoardIntermediate(GameApp* game);
    ~RumbleBoardIntermediate() override;

    void Load() override;
};
