#pragma once
// Makes the board of a race or an arena from its number, so the run needs
// to know no course class. A number whose course is not built yet gives
// null, and the run shows nothing for it.

class Board;
class RumbleBoard;

// Race number 1..15 in the tournament's order.
Board* CreateRaceBoard(int raceNumber);
// Arena number 1..15.
RumbleBoard* CreateArenaBoard(int arenaNumber);
