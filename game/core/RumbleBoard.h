#pragma once
// The arena board: a fight on a course's floor instead of a race to its
// goal. It shares the race board's world, balls, overlays and heads-up
// display and adds the floor-texture match of its arena.

#include "game/core/Board.h"

class RumbleBoard : public Board {
public:
    explicit RumbleBoard(GameApp* game) : Board(game) { mDebugName = "RumbleBoard"; }

    // Picks the arena's floor from the course world's first textured material.
    virtual void MatchFloorTexture() {}
};
