#pragma once
// A piece of a broken ball: a shell half or the fallen wumbler. It tumbles
// with a coarse physics step every fifth tick and fades away.

#include <cstdint>

#include "game/core/Ball.h"

class BallShard : public Ball {
public:
    // A piece moves one coarse step every this many ticks.
    static constexpr int32_t kStepEvery = 5;
    static constexpr float kCoarseStep = 0.05f;

    explicit BallShard(Board* board);

    void Update() override;
    void Draw() override;

    int32_t mStepCounter = kStepEvery;
};
