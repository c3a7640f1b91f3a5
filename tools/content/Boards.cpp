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
        // The Expert race: its objects' points, the hammer with its impact
        // point and its ground, at least two bridges for each saw (one of
        // them may fall, the other carries), and the pads that set things off.
        {"Expert race",
         BoardKind::Race,
         "levels\\level5",
         "EXPERTRACE",
         "Fight!",
         false,
         {CameraRail(),
          {NeedKind::World, "Levels\\Level5-Bridge", Match::Whole, true, "the falling bridge"},
          {NeedKind::World, "levels\\level5-bonk", Match::Whole, true, "the hammer"},
          {NeedKind::Mesh, "meshes\\wumbyjudge", Match::Whole, true, "the judges"},
          {NeedKind::Point, "IMPACT", Match::Whole, true, "the hammer's striking face", 1, "levels\\level5-bonk"},
          {NeedKind::Point, "BONK", Match::Prefix, true, "the hammer"},
          {NeedKind::Point, "HAMMERSAFESMACK", Match::Whole, true, "where a hammer with no aim strikes"},
          {NeedKind::Point, "HAMMERAREA1", Match::Whole, true, "the hammer's area"},
          {NeedKind::Point, "HAMMERAREA2", Match::Whole, true, "the hammer's area"},
          {NeedKind::Point, "HAMMERAREA3", Match::Whole, true, "the hammer's area"},
          {NeedKind::Point, "HAMMERAREA4", Match::Whole, true, "the hammer's area"},
          {NeedKind::Point, "FAN", Match::Prefix, true, "fans"},
          {NeedKind::Point, "SAWBLADE", Match::Prefix, true, "the saws", 2},
          {NeedKind::Point, "SAW1-BREAK", Match::Whole, true, "where saw 1 cuts"},
          {NeedKind::Point, "SAW2-BREAK", Match::Whole, true, "where saw 2 cuts"},
          {NeedKind::Point, "BRIDGE", Match::Prefix, true, "two bridges for each saw", 4},
          {NeedKind::Point, "JUDGE", Match::Prefix, true, "the judges", 3},
          {NeedKind::Point, "BELL", Match::Prefix, true, "the bell"},
          {NeedKind::Part, "E:CALLHAMMER", Match::Whole, true, "calls the hammer up"},
          {NeedKind::Part, "E:HAMMERCHASE", Match::Whole, true, "sets the hammer chasing"},
          {NeedKind::Part, "E:ALERTSAW1", Match::Whole, true, "raises saw 1"},
          {NeedKind::Part, "E:ALERTSAW2", Match::Whole, true, "raises saw 2"},
          {NeedKind::Part, "E:ACTIVATESAW1", Match::Whole, true, "sets saw 1 running"},
          {NeedKind::Part, "E:ACTIVATESAW2", Match::Whole, true, "sets saw 2 running"},
          {NeedKind::Part, "E:ALERTJUDGES", Match::Whole, true, "wakes the judges"},
          {NeedKind::Part, "E:SCORE", Match::Prefix, true, "the judges' scores"},
          {NeedKind::Part, "E:BELL", Match::Prefix, true, "rings the bell"}},
         {"BONK", "FAN", "SAWBLADE", "BRIDGE", "JUDGE", "BELL", "SAW1-BREAK", "SAW2-BREAK", "HAMMERSAFESMACK",
          "HAMMERAREA"},
         {{"BRIDGE", "Levels\\Level5-Bridge"}}},
    };
    return list;
}

}  // namespace content
