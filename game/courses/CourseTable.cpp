/*
 * Holds the fixed data of the race courses: names, level and race data keys, music, tint, unlock,
 * camera distance and the extra meshes each course uses. Each row views one of the arrays above it
 * through a span, and those arrays last for the whole run, so the views stay valid. CourseRowFor
 * looks a row up by position, which ties the order of the rows to the race numbers.
 */
#include "game/courses/CourseTable.h"

namespace courses {

namespace {

using K = ExtraKind;

// A C++ array cannot have zero elements, so this one holds a placeholder that the span below
// leaves out by giving a length of 0. Loops over kNoExtras therefore run no times and never see
// the null path.
constexpr ExtraMesh kNone[] = {{K::World, nullptr}};
constexpr std::span<const ExtraMesh> kNoExtras(kNone, 0);

constexpr ExtraMesh kIntermediate[] = {{K::WorldWithCollision, "Levels\\Level2-Bridge"}};
// The kind is chosen per entry: here three templates ask for a collision world and Level3-Gluebie
// does not. The doubled backslashes are escapes, so each path holds single ones.
constexpr ExtraMesh kDizzy[] = {
    {K::WorldWithCollision, "Levels\\Level3-Tipper"},
    {K::WorldWithCollision, "Levels\\Level3-WaterWheel"},
    {K::WorldWithCollision, "Levels\\Level3-Swirl"},
    {K::World, "Levels\\Level3-Gluebie"},
};
constexpr ExtraMesh kTower[] = {
    {K::World, "Levels\\Level4-Catapult"}, {K::World, "Levels\\Level4-Drawbridge"},
    {K::Mesh, "Meshes\\YellowLink"},       {K::World, "Levels\\Level4-Mace"},
    {K::World, "Levels\\Level4-Windmill"}, {K::Mesh, "Meshes\\Chomper"},
    {K::World, "Levels\\Level4-Turret"},
};
constexpr ExtraMesh kUp[] = {
    {K::World, "levels\\levelup-lifter"},
    {K::World, "levels\\levelup-speedcylinder"},
    {K::World, "levels\\levelup-button"},
};
constexpr ExtraMesh kNeon[] = {
    {K::World, "Levels\\LevelDark-NeonPlatform"}, {K::World, "Levels\\LevelDark-DFloor1"},
    {K::World, "Levels\\LevelDark-DFloor2"},      {K::World, "Levels\\LevelDark-DFloor3"},
    {K::World, "Levels\\LevelDark-DFloor4"},      {K::World, "Levels\\LevelDark-Trode"},
};
constexpr ExtraMesh kExpert[] = {
    {K::WorldWithCollision, "Levels\\Level5-Bridge"},
    {K::Mesh, "meshes\\wumbyjudge"},
};
constexpr ExtraMesh kToob[] = {
    {K::World, "Levels\\Level8-Spinny"},     {K::World, "Levels\\Level8-Saw"},
    {K::World, "Levels\\Level8-Fallout"},    {K::World, "Levels\\Level8-Blockdawg1"},
    {K::World, "Levels\\Level8-Blockdawg2"},
};
constexpr ExtraMesh kWobbly[] = {
    {K::World, "Levels\\Level7-Wobbly1"}, {K::World, "Levels\\Level7-Wobbly2"},
    {K::World, "Levels\\Level7-Wobbly3"}, {K::World, "Levels\\Level7-Wobbly4"},
    {K::World, "Levels\\Level7-Wobbly5"}, {K::World, "Levels\\Level7-Wobbly6"},
    {K::World, "Levels\\Level7-Wobbly7"},
};
// The kinds can be mixed freely in one list: this one has meshes, worlds and the table's only
// sprite, so code that walks a list must look at the kind of each entry.
constexpr ExtraMesh kSky[] = {
    {K::Mesh, "meshes\\skypillar"},
    {K::Mesh, "meshes\\magnifyingglass"},
    {K::World, "levels\\level9-popcylinder1"},
    {K::World, "levels\\level9-popcylinder2"},
    {K::World, "levels\\level9-trapdoor"},
    {K::Sprite, "textures\\clouds.png"},
};
// Eight of these eleven entries also appear in the lists of other courses, with the same kind
// there; only the three Level10 worlds are its own. Renaming or changing one of the shared files
// affects those courses too.
constexpr ExtraMesh kMaster[] = {
    {K::WorldWithCollision, "Levels\\Level2-Bridge"},
    {K::WorldWithCollision, "Levels\\Level10-2PBridge"},
    {K::WorldWithCollision, "Levels\\Level3-Tipper"},
    {K::World, "Levels\\Level10-Bridge1"},
    {K::World, "Levels\\Level10-Bridge2"},
    {K::World, "levels\\level9-popcylinder1"},
    {K::World, "levels\\level9-popcylinder2"},
    {K::World, "Levels\\Level8-Blockdawg1"},
    {K::World, "Levels\\Level8-Blockdawg2"},
    {K::World, "Levels\\Level4-Catapult"},
    {K::World, "Levels\\Level3-Gluebie"},
};
constexpr ExtraMesh kImpossible[] = {
    {K::World, "Levels\\LevelImpossible-Looper"},   {K::World, "Levels\\LevelImpossible-Gear"},
    {K::World, "Levels\\LevelImpossible-BigGear"},  {K::World, "Levels\\LevelImpossible-Rotator"},
    {K::World, "Levels\\LevelImpossible-Pendulum"},
};

// Two rows set their own distance instead: race 6 uses 900 and race 14 uses 1250.
constexpr float kDefault = kDefaultCameraDistance;

// Row n must sit at index n - 1, because the lookup never compares the stored number; a row
// inserted or moved without renumbering would give the wrong course. Values are matched to fields
// by position. The title and the race data key are independent: race 1 is titled WARM-UP RACE but
// loads BEGINNERRACE, while race 2 is titled BEGINNER RACE and loads CASCADERACE. Unlock indices 1
// to 9 are each used once, in race order, and only the last row sets the last-course flag.
const std::array<CourseRow, kRaceCount> kRows = {{
    {1, "BoardLevel1", "Board (Warm-Up)", "WARM-UP RACE", "levels\\level1", "BEGINNERRACE",
     "Wumbler Nation", {1, 0, 1}, kNoUnlock, kDefault, false, kNoExtras},
    {2, "BoardLevelCascade", "Board (Beginner)", "BEGINNER RACE", "levels\\levelcascade",
     "CASCADERACE", "Cascade Race", {1, 0.75f, 0.25f}, kNoUnlock, kDefault, false, kNoExtras},
    {3, "BoardLevel2", "Board (Intermediate)", "INTERMEDIATE RACE", "levels\\level2",
     "INTERMEDIATERACE", "Gerbil Groove", {0, 0, 1}, kNoUnlock, kDefault, false, kIntermediate},
    {4, "BoardLevel3", "Board (Dizzy)", "DIZZY RACE", "levels\\level3", "DIZZYRACE", "Dizzy!",
     {0, 1, 0}, 1, kDefault, false, kDizzy},
    {5, "BoardLevel4", "Board (Tower)", "TOWER RACE", "levels\\level4", "TOWERRACE", "Happy Rush",
     {1, 0.75f, 0}, 2, kDefault, false, kTower},
    {6, "BoardLevelUp", "Board (Up)", "UP RACE", "levels\\levelup", "UPRACE", "Up Race", {1, 0, 1},
     3, 900.0f, false, kUp},
    {7, "BoardLevelDark", "Board (Dark)", "NEON RACE", "levels\\leveldark", "NEONRACE",
     "Neon Theme", {1, 1, 0}, kNoUnlock, kDefault, false, kNeon},
    {8, "BoardLevel5", "Board (Expert)", "EXPERT RACE", "levels\\level5", "EXPERTRACE", "Fight!",
     {1, 0, 0}, 4, kDefault, false, kExpert},
    {9, "BoardLevel6", "Board (Odd)", "ODD RACE", "levels\\level6", "ODDRACE", "Ninja Wumbler",
     {1, 0.5f, 0}, 5, kDefault, false, kNoExtras},
    {10, "BoardLevel8", "Board (Toob)", "TOOB RACE", "levels\\level8", "TOOBRACE", "Rodenthood",
     {0.5f, 0.5f, 1}, 6, kDefault, false, kToob},
    {11, "BoardLevel7", "Board (Wobbly)", "WOBBLY RACE", "levels\\level7", "WOBBLYRACE",
     "Wumbler Chase", {0.62f, 0.84f, 0.3f}, 7, kDefault, false, kWobbly},
    {12, "BoardLevelGlass", "Board (Glass)", "GLASS RACE", "levels\\levelglass", "GLASSRACE",
     "Glass Theme", {1, 0, 1}, kNoUnlock, kDefault, false, kNoExtras},
    {13, "BoardLevel9", "Board (Sky)", "SKY RACE", "levels\\level9", "SKYRACE", "Bucky Break",
     {0, 0.5f, 1}, 8, kDefault, false, kSky},
    {14, "BoardLevel10", "Board (Master)", "MASTER RACE", "levels\\level10", "MASTERRACE",
     "Master Theme", {0.5f, 0.5f, 0.5f}, 9, 1250.0f, false, kMaster},
    {15, "BoardLevelImpossible", "Board (Impossible)", "IMPOSSIBLE RACE", "levels\\levelimpossible",
     "IMPOSSIBLERACE", "Impossible Theme", {1, 0, 0}, kNoUnlock, kDefault, true, kImpossible},
}};

}  // namespace

const std::array<CourseRow, kRaceCount>& CourseRows() { return kRows; }

// The pointer refers to the static table, so it stays valid and must not be deleted. Callers have
// to handle null.
const CourseRow* CourseRowFor(int raceNumber) {
    if (raceNumber < 1 || raceNumber > kRaceCount) return nullptr;
    // Race numbers start at 1 and the array at 0: race 6 reads index 5, the BoardLevelUp row. The
    // range check above keeps the subtraction from going below zero before the cast to an unsigned
    // type.
    return &kRows[size_t(raceNumber - 1)];
}

}  // namespace courses
