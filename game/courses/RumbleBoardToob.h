#pragma once
// The Toob arena: five numbered bumpers ("N:BUMPER1" to "N:BUMPER5"), softer than the Beginner arena's, that kick and flash.

#include "game/core/RumbleBoard.h"
#include "game/courses/ArenaBumpers.h"
#include "game/courses/ArenaTable.h"

class RumbleBoardToob : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 10;

    explicit RumbleBoardToob(GameApp* game);
    ~RumbleBoardToob() override;

    void Load() override;
    void UpdateClock() override;
    void DrawWorld() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;

    const courses::ArenaBumpers& Bumpers() const { return mBumpers; }

private:
    courses::ArenaBumpers mBumpers{5, courses::kToobArenaKick};
};
