/*
 * Sets a race board up from the table row of its number; Load fills in the level before the base
 * load, then starts.
 */
#include "game/courses/BoardLevel1.h"

#include "game/courses/CoursePattern.h"

namespace {
const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel1::kRaceNumber); }
}  // namespace

BoardLevel1::BoardLevel1(GameApp* game) : Board(game) { courses::SetUpRaceBoard(*this, Row()); }

BoardLevel1::~BoardLevel1() { courses::DeleteCourseObjects(*this); }

void BoardLevel1::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
}
