#include "tools/content/ContentChecker.h"

namespace content {

namespace {

// Every race the builder makes has a camera rail; the game could do
// without one, the content should not.
Need CameraRail() { return {NeedKind::Path, "CAMERALOCUS", Match::Whole, true, "one-player camera rail"}; }

Need Bumper(int n) {
    return {NeedKind::Part, "N:BUMPER" + std::to_string(n), Match::Exact, true, "a bumper that kicks and flashes"};
}

std::string WobblyName(int n) { return "Levels\\Level7-Wobbly" + std::to_string(n); }
Need WobblyWorld(int n) { return {NeedKind::World, WobblyName(n), Match::Whole, true, "a tilting platform"}; }
Need WobblyPoint(int n) {
    return {NeedKind::Point, "WOBBLY" + std::to_string(n), Match::Prefix, true, "where the platform balances"};
}
Need WobblyPart(int n) {
    return {NeedKind::Part, "N:SQUAREWOBBLY", Match::Prefix, true, "the slab that tilts", 1, WobblyName(n)};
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
        // The Wobbly race: seven tilting platforms, each its own template,
        // and the wave floor; the walk to the goal crosses them at rest.
        {"Wobbly race",
         BoardKind::Race,
         "levels\\level7",
         "WOBBLYRACE",
         "Wumbler Chase",
         true,
         {CameraRail(),
          WobblyWorld(1), WobblyWorld(2), WobblyWorld(3), WobblyWorld(4), WobblyWorld(5), WobblyWorld(6),
          WobblyWorld(7),
          WobblyPoint(1), WobblyPoint(2), WobblyPoint(3), WobblyPoint(4), WobblyPoint(5), WobblyPoint(6),
          WobblyPoint(7),
          WobblyPart(1), WobblyPart(2), WobblyPart(3), WobblyPart(4), WobblyPart(5), WobblyPart(6), WobblyPart(7),
          {NeedKind::World, "Levels\\Level7-Wavy1", Match::Whole, true, "the wave floor"},
          {NeedKind::Point, "WAVY1", Match::Prefix, true, "where the wave floor lies"},
          {NeedKind::Part, "N:WAVY", Match::Prefix, true, "the surface that lifts its riders", 1,
           "Levels\\Level7-Wavy1"}},
         {"WOBBLY", "WAVY1"},
         {{"WOBBLY1", "Levels\\Level7-Wobbly1"},
          {"WOBBLY2", "Levels\\Level7-Wobbly2"},
          {"WOBBLY3", "Levels\\Level7-Wobbly3"},
          {"WOBBLY4", "Levels\\Level7-Wobbly4"},
          {"WOBBLY5", "Levels\\Level7-Wobbly5"},
          {"WOBBLY6", "Levels\\Level7-Wobbly6"},
          {"WOBBLY7", "Levels\\Level7-Wobbly7"},
          {"WAVY1", "Levels\\Level7-Wavy1"}}},
        // The Glass race: two bonus tokens, each a pad the ball rolls over
        // at a point the board draws the token at, and a glass bridge.
        {"Glass race",
         BoardKind::Race,
         "levels\\levelglass",
         "GLASSRACE",
         "Glass Theme",
         true,
         {CameraRail(),
          {NeedKind::Point, "SMASHER1", Match::Prefix, true, "where token 1 stands"},
          {NeedKind::Point, "SMASHER2", Match::Prefix, true, "where token 2 stands"},
          {NeedKind::Part, "N:TENBONUS1", Match::Prefix, true, "token 1's pad"},
          {NeedKind::Part, "N:TENBONUS2", Match::Prefix, true, "token 2's pad"},
          {NeedKind::Part, "N:GLASS", Match::Prefix, true, "glass that slows"},
          {NeedKind::Mesh, "Meshes\\GlassBonus", Match::Whole, true, "the token"},
          {NeedKind::Mesh, "Meshes\\GlassBonus-Smashed", Match::Whole, true, "the shattered token"}},
         {"SMASHER"}},
        // The Sky race: the sixteen pop cylinders, the trap door and the
        // path its ball rides, the glass and its triggers, pillars, clouds.
        {"Sky race",
         BoardKind::Race,
         "levels\\level9",
         "SKYRACE",
         "Bucky Break",
         false,
         {CameraRail(),
          {NeedKind::World, "levels\\level9-popcylinder1", Match::Whole, true, "pop cylinders"},
          {NeedKind::World, "levels\\level9-popcylinder2", Match::Whole, true, "pop cylinders"},
          {NeedKind::World, "levels\\level9-trapdoor", Match::Whole, true, "the trap door"},
          {NeedKind::Mesh, "meshes\\skypillar", Match::Whole, true, "pillars"},
          {NeedKind::Mesh, "meshes\\magnifyingglass", Match::Whole, true, "the glass"},
          {NeedKind::Picture, "textures\\clouds.png", Match::Whole, true, "the cloud backdrop"},
          {NeedKind::Point, "POPCYLINDER", Match::Prefix, true, "the peg field, 1 to 16", 16},
          {NeedKind::Point, "TRAPDOOR", Match::Prefix, true, "the trap door"},
          {NeedKind::Point, "FOLLOWBALLSPOT", Match::Whole, true, "where the trap door's ball comes out"},
          {NeedKind::Path, "BallPath", Match::Whole, true, "what the trap door's ball rides"},
          {NeedKind::Point, "MAGNIFYER", Match::Prefix, true, "the glass"},
          {NeedKind::Point, "CLOUDSCAPE", Match::Whole, true, "the cloud backdrop"},
          {NeedKind::Point, "PILLAR", Match::Prefix, false, "pillars"},
          {NeedKind::Part, "E:PEGS", Match::Whole, true, "the peg field's entry"},
          {NeedKind::Part, "E:NOPEGS", Match::Whole, true, "the peg field's exit"},
          {NeedKind::Part, "E:TRAPPOP", Match::Whole, true, "opens the trap door"},
          {NeedKind::Part, "E:HEATON", Match::Whole, true, "the glass starts chasing"},
          {NeedKind::Part, "E:HEATOFF", Match::Whole, true, "the glass lets go"}},
         {"POPCYLINDER", "TRAPDOOR", "MAGNIFYER", "PILLAR", "CLOUDSCAPE", "FOLLOWBALLSPOT"}},
        // The Up race: lifts, speed drums and time buttons at their points,
        // each from its own world, and vacuum tubes from point triples.
        {"Up race",
         BoardKind::Race,
         "levels\\levelup",
         "UPRACE",
         "Up Race",
         false,
         {CameraRail(),
          {NeedKind::World, "levels\\levelup-lifter", Match::Whole, true, "the lift"},
          {NeedKind::World, "levels\\levelup-speedcylinder", Match::Whole, true, "the speed drum"},
          {NeedKind::World, "levels\\levelup-button", Match::Whole, true, "the time button"},
          {NeedKind::Point, "LIFTER", Match::Prefix, true, "lifts"},
          {NeedKind::Point, "SPEEDCYLINDER", Match::Prefix, false, "speed drums"},
          {NeedKind::Point, "TIMEBUTTON", Match::Prefix, false, "time buttons"},
          {NeedKind::Point, "VAC-IN", Match::Prefix, true, "vacuum tube intakes"},
          {NeedKind::Point, "VAC-OUT", Match::Prefix, true, "vacuum tube exits"},
          {NeedKind::Point, "VAC-VEC", Match::Prefix, true, "vacuum tube exit directions"},
          {NeedKind::Part, "E:VACPOPOUT", Match::Whole, true, "a ball out of a tube gets its size back"},
          {NeedKind::Part, "E:HELPINERTIA", Match::Whole, false, "slopes that help a ball climb"},
          {NeedKind::Part, "N:SPEEDCYLINDER", Match::Whole, true, "the drum's surface", 1,
           "levels\\levelup-speedcylinder"},
          {NeedKind::Part, "N:EXTRATIME", Match::Whole, true, "the button's top", 1, "levels\\levelup-button"}},
         {"LIFTER", "SPEEDCYLINDER", "TIMEBUTTON", "VAC-"}},
        // The Neon race: tiles, electrified floors and electrodes at their
        // points, each from its own world; the light switches in the level.
        {"Neon race",
         BoardKind::Race,
         "levels\\leveldark",
         "NEONRACE",
         "Neon Theme",
         false,
         {CameraRail(),
          {NeedKind::World, "Levels\\LevelDark-NeonPlatform", Match::Whole, true, "the neon tile"},
          {NeedKind::World, "Levels\\LevelDark-DFloor1", Match::Whole, true, "an electrified floor"},
          {NeedKind::World, "Levels\\LevelDark-DFloor2", Match::Whole, true, "an electrified floor"},
          {NeedKind::World, "Levels\\LevelDark-DFloor3", Match::Whole, true, "an electrified floor"},
          {NeedKind::World, "Levels\\LevelDark-DFloor4", Match::Whole, true, "the lights floor"},
          {NeedKind::World, "Levels\\LevelDark-Trode", Match::Whole, true, "the electrode"},
          {NeedKind::Point, "NEONPLATFORM", Match::Prefix, false, "neon tiles"},
          {NeedKind::Point, "DFLOOR4", Match::Prefix, false, "the lights floor"},
          {NeedKind::Part, "E:LIGHTSOFF", Match::Prefix, true, "the balls' lights go out"},
          {NeedKind::Part, "E:LIGHTSON", Match::Prefix, true, "and come back on"},
          {NeedKind::Part, "E:ZOOP", Match::Prefix, false, "a zoop"},
          {NeedKind::Part, "N:NEONPLATFORM", Match::Prefix, true, "the tile's top", 1,
           "Levels\\LevelDark-NeonPlatform"}},
         {"NEONPLATFORM", "DFLOOR", "TRODE"}},
        // The Odd race: gravity switches, pipes, a lift, kill zones by gravity
        // and by pipe, and the points the falling balls come from.
        {"Odd race",
         BoardKind::Race,
         "levels\\level6",
         "ODDRACE",
         "Ninja Wumbler",
         false,
         {CameraRail(),
          {NeedKind::World, "Levels\\Level6-Lifter", Match::Whole, true, "the lift"},
          {NeedKind::Point, "LIFTER", Match::Prefix, false, "the lift"},
          {NeedKind::Point, "LAUNCH01", Match::Whole, true, "where balls fall from"},
          {NeedKind::Point, "LAUNCH02", Match::Whole, true, "where balls fall from"},
          {NeedKind::Point, "LAUNCH03", Match::Whole, true, "where balls fall from"},
          {NeedKind::Point, "CHROMESHADOW", Match::Whole, true, "the falling balls' shadow height"},
          {NeedKind::Point, "JUMPPIPE1", Match::Whole, false, "the first jump pipe's top"},
          {NeedKind::Point, "JUMPPIPE2", Match::Whole, false, "the second jump pipe's top"},
          {NeedKind::Point, "SHRINKCENTER", Match::Whole, false, "inside the shrinking pipe"},
          {NeedKind::Point, "PIPERANDOM1", Match::Whole, true, "the random pipe's first track"},
          {NeedKind::Point, "PIPERANDOM2", Match::Whole, true, "the random pipe's second track"},
          {NeedKind::Part, "E:GRAVITY", Match::Prefix, true, "gravity switches"},
          {NeedKind::Part, "E:PIPERANDOM", Match::Whole, true, "the random pipe"},
          {NeedKind::Part, "E:LIMITX", Match::Whole, false, "sideways kill zones"},
          {NeedKind::Part, "E:LIMITPIPE1", Match::Whole, false, "the first track's kill zone"},
          {NeedKind::Part, "E:LIMITPIPE2", Match::Whole, false, "the second track's kill zone"},
          {NeedKind::Part, "E:DROPLIFT", Match::Whole, false, "the lift's trigger"}},
         {"LIFTER", "LAUNCH", "CHROMESHADOW", "JUMPPIPE", "SHRINKCENTER", "PIPERANDOM"}},
    };
    return list;
}

}  // namespace content
