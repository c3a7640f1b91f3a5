/*
 * Runs a race whose bumpers are handled by one shared bumper set. Load finds the bumper parts,
 * OnEvent turns a touch on one into a hit, and the clock and draw overrides fade and draw the set
 * after the base board has done its own work.
 */
#include "game/courses/BoardLevelCascade.h"

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/GameApp.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevelCascade::kRaceNumber); }
}  // namespace

BoardLevelCascade::BoardLevelCascade(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
}

BoardLevelCascade::~BoardLevelCascade() { courses::DeleteCourseObjects(*this); }

void BoardLevelCascade::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    mBumpers.Find(mWorld);
}

void BoardLevelCascade::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // A bumper touch still goes on to the base handler below, so the kick adds to the normal
    // handling.
    if (ball != nullptr && name != nullptr && nodekeys::HasKey(name, "N:BUMPER")) mBumpers.Hit(*ball, Game, name);
    Board::OnEvent(ball, touch);
}

void BoardLevelCascade::UpdateClock() {
    Board::UpdateClock();
    mBumpers.Fade();
}

void BoardLevelCascade::DrawWorld() {
    Board::DrawWorld();
    mBumpers.Draw(Game != nullptr ? Game->mGraphics : nullptr, mWorld);
}
