#include "game/courses/CourseFactory.h"

#include "game/core/GameApp.h"
#include "game/courses/BoardLevel1.h"
#include "game/courses/BoardLevel2.h"
#include "game/courses/BoardLevelCascade.h"
#include "game/courses/RumbleBoardWarmUp.h"
#include "game/courses/RumbleBoardBeginner.h"
#include "game/courses/RumbleBoardIntermediate.h"
#include "game/courses/RumbleBoardOdd.h"
#include "game/courses/RumbleBoardToob.h"
#include "game/courses/RumbleBoardGlass.h"
#include "game/courses/RumbleBoardMaster.h"

Board* CreateRaceBoard(int raceNumber) {
    switch (raceNumber) {
        case BoardLevel1::kRaceNumber: return new BoardLevel1(Game);
        case BoardLevelCascade::kRaceNumber: return new BoardLevelCascade(Game);
        case BoardLevel2::kRaceNumber: return new BoardLevel2(Game);
        default: return nullptr;
    }
}

RumbleBoard* CreateArenaBoard(int arenaNumber) {
    switch (arenaNumber) {
        case RumbleBoardWarmUp::kArenaNumber: return new RumbleBoardWarmUp(Game);
        case RumbleBoardBeginner::kArenaNumber: return new RumbleBoardBeginner(Game);
        case RumbleBoardIntermediate::kArenaNumber: return new RumbleBoardIntermediate(Game);
        case RumbleBoardOdd::kArenaNumber: return new RumbleBoardOdd(Game);
        case RumbleBoardToob::kArenaNumber: return new RumbleBoardToob(Game);
        case RumbleBoardGlass::kArenaNumber: return new RumbleBoardGlass(Game);
        case RumbleBoardMaster::kArenaNumber: return new RumbleBoardMaster(Game);
        default: return nullptr;
    }
}
