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
    };
    return list;
}

}  // namespace content
