#pragma once
// The fifteen arenas in course order: everything that makes an arena that
// arena and is plain data. Each arena class takes its row from here and
// adds only its own machinery.

#include <array>
#include <span>

#include "game/courses/BumperKick.h"
#include "game/courses/CourseTable.h"

class RumbleBoard;

namespace courses {

struct ArenaRow {
    int arenaNumber;         // 1..15
    const char* className;
    const char* debugName;
    const char* title;
    const char* levelWorld;
    const char* music;       // the song its board starts
    Tint tint;               // the timer and score panels
    std::span<const ExtraMesh> extras;  // the source worlds its obstacles instance
};

constexpr int kArenaCount = 15;

// The row of an arena number; null outside 1..15.
const ArenaRow* ArenaRowFor(int arenaNumber);
const std::array<ArenaRow, kArenaCount>& ArenaRows();

// The kick pads and bumpers of the arenas.
constexpr KickShape kBeginnerArenaKick{5.0f, 5.0f, 10.0f};
constexpr KickShape kToobArenaKick{3.0f, 3.0f, 10.0f};
constexpr KickShape kNeonArenaKick{5.0f, 5.0f, 8.0f};
constexpr KickShape kImpossibleArenaKick{2.0f, 2.25f, 4.0f};

// Construction: debug name, title, music, tint and the last-course flag
// (never set on an arena).
void SetUpArenaBoard(RumbleBoard& board, const ArenaRow& row);
// The first load step of every arena: the level world becomes the board's
// course world and its collision world the board's collision world.
void LoadArenaLevel(RumbleBoard& board, const ArenaRow& row);

}  // namespace courses
