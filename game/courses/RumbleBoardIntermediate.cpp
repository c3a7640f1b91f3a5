/*
 * Sets up and loads the arena from its table row and starts it, leaving all other behaviour to the
 * base board.
 */
#include "game/courses/RumbleBoardIntermediate.h"

#include "game/courses/ArenaTable.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardIntermediate::kArenaNumber); }
}  // namespace

RumbleBoardIntermediate::RumbleBoardIntermediate(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

RumbleBoardIntermediate::~RumbleBoardIntermediate() = default;

void RumbleBoardIntermediate::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}
