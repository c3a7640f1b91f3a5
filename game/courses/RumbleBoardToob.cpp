/*
 * Runs the shared arena board with bumpers added: loading collects them from the world, each touch
 * is offered to them by part name before the base board handles it, and they fade on the clock and
 * draw after the board.
 */
#include "game/courses/RumbleBoardToob.h"

#include "game/courses/ArenaTable.h"

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardToob::kArenaNumber); }
}  // namespace

RumbleBoardToob::RumbleBoardToob(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

RumbleBoardToob::~RumbleBoardToob() = default;

void RumbleBoardToob::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    mBumpers.Collect(mWorld);
    Start();
}

void RumbleBoardToob::OnEvent(Ball* ball, const TouchRecord& touch) {
    // A touch without a part is passed on with a null name.
    mBumpers.Touch(Game, ball, touch.mPart != nullptr ? touch.mPart->Name() : nullptr);
    RumbleBoard::OnEvent(ball, touch);
}

void RumbleBoardToob::UpdateClock() {
    RumbleBoard::UpdateClock();
    mBumpers.Fade();
}

void RumbleBoardToob::DrawWorld() {
    RumbleBoard::DrawWorld();
    mBumpers.Draw(Game, mWorld);
}
