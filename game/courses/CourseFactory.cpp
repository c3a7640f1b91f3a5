#include "game/courses/CourseFactory.h"

Board* CreateRaceBoard(int /*raceNumber*/) { return nullptr; }

RumbleBoard* CreateArenaBoard(int /*arenaNumber*/) { return nullptr; }
