#pragma once
// The Beginner arena: four numbered bumpers ("N:BUMPER1" to "N:BUMPER4") that kick a ball away and flash.

#include "game/core/RumbleBoard.h"
#include "game/courses/ArenaBumpers.h"
#include "game/courses/ArenaTable.h"

class RumbleBoardBeginner : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 2;

    explicit RumbleBoardBeginner(GameApp* game);
    ~RumbleBoardBeginner() override;

    void Load() override;
    void UpdateClock() override;
    void DrawWorld() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;

    const courses::ArenaBumpers& Bumpers() const { return mBumpers; }

private:
    courses::ArenaBumpers mBumpers{4, courses::kBeginnerArenaKick};
};
