#include "tools/content/ContentChecker.h"

namespace content {

namespace {

// Every race the builder makes has a camera rail; the game could do
// without one, the content should not.
Need CameraRail() { return {NeedKind::Path, "CAMERALOCUS", Match::Whole, true, "one-player camera rail"}; }

Need Bumper(int n) {
    return {NeedKind::Part, "N:BUMPER" + std::to_string(n), Match::Exact, true, "a bumper that kicks and flashes"};
}

}  // namespace

const std::vector<BoardEntry>& Boards() {
    static const std::vector<BoardEntry> list = {
        // The Warm-Up race looks for nothing beyond what every race board does.
        {"Warm-Up race", BoardKind::Race, "levels\\level1", "BEGINNERRACE", "Wumbler Nation", false, {CameraRail()}},
        // The Beginner race: eight bumpers, each found by its exact name.
        {"Beginner race", BoardKind::Race, "levels\\levelcascade", "CASCADERACE", "Cascade Race", false,
         {CameraRail(), Bumper(1), Bumper(2), Bumper(3), Bumper(4), Bumper(5), Bumper(6), Bumper(7), Bumper(8)}},
        // The Intermediate race: the bridge world with its carrying deck,
        // placed at the one BRIDGE point, lowered, spans the gap.
        {"Intermediate race",
         BoardKind::Race,
         "levels\\level2",
         "INTERMEDIATERACE",
         "Gerbil Groove",
         false,
         {CameraRail(),
          {NeedKind::World, "Levels\\Level2-Bridge", Match::Whole, true, "the bridge"},
          {NeedKind::Point, "BRIDGE", Match::Prefix, true, "the bridge's pivot"},
          {NeedKind::Part, "N:BRIDGE", Match::Whole, true, "the deck that carries", 1, "Levels\\Level2-Bridge"}},
         {"BRIDGE"},
         {{"BRIDGE", "Levels\\Level2-Bridge"}}},
        // The Dizzy race: the wheel and the swirl placed at their points,
        // tippers and glue at theirs, bubbles over the tar pool.
        {"Dizzy race",
         BoardKind::Race,
         "levels\\level3",
         "DIZZYRACE",
         "Dizzy!",
         false,
         {CameraRail(),
          {NeedKind::World, "Levels\\Level3-Tipper", Match::Whole, true, "the tipper"},
          {NeedKind::World, "Levels\\Level3-WaterWheel", Match::Whole, true, "the water wheel"},
          {NeedKind::World, "Levels\\Level3-Swirl", Match::Whole, true, "the swirl"},
          {NeedKind::World, "Levels\\Level3-Gluebie", Match::Whole, true, "the glue blob"},
          {NeedKind::Point, "WATERWHEEL", Match::Prefix, true, "the wheel's centre"},
          {NeedKind::Point, "SWIRL", Match::Prefix, true, "the swirl's centre"},
          {NeedKind::Point, "TIPPER", Match::Prefix, true, "tippers"},
          {NeedKind::Point, "GLUEBIE", Match::Prefix, true, "glue blobs"},
          {NeedKind::Point, "TarBubble", Match::Prefix, true, "where the tar bubbles"},
          {NeedKind::Part, "N:TARPIT", Match::Whole, true, "the tar pool"},
          {NeedKind::Part, "N:WATERWHEEL", Match::Whole, true, "the wheel that carries", 1, "Levels\\Level3-WaterWheel"},
          {NeedKind::Part, "N:WHEELEMBED", Match::Whole, true, "the wheel's paddles", 1, "Levels\\Level3-WaterWheel"},
          {NeedKind::Part, "N:SWIRL", Match::Whole, true, "the swirl that spins", 1, "Levels\\Level3-Swirl"}},
         {"TIPPER", "WATERWHEEL", "SWIRL", "GLUEBIE", "TarBubble"},
         {{"SWIRL", "Levels\\Level3-Swirl"}}},
        // The Tower race: catapults, two maces, the drawbridge with its
        // chains' points, the trap door, the windmill, the chomper, a turret
        // and pennants; its lone player starts on the two-player points.
        {"Tower race",
         BoardKind::Race,
         "levels\\level4",
         "TOWERRACE",
         "Happy Rush",
         true,
         {CameraRail(),
          {NeedKind::World, "Levels\\Level4-Catapult", Match::Whole, true, "the catapult"},
          {NeedKind::World, "Levels\\Level4-Drawbridge", Match::Whole, true, "the drawbridge"},
          {NeedKind::World, "Levels\\Level4-Mace", Match::Whole, true, "the mace"},
          {NeedKind::World, "Levels\\Level4-Windmill", Match::Whole, true, "the windmill"},
          {NeedKind::World, "Levels\\Level4-Turret", Match::Whole, true, "the turret"},
          {NeedKind::Mesh, "Meshes\\YellowLink", Match::Whole, true, "the chains' links"},
          {NeedKind::Mesh, "Meshes\\Chomper", Match::Whole, true, "the chomper"},
          {NeedKind::Point, "CATAPULT", Match::Prefix, true, "catapults"},
          {NeedKind::Point, "MACE", Match::Prefix, true, "maces that swing out of step", 2},
          {NeedKind::Point, "DRAWBRIDGE", Match::Prefix, true, "the drawbridge's hinge"},
          {NeedKind::Point, "WINDMILL", Match::Prefix, true, "the windmill's hub"},
          {NeedKind::Point, "TRAPDOOR", Match::Prefix, true, "trap doors"},
          {NeedKind::Point, "CHOMPER", Match::Prefix, true, "where the chomper pops up"},
          {NeedKind::Point, "TURRET", Match::Prefix, true, "turrets"},
          {NeedKind::Point, "FLAG", Match::Prefix, true, "the pennants"},
          {NeedKind::Part, "E:OPENSESAME", Match::Whole, true, "the drawbridge's trigger"},
          {NeedKind::Part, "E:MACETRIGGER", Match::Whole, true, "the maces' trigger"},
          {NeedKind::Part, "E:BITE", Match::Whole, true, "the chomper's trigger"},
          {NeedKind::Part, "E:CATAPULTBOTTOM", Match::Whole, true, "the cup", 1, "Levels\\Level4-Catapult"},
          {NeedKind::Part, "N:MACE", Match::Whole, true, "the mace's head", 1, "Levels\\Level4-Mace"},
          {NeedKind::Point, "BREAKER", Match::Whole, true, "where the mace strikes", 1, "Levels\\Level4-Mace"},
          {NeedKind::Point, "Chain1Bridge", Match::Whole, true, "a chain's end", 1, "Levels\\Level4-Drawbridge"},
          {NeedKind::Point, "Chain2Bridge", Match::Whole, true, "a chain's end", 1, "Levels\\Level4-Drawbridge"},
          {NeedKind::Point, "Chain1Wall", Match::Whole, true, "a chain's end", 1, "Levels\\Level4-Drawbridge"},
          {NeedKind::Point, "Chain2Wall", Match::Whole, true, "a chain's end", 1, "Levels\\Level4-Drawbridge"}},
         {"CATAPULT", "MACE", "DRAWBRIDGE", "WINDMILL", "TRAPDOOR", "CHOMPER", "TURRET"},
         {{"DRAWBRIDGE", "Levels\\Level4-Drawbridge"}, {"TRAPDOOR", "Levels\\Level4-Trapdoor1"}}},
    };
    return list;
}

}  // namespace content
