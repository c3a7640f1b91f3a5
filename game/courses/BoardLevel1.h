#pragma once
// The Warm-Up race: the plain course, nothing but the board's own objects.

#include "game/core/Board.h"

class BoardLevel1 : public Board {
public:
    static constexpr int kRaceNumber = 1;

    explicit BoardLevel1(GameApp* game);
    ~BoardLevel1() override;

    void Load() override;
};
