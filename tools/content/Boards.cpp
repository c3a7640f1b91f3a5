/*
 * Holds the table of race boards and, for each one, the worlds, points, parts, paths, meshes and
 * pictures its content has to supply. The small helpers build the needs that repeat, by number or
 * from race to race, and Boards() gathers them with the hand-written ones into a single list that
 * callers read by reference. Nothing is loaded or compared here: the rows are plain data. They are
 * filled in by position, so the order of the fields in BoardEntry and Need decides what each value
 * means, and a change to either struct has to be followed through every row.
 */
#include "tools/content/ContentChecker.h"

namespace content {

namespace {

// Every race the builder makes has a camera rail; the game could do
// without one, the content should not.
Need CameraRail() { return {NeedKind::Path, "CAMERALOCUS", Match::Whole, true, "one-player camera rail"}; }

// Each of the nine race rows calls this first in its list of needs, so they all carry the same
// entry and a change here reaches every race at once. A new race row has to call it too, since
// nothing adds the rail on its own.
Need Bumper(int n) {
    // These are the only needs in the table matched with Match::Exact; the others use Whole or
    // Prefix. The number is joined straight onto the name, so Bumper(3) asks for "N:BUMPER3",
    // without a leading zero or a separator. The Beginner race calls this with 1 to 8, which makes
    // eight separate needs, so a single absent bumper can be told apart from the rest.
    return {NeedKind::Part, "N:BUMPER" + std::to_string(n), Match::Exact, true, "a bumper that kicks and flashes"};
}

// Gives the world name for platform n, so WobblyName(3) is "Levels\Level7-Wobbly3" with single
// backslashes once the escapes are read. WobblyWorld and WobblyPart both go through it, which
// keeps the world that is asked for and the world the slab is looked up in the same. The Wobbly
// race's closing list of pairs spells these seven names out by hand, so a change of pattern here
// has to be repeated there.
std::string WobblyName(int n) { return "Levels\\Level7-Wobbly" + std::to_string(n); }
// One need for each platform's own world, matched on the whole name because the seven names differ
// only in their last digit. A shared prefix would let one platform's world stand in for another's.
Need WobblyWorld(int n) { return {NeedKind::World, WobblyName(n), Match::Whole, true, "a tilting platform"}; }
// The point in the race level that goes with platform n: WobblyPoint(2) looks for names starting
// with "WOBBLY2". The prefix leaves room for a suffix after the number. It stays unambiguous only
// while n has one digit, because "WOBBLY1" is also the start of "WOBBLY10"; the table uses 1 to 7.
Need WobblyPoint(int n) {
    return {NeedKind::Point, "WOBBLY" + std::to_string(n), Match::Prefix, true, "where the platform balances"};
}
// All seven slabs share the part name "N:SQUAREWOBBLY", so the name alone cannot say which
// platform a need belongs to. The last value does that by naming the platform's own world:
// WobblyPart(4) asks for the slab within "Levels\Level7-Wobbly4".
Need WobblyPart(int n) {
    // The 1 has to be written out, although most needs leave it off, because the values are
    // positional and the world name comes after it. Without it the string would land in the
    // number's place and the row would not compile.
    return {NeedKind::Part, "N:SQUAREWOBBLY", Match::Prefix, true, "the slab that tilts", 1, WobblyName(n)};
}

}  // namespace

// A row gives a title, the board kind, the level's path, two more strings, a flag and the needs,
// then optionally a list of point names and a list pairing point names with worlds. The
// Intermediate race shows how the parts lean on each other: "Levels\Level2-Bridge" is needed as a
// world, named again as the place to find the part "N:BRIDGE", and paired with the point "BRIDGE"
// at the end. Renaming that world therefore means changing all three. Rows with nothing to say in
// the closing lists, such as the Warm-Up race, simply stop early.
const std::vector<BoardEntry>& Boards() {
    // Built on the first call and kept for later ones; the language makes that first build happen
    // once even if several threads arrive together. Within a need the values are kind, name,
    // match, a flag, a description, then optionally a number and the world to look in. The number
    // is written where one is not enough: the Expert race has two saws with two bridges each, so
    // its "BRIDGE" points ask for 4, and the Sky race asks for 16 pop cylinders. The flag is true
    // throughout except for the Sky race's "PILLAR" points.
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
    // The list is a const static, so the reference stays good until the program shuts down and
    // callers may keep pointers to its rows. Returning a local without static here would leave
    // them dangling.
    return list;
}

}  // namespace content
