#include "tools/content/ContentChecker.h"
#include "tools/content/ContentNames.h"

namespace content {

namespace {

// Every race the builder makes has a camera rail; the game could do
// without one, the content should not.
Need CameraRail() { return {NeedKind::Path, "CAMERALOCUS", Match::Whole, true, "one-player camera rail"}; }

Need Bumper(int n) {
    return {NeedKind::Part, "N:BUMPER" + std::to_string(n), Match::Exact, true, "a bumper that kicks and flashes"};
}

// Every arena's safe spots float over its spawn platforms, at rest at home.
PlacedWorld SpawnPlatforms() { return {"PLATFORM", kSpawnPlatformWorld}; }

Need Part(const std::string& name, Match match, const char* why) { return {NeedKind::Part, name, match, true, why}; }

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
        // The arenas.
        {"Warm-Up arena", BoardKind::Arena, "levels\\arena-WarmUp", "", "Wumbler Nation", false, {}, {}, {SpawnPlatforms()}},
        {"Beginner arena", BoardKind::Arena, "levels\\arena-beginner", "", "Cascade Race", false,
         {Bumper(1), Bumper(2), Bumper(3), Bumper(4)}, {}, {SpawnPlatforms()}},
        {"Intermediate arena", BoardKind::Arena, "levels\\arena-intermediate", "", "Gerbil Groove", false, {}, {},
         {SpawnPlatforms()}},
        {"Odd arena", BoardKind::Arena, "levels\\arena-Odd", "", "Ninja Wumbler", false,
         {Part("E:GRAVITY", Match::Prefix, "gravity switches")}, {}, {SpawnPlatforms()}},
        {"Toob arena", BoardKind::Arena, "levels\\arena-Toob", "", "Rodenthood", false,
         {Bumper(1), Bumper(2), Bumper(3), Bumper(4), Bumper(5)}, {}, {SpawnPlatforms()}},
        {"Glass arena", BoardKind::Arena, "levels\\arena-glass", "", "Glass Theme", false,
         {Part("N:GLASS", Match::Prefix, "glass that slows")}, {}, {SpawnPlatforms()}},
        {"Master arena", BoardKind::Arena, "levels\\arena-Master", "", "Master Theme", false,
         {Part("E:LAUNCH", Match::Prefix, "launch pads"),
          {NeedKind::Point, "LAUNCHPOINT", Match::Whole, true, "where a launch starts"}},
         {"LAUNCHPOINT"},
         {SpawnPlatforms()}},
    };
    return list;
}

}  // namespace content
