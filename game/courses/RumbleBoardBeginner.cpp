/*
 * Sets the arena up from its table row, finds the bumpers in the loaded world, and then passes
 * touches, clock ticks and drawing on to them beside the base board's own work.
 */
#include "game/courses/RumbleBoardBeginner.h"

#include "game/courses/ArenaTable.h"

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardBeginner::kArenaNumber); }
}  // namespace

RumbleBoardBeginner::RumbleBoardBeginner(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

RumbleBoardBeginner::~RumbleBoardBeginner() = default;

void RumbleBoardBeginner::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    // The bumpers are looked up in mWorld, so this waits until both loading calls are done.
    mBumpers.Collect(mWorld);
    Start();
}

void RumbleBoardBeginner::OnEvent(Ball* ball, const TouchRecord& touch) {
    mBumpers.Touch(Game, ball, touch.mPart != nullptr ? touch.mPart->Name() : nullptr);
    RumbleBoard::OnEvent(ball, touch);
}

void RumbleBoardBeginner::UpdateClock() {
    RumbleBoard::UpdateClock();
    mBumpers.Fade();
}

void RumbleBoardBeginner::DrawWorld() {
    RumbleBoard::DrawWorld();
    mBumpers.Draw(Game, mWorld);
}
