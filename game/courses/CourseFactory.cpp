/*
 * Turns a race or arena number into a newly built board by matching it against the constant each
 * board class declares. Both functions pass the global Game to the constructor and hand back a raw
 * pointer, so the caller owns the result. Only this code needs the concrete course headers;
 * callers work through the base classes. A new course needs its include here and a case in the
 * matching switch.
 */
#include "game/courses/CourseFactory.h"

#include "game/core/GameApp.h"
#include "game/courses/BoardLevel1.h"
#include "game/courses/BoardLevel10.h"
#include "game/courses/BoardLevel2.h"
#include "game/courses/BoardLevel3.h"
#include "game/courses/BoardLevel4.h"
#include "game/courses/BoardLevel5.h"
#include "game/courses/BoardLevel6.h"
#include "game/courses/BoardLevel7.h"
#include "game/courses/BoardLevel8.h"
#include "game/courses/BoardLevel9.h"
#include "game/courses/BoardLevelCascade.h"
#include "game/courses/BoardLevelDark.h"
#include "game/courses/BoardLevelGlass.h"
#include "game/courses/BoardLevelImpossible.h"
#include "game/courses/BoardLevelUp.h"
#include "game/courses/RumbleBoardBeginner.h"
#include "game/courses/RumbleBoardGlass.h"
#include "game/courses/RumbleBoardIntermediate.h"
#include "game/courses/RumbleBoardMaster.h"
#include "game/courses/RumbleBoardOdd.h"
#include "game/courses/RumbleBoardToob.h"
#include "game/courses/RumbleBoardWarmUp.h"
#include "game/courses/RumbleBoardDizzy.h"
#include "game/courses/RumbleBoardTower.h"
#include "game/courses/RumbleBoardUp.h"
#include "game/courses/RumbleBoardNeon.h"
#include "game/courses/RumbleBoardExpert.h"
#include "game/courses/RumbleBoardOdd.h"
#include "game/courses/RumbleBoardToob.h"
#include "game/courses/RumbleBoardWobbly.h"
#include "game/courses/RumbleBoardGlass.h"
#include "game/courses/RumbleBoardSky.h"
#include "game/courses/RumbleBoardMaster.h"
#include "game/courses/RumbleBoardImpossible.h"

// The number in a class name is not its race number, so match on kRaceNumber and not on the name:
// the course table has BoardLevel2 as race 3, BoardLevel8 as race 10 and BoardLevel7 as race 11.
// The order of the cases has no effect, and two classes with the same number would not compile.
// Building a board is more than an allocation, since the shared constructor steps load race data
// and may grant an unlock, so do not call this merely to test whether a number exists.
Board* CreateRaceBoard(int raceNumber) {
    switch (raceNumber) {
        case BoardLevel1::kRaceNumber: return new BoardLevel1(Game);
        case BoardLevelCascade::kRaceNumber: return new BoardLevelCascade(Game);
        case BoardLevel2::kRaceNumber: return new BoardLevel2(Game);
        case BoardLevel3::kRaceNumber: return new BoardLevel3(Game);
        case BoardLevel4::kRaceNumber: return new BoardLevel4(Game);
        case BoardLevelUp::kRaceNumber: return new BoardLevelUp(Game);
        case BoardLevelDark::kRaceNumber: return new BoardLevelDark(Game);
        case BoardLevel5::kRaceNumber: return new BoardLevel5(Game);
        case BoardLevel6::kRaceNumber: return new BoardLevel6(Game);
        case BoardLevel8::kRaceNumber: return new BoardLevel8(Game);
        case BoardLevel7::kRaceNumber: return new BoardLevel7(Game);
        case BoardLevelGlass::kRaceNumber: return new BoardLevelGlass(Game);
        case BoardLevel9::kRaceNumber: return new BoardLevel9(Game);
        case BoardLevel10::kRaceNumber: return new BoardLevel10(Game);
        case BoardLevelImpossible::kRaceNumber: return new BoardLevelImpossible(Game);
        // A number that matches no case, such as 0 or 16, builds nothing, so the caller must check
        // for null before using the board.
        default: return nullptr;
    }
}

// Arena numbers are a separate series from race numbers: the same value passed to CreateRaceBoard
// gives a different kind of board. The return type is RumbleBoard, so the caller reaches the arena
// interface without a cast.
RumbleBoard* CreateArenaBoard(int arenaNumber) {
    switch (arenaNumber) {
        case RumbleBoardWarmUp::kArenaNumber: return new RumbleBoardWarmUp(Game);
        case RumbleBoardBeginner::kArenaNumber: return new RumbleBoardBeginner(Game);
        case RumbleBoardIntermediate::kArenaNumber: return new RumbleBoardIntermediate(Game);
        case RumbleBoardDizzy::kArenaNumber: return new RumbleBoardDizzy(Game);
        case RumbleBoardTower::kArenaNumber: return new RumbleBoardTower(Game);
        case RumbleBoardUp::kArenaNumber: return new RumbleBoardUp(Game);
        case RumbleBoardNeon::kArenaNumber: return new RumbleBoardNeon(Game);
        case RumbleBoardExpert::kArenaNumber: return new RumbleBoardExpert(Game);
        case RumbleBoardOdd::kArenaNumber: return new RumbleBoardOdd(Game);
        case RumbleBoardToob::kArenaNumber: return new RumbleBoardToob(Game);
        case RumbleBoardWobbly::kArenaNumber: return new RumbleBoardWobbly(Game);
        case RumbleBoardGlass::kArenaNumber: return new RumbleBoardGlass(Game);
        case RumbleBoardSky::kArenaNumber: return new RumbleBoardSky(Game);
        case RumbleBoardMaster::kArenaNumber: return new RumbleBoardMaster(Game);
        case RumbleBoardImpossible::kArenaNumber: return new RumbleBoardImpossible(Game);
        default: return nullptr;
    }
}
