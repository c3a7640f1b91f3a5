#include "game/courses/CourseFactory.h"

#include "game/core/GameApp.h"
#include "game/courses/BoardLevel1.h"
#include "game/courses/BoardLevel2.h"
#include "game/courses/BoardLevelCascade.h"
#include "game/courses/BoardLevel8.h"
#include "game/courses/BoardLevelImpossible.h"

Board* CreateRaceBoard(int raceNumber) {
    switch (raceNumber) {
        case BoardLevel1::kRaceNumber: return new BoardLevel1(Game);
        case BoardLevelCascade::kRaceNumber: return new BoardLevelCascade(Game);
        case BoardLevel2::kRaceNumber: return new BoardLevel2(Game);
        case BoardLevel8::kRaceNumber: return new BoardLevel8(Game);
        case BoardLevelImpossible::kRaceNumber: return new BoardLevelImpossible(Game);
        default: return nullptr;
    }
}

RumbleBoard* CreateArenaBoard(int /*arenaNumber*/) { return nullptr; }
