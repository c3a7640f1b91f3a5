/*
 * Sets up and loads an arena entirely from its table row, then starts it; everything else is left
 * to the base board.
 */
#include "game/courses/RumbleBoardWarmUp.h"

#include "game/courses/ArenaTable.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardWarmUp::kArenaNumber); }
}  // namespace

RumbleBoardWarmUp::RumbleBoardWarmUp(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

RumbleBoardWarmUp::~RumbleBoardWarmUp() = default;

void RumbleBoardWarmUp::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}
