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
        // The Toob race: the five object worlds, the saws' and walking
        // blocks' paths, the branch exits and eight bumpers.
        {"Toob race",
         BoardKind::Race,
         "levels\\level8",
         "TOOBRACE",
         "Rodenthood",
         false,
         {CameraRail(), Bumper(1), Bumper(2), Bumper(3), Bumper(4), Bumper(5), Bumper(6), Bumper(7), Bumper(8),
          {NeedKind::World, "Levels\\Level8-Spinny", Match::Whole, true, "the spinning discs"},
          {NeedKind::World, "Levels\\Level8-Saw", Match::Whole, true, "both saws"},
          {NeedKind::World, "Levels\\Level8-Fallout", Match::Whole, true, "the ledge the small saw drops"},
          {NeedKind::World, "Levels\\Level8-Blockdawg1", Match::Whole, true, "the walking blocks"},
          {NeedKind::World, "Levels\\Level8-Blockdawg2", Match::Whole, true, "the big walking block"},
          {NeedKind::Part, "N:SPINNY", Match::Prefix, true, "the disc that carries", 1, "Levels\\Level8-Spinny"},
          {NeedKind::Part, "N:SAWTEETH", Match::Prefix, true, "the teeth that throw", 1, "Levels\\Level8-Saw"},
          {NeedKind::Point, "SPINNY", Match::Prefix, true, "spinning discs"},
          {NeedKind::Point, "SAW", Match::Whole, true, "the big saw"},
          {NeedKind::Point, "SAW2", Match::Whole, true, "the small saw"},
          {NeedKind::Point, "FALLOUT1", Match::Prefix, true, "the ledge"},
          {NeedKind::Point, "BLOCKDAWG1", Match::Prefix, true, "a walking block"},
          {NeedKind::Point, "BLOCKDAWG2", Match::Prefix, true, "a walking block"},
          {NeedKind::Point, "BLOCKDAWG3", Match::Prefix, true, "the big walking block"},
          {NeedKind::Path, "SAWPATH", Match::Whole, true, "the big saw's run"},
          {NeedKind::Path, "SMALLSAWPATH", Match::Whole, true, "the small saw's run"},
          {NeedKind::Path, "DAWGPATH1", Match::Whole, true, "a walking block's loop"},
          {NeedKind::Path, "DAWGPATH2", Match::Whole, true, "a walking block's loop"},
          {NeedKind::Path, "DAWGPATH3", Match::Whole, true, "the big walking block's loop"},
          {NeedKind::Part, "E:BRANCH(A)", Match::Whole, true, "the branch that starts the big saw"},
          {NeedKind::Part, "E:BRANCH(B)", Match::Whole, true, "the fast branch"},
          {NeedKind::Part, "E:ALERTSAW2", Match::Prefix, true, "the small saw's alert"},
          {NeedKind::Point, "BRANCH(A)-POS01", Match::Whole, true, "the first exit of the branch"},
          {NeedKind::Point, "BRANCH(A)-VECTOR01", Match::Whole, true, "its aim"},
          {NeedKind::Point, "BRANCH(B)-POS01", Match::Whole, true, "the first exit of the fast branch"},
          {NeedKind::Point, "BRANCH(B)-VECTOR01", Match::Whole, true, "its aim"}},
         {"SPINNY", "SAW", "FALLOUT1", "BLOCKDAWG", "BRANCH"}},
        // The Impossible race: the five object worlds, the carrying parts of
        // the rotators and the big cogs, bounce pads and the eased ramp.
        {"Impossible race",
         BoardKind::Race,
         "levels\\levelimpossible",
         "IMPOSSIBLERACE",
         "Impossible Theme",
         false,
         {CameraRail(),
          {NeedKind::World, "Levels\\LevelImpossible-Looper", Match::Whole, true, "the drums"},
          {NeedKind::World, "Levels\\LevelImpossible-Gear", Match::Whole, true, "the cogs"},
          {NeedKind::World, "Levels\\LevelImpossible-BigGear", Match::Whole, true, "the big cogs"},
          {NeedKind::World, "Levels\\LevelImpossible-Rotator", Match::Whole, true, "the rotating discs"},
          {NeedKind::World, "Levels\\LevelImpossible-Pendulum", Match::Whole, true, "the pendulums"},
          {NeedKind::Part, "N:ONROTATOR", Match::Prefix, true, "the disc that carries", 1,
           "Levels\\LevelImpossible-Rotator"},
          {NeedKind::Part, "N:ONGEAR", Match::Prefix, true, "the cog that carries", 1,
           "Levels\\LevelImpossible-BigGear"},
          {NeedKind::Point, "LOOPER", Match::Prefix, true, "drums"},
          {NeedKind::Point, "GEAR", Match::Prefix, true, "cogs"},
          {NeedKind::Point, "BIGGEAR", Match::Prefix, true, "big cogs"},
          {NeedKind::Point, "ROTATOR", Match::Prefix, true, "rotating discs"},
          {NeedKind::Point, "PENDULUM", Match::Prefix, true, "pendulums"},
          {NeedKind::Part, "N:BOUNCE", Match::Prefix, true, "bounce pads"},
          {NeedKind::Part, "E:HELPINERTIA", Match::Whole, true, "gravity eased"},
          {NeedKind::Part, "E:UNHELPINERTIA", Match::Whole, true, "gravity back"}},
         {"LOOPER", "GEAR", "BIGGEAR", "ROTATOR", "PENDULUM"}},
    };
    return list;
}

}  // namespace content
