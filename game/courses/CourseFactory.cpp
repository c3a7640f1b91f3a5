#include "game/courses/CourseFactory.h"

#include "game/core/GameApp.h"
#include "game/courses/BoardLevel1.h"
#include "game/courses/BoardLevel2.h"
#include "game/courses/BoardLevel5.h"
#include "game/courses/BoardLevel7.h"
#include "game/courses/BoardLevel9.h"
#include "game/courses/BoardLevel3.h"
#include "game/courses/BoardLevel4.h"
#include "game/courses/BoardLevelCascade.h"
#include "game/courses/BoardLevelGlass.h"
#include "game/courses/BoardLevel8.h"
#include "game/courses/BoardLevelImpossible.h"
#include "game/courses/BoardLevel10.h"

Board* CreateRaceBoard(int raceNumber) {
    switch (raceNumber) {
        case BoardLevel1::kRaceNumber: return new BoardLevel1(Game);
        case BoardLevelCascade::kRaceNumber: return new BoardLevelCascade(Game);
        case BoardLevel2::kRaceNumber: return new BoardLevel2(Game);
        case BoardLevel5::kRaceNumber: return new BoardLevel5(Game);
        case BoardLevel7::kRaceNumber: return new BoardLevel7(Game);
        case BoardLevelGlass::kRaceNumber: return new BoardLevelGlass(Game);
        case BoardLevel9::kRaceNumber: return new BoardLevel9(Game);
        case BoardLevel3::kRaceNumber: return new BoardLevel3(Game);
        case BoardLevel4::kRaceNumber: return new BoardLevel4(Game);
        case BoardLevel8::kRaceNumber: return new BoardLevel8(Game);
        case BoardLevel10::kRaceNumber: return new BoardLevel10(Game);
        case BoardLevelImpossible::kRaceNumber: return new BoardLevelImpossible(Game);
        default: return nullptr;
    }
}

RumbleBoard* CreateArenaBoard(int /*arenaNumber*/) { return nullptr; }
