/*
 * Sets up the arena from its table row and slows a ball when it touches a glass part, after which
 * the base board handles the touch as well.
 */
#include "game/courses/RumbleBoardGlass.h"

#include "game/courses/ArenaTable.h"

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardGlass::kArenaNumber); }
}  // namespace

RumbleBoardGlass::RumbleBoardGlass(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

RumbleBoardGlass::~RumbleBoardGlass() = default;

void RumbleBoardGlass::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}

void RumbleBoardGlass::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // The count is set, not added to, so repeated touches do not pile up beyond 15.
    if (ball != nullptr && name != nullptr && nodekeys::HasKey(name, "N:GLASS")) ball->mSlowedTicks = kSlowedTicks;
    RumbleBoard::OnEvent(ball, touch);
}
