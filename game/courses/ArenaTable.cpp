/*
 * Holds the arenas' fixed data and applies it to a board in two stages. SetUpArenaBoard copies a
 * row's names, music and tint into the board, and LoadArenaLevel later builds its level and
 * collision worlds. ArenaRowFor finds the row by position, so the order of the rows is part of the
 * data.
 */
#include "game/courses/ArenaTable.h"

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "game/core/GameApp.h"
#include "game/core/RumbleBoard.h"

namespace courses {

namespace {

using K = ExtraKind;

// C++ has no arrays of length zero, so this one holds a filler entry that the empty span below
// never shows.
constexpr ExtraMesh kNone[] = {{K::World, nullptr}};
// Arenas without extra worlds use this, so code walking a row's extras needs no special case for
// them.
constexpr std::span<const ExtraMesh> kNoExtras(kNone, 0);

// The rows keep only spans over these arrays, which is why they live at namespace scope and last
// as long as the table.
constexpr ExtraMesh kDizzy[] = {{K::World, "Levels\\Level3-Swirl"}};
constexpr ExtraMesh kTower[] = {
    {K::World, "Levels\\Level4-Mace"}, {K::World, "Levels\\Level4-Catapult"}, {K::World, "Levels\\Level4-Turret"}};
constexpr ExtraMesh kUp[] = {{K::World, "levels\\levelup-lifter"}};
constexpr ExtraMesh kNeon[] = {{K::World, "Levels\\LevelDark-Flickring"}};
constexpr ExtraMesh kWobbly[] = {{K::World, "Levels\\Level7-Wobbly8"}};
// The one list that mixes kinds: the pillar is a plain mesh, the two cylinders are worlds.
constexpr ExtraMesh kSky[] = {
    {K::Mesh, "meshes\\skypillar"},
    {K::World, "levels\\level9-popcylinder1"},
    {K::World, "levels\\level9-popcylinder2"},
};
constexpr ExtraMesh kImpossible[] = {{K::World, "Levels\\LevelImpossible-Gear"}};

// The Master arena shows the Warm-Up arena's debug name, and the
// Impossible arena's song name finds no song: both are kept as they are.
const std::array<ArenaRow, kArenaCount> kRows = {{
    {1, "RumbleBoardWarmUp", "RumbleBoard (Warmup Arena)", "WARM-UP ARENA", "levels\\arena-WarmUp",
     "Wumbler Nation", {1.0f, 0.0f, 1.0f}, kNoExtras},
    {2, "RumbleBoardBeginner", "RumbleBoard (Beginner Arena)", "BEGINNER ARENA", "levels\\arena-beginner",
     "Cascade Race", {1.0f, 0.75f, 0.25f}, kNoExtras},
    {3, "RumbleBoardIntermediate", "RumbleBoard (Intermediate Arena)", "INTERMEDIATE ARENA",
     "levels\\arena-intermediate", "Gerbil Groove", {0.0f, 0.0f, 1.0f}, kNoExtras},
    {4, "RumbleBoardDizzy", "RumbleBoard (Dizzy Arena)", "DIZZY ARENA", "levels\\arena-dizzy", "Dizzy!",
     {0.0f, 1.0f, 0.0f}, kDizzy},
    {5, "RumbleBoardTower", "RumbleBoard (Tower Arena)", "TOWER ARENA", "levels\\arena-tower", "Happy Rush",
     {1.0f, 0.75f, 0.0f}, kTower},
    {6, "RumbleBoardUp", "RumbleBoard (Up Arena)", "UP ARENA", "levels\\arena-up", "Up Race", {1.0f, 0.0f, 1.0f},
     kUp},
    {7, "RumbleBoardNeon", "RumbleBoard (Neon Arena)", "NEON ARENA", "levels\\arena-neon", "Neon Theme",
     {1.0f, 1.0f, 0.0f}, kNeon},
    {8, "RumbleBoardExpert", "RumbleBoard (Expert Arena)", "EXPERT ARENA", "levels\\arena-expert", "Fight!",
     {1.0f, 0.0f, 0.0f}, kNoExtras},
    {9, "RumbleBoardOdd", "RumbleBoard (Odd Arena)", "ODD ARENA", "levels\\arena-Odd", "Ninja Wumbler",
     {1.0f, 0.5f, 0.0f}, kNoExtras},
    {10, "RumbleBoardToob", "RumbleBoard (Toob Arena)", "TOOB ARENA", "levels\\arena-Toob", "Rodenthood",
     {0.5f, 0.5f, 1.0f}, kNoExtras},
    {11, "RumbleBoardWobbly", "RumbleBoard (Wobbly Arena)", "WOBBLY ARENA", "levels\\arena-Wobbly",
     "Wumbler Chase", {0.62f, 0.84f, 0.3f}, kWobbly},
    {12, "RumbleBoardGlass", "RumbleBoard (Glass Arena)", "GLASS ARENA", "levels\\arena-glass", "Glass Theme",
     {1.0f, 0.0f, 1.0f}, kNoExtras},
    {13, "RumbleBoardSky", "RumbleBoard (Sky Arena)", "SKY ARENA", "levels\\arena-Sky", "Bucky Break",
     {0.0f, 0.5f, 1.0f}, kSky},
    {14, "RumbleBoardMaster", "RumbleBoard (Warmup Arena)", "MASTER ARENA", "levels\\arena-Master",
     "Master Theme", {0.5f, 0.5f, 0.5f}, kNoExtras},
    {15, "RumbleBoardImpossible", "RumbleBoard (Impossible Arena)", "Impossible ARENA",
     "levels\\arena-impossible", "Impossile Theme", {1.0f, 0.0f, 0.0f}, kImpossible},
}};

}  // namespace

const ArenaRow* ArenaRowFor(int arenaNumber) {
    // The number is checked before it becomes an index: 13 gives kRows[12], the Sky row, while 0
    // and 16 give null. The row's own arenaNumber is not consulted, so a row out of place would be
    // handed out under the wrong number.
    if (arenaNumber < 1 || arenaNumber > kArenaCount) return nullptr;
    return &kRows[size_t(arenaNumber - 1)];
}

const std::array<ArenaRow, kArenaCount>& ArenaRows() { return kRows; }

// Touches only descriptive fields and loads nothing, so it can run before the board has any
// graphics or world.
void SetUpArenaBoard(RumbleBoard& board, const ArenaRow& row) {
    board.mDebugName = row.debugName;
    board.mTitle = row.title;
    board.mMusic = row.music;
    board.mLastCourse = false;
    board.mTintR = row.tint.r;
    board.mTintG = row.tint.g;
    board.mTintB = row.tint.b;
}

void LoadArenaLevel(RumbleBoard& board, const ArenaRow& row) {
    // A board without a game passes null graphics on to the world.
    Graphics* graphics = board.Game != nullptr ? board.Game->mGraphics : nullptr;
    board.mWorld = new MeshWorld(graphics, row.levelWorld);
    // Built from the level world, so it must follow the line above.
    board.mCollision = new MeshCollision(*board.mWorld);
}

}  // namespace courses
