#pragma once
// Helpers for race and arena worlds: raised platforms and ramps, each its
// own tight leaf under the root, rails, decals, poles, the kill zone below
// and the named points a board looks for.

#include <array>
#include <string>
#include <vector>

#include "tools/content/Canvas.h"
#include "tools/content/MeshFiles.h"
#include "tools/content/Models.h"

namespace content {

struct CourseStyle {
    std::string floorTexture = "greenchecker.bmp";
    std::string wallTexture = "greenbrick.png";
    float thickness = 40;  // of every platform, below its top
};

class CourseBuilder {
public:
    explicit CourseBuilder(CourseStyle style) : mStyle(std::move(style)) {}

    // A flat platform with its top at y; faces lists the sides to close
    // (Shaper face bits; the top is always there).
    WorldNode& Platform(float x0, float z0, float x1, float z1, float y, int faces = 62);
    // A platform whose top slopes along x (yAtX0 at x0, yAtX1 at x1) or z.
    WorldNode& RampX(float x0, float z0, float x1, float z1, float yAtX0, float yAtX1, int faces = 62);
    WorldNode& RampZ(float x0, float z0, float x1, float z1, float yAtZ0, float yAtZ1, int faces = 62);
    // A low wall standing on a platform's top.
    void Rail(WorldNode& node, float x0, float z0, float x1, float z1, float y, float height = 40);
    // A flat picture lying just above a floor, its top pointing along (dx, dz).
    void Decal(WorldNode& node, const std::string& texture, float x, float y, float z, float dx, float dz,
               float half = 70);
    // A pole standing at (x, y, z) with a flag point (of the given name) at its top.
    void FlagPole(const std::string& pointName, float x, float y, float z, float height, Colour4 colour);
    // A flat platform whose top holds an event surface (a part of its own
    // name and texture) flush with the floor round it.
    WorldNode& PlatformWithPad(float x0, float z0, float x1, float z1, float y, int faces, const std::string& padName,
                               const std::string& padTexture, float px0, float pz0, float px1, float pz1);
    // The kill zone ("E:LIMIT") and a solid sea bed below the whole course.
    void Limit(float limitY, float groundY, float margin = 1500);

    void Point(const std::string& name, float x, float y, float z, float headingY = 0);
    // Safe spots are laid down the middle of the route in the order a ball
    // meets them; the camera rail is drawn through them.
    void SafeSpot(float x, float y, float z);
    // A safe spot whose name carries a tag ("(A)"): a ball given that tag
    // by a safe switch comes back only on spots of that tag.
    void TaggedSafeSpot(float x, float y, float z, const std::string& tag);
    // A numbered bumper ("N:BUMPER<n>", exact case): a post standing on a
    // floor of the node at (x, y, z).
    void Bumper(WorldNode& node, int number, float x, float y, float z, float radius = 30);
    // The race camera's rail ("CAMERALOCUS"): from lead-in, behind the start,
    // through every safe spot so far in order, to lead-out beyond the last.
    void CameraRail(Vec3 leadIn, Vec3 leadOut);
    void AddDaylight();

    WorldDef& World() { return mWorld; }
    WorldDef Finish();

private:
    WorldNode& NewLeaf();
    // A leaf holding one block whose top heights at the corners (x0z0,
    // x1z0, x1z1, x0z1) are topY, its floor on top and its walls round it.
    WorldNode& SlopedLeaf(float x0, float z0, float x1, float z1, std::array<float, 4> topY, int faces);

    CourseStyle mStyle;
    WorldDef mWorld;
    int mSafeSpots = 0;
    std::vector<Vec3> mRoute;  // the safe spots, in order
};

// How high above the floor the camera rail is stored. The game keeps only
// a rail's x and z; the height is there for whoever looks at the file.
constexpr float kCameraRailHeight = 150.0f;
constexpr const char* kCameraRailName = "CAMERALOCUS";

// The Warm-Up race world, "levels\level1".
WorldDef BuildWarmUpCourse();
// The Beginner race world, "levels\levelcascade": terraces stepping down,
// with eight numbered bumpers.
WorldDef BuildBeginnerCourse();
// The Intermediate race world, "levels\level2": a gap that only the
// lowered bridge spans, at its "BRIDGE" point.
WorldDef BuildIntermediateCourse();
// The Intermediate race's bridge, "Levels\Level2-Bridge": one leaf whose
// deck ("N:BRIDGE") reaches from its pivot at the origin along -x, flat at
// angle 0; the course turns it up about z.
WorldDef BuildIntermediateBridge();
// How far the bridge reaches from its pivot, and how wide it is.
constexpr float kBridgeLength = 400.0f;
constexpr float kBridgeHalfWidth = 120.0f;

// The Dizzy race world, "levels\level3", and its machines:
// "Levels\Level3-Tipper", "-WaterWheel", "-Swirl" and "-Gluebie".
WorldDef BuildDizzyCourse();
WorldDef BuildDizzyTipper();
WorldDef BuildDizzyWaterWheel();
WorldDef BuildDizzySwirl();
WorldDef BuildDizzyGluebie();
namespace dizzy {
constexpr float kSwirlSquareZ0 = 1400.0f;
constexpr float kSwirlSquareZ1 = 2200.0f;
constexpr float kSwirlCentreZ = 1800.0f;
constexpr float kSwirlRadius = 200.0f;
constexpr float kWheelTroughX = 240.0f;   // the second straight's left edge is at minus this
constexpr float kWheelRadius = 150.0f;
constexpr float kWheelHalfWidth = 100.0f;
constexpr float kWheelCentreZ = 2700.0f;
constexpr float kTipperLength = 150.0f;
}  // namespace dizzy

// The Tower race world, "levels\level4", and its machines:
// "Levels\Level4-Catapult", "-Drawbridge", "-Mace", "-Windmill", "-Turret",
// and the meshes "Meshes\YellowLink" and "Meshes\Chomper".
WorldDef BuildTowerCourse();
WorldDef BuildTowerCatapult();
WorldDef BuildTowerDrawbridge();
WorldDef BuildTowerMace();
WorldDef BuildTowerWindmill();
WorldDef BuildTowerTurret();
std::vector<MeshModel> BuildTowerMeshes();
namespace tower {
constexpr float kLotZ0 = -1600.0f;
constexpr float kCatapultZ = -500.0f;
constexpr float kCupZ0 = 110.0f;   // the cup, along the arm
constexpr float kCupZ1 = 170.0f;
constexpr float kTrapdoorX = 120.0f;
constexpr float kTrapdoorZ = 700.0f;
constexpr float kHall1Z1 = 1200.0f;
constexpr float kHall2Z1 = 2000.0f;
constexpr float kMace1Z = 1450.0f;
constexpr float kMace2Z = 1750.0f;
constexpr float kMaceLength = 150.0f;
constexpr float kSafeLaneX = 140.0f;  // past the maces
constexpr float kMoatX0 = 240.0f;
constexpr float kBridgeLength = 300.0f;
constexpr float kMoatX1 = kMoatX0 + kBridgeLength;
constexpr float kBridgeHalfWidth = 110.0f;
constexpr float kBridgeZ = 2150.0f;
constexpr float kLandingZ1 = 2300.0f;
constexpr float kHall3Z1 = 3100.0f;
}  // namespace tower

// The Up race world, "levels\levelup": three levels joined by a lift and a
// vacuum tube, and by ramps the long way round.
WorldDef BuildUpCourse();
// The Up race's lift ("levels\levelup-lifter"), a deck whose top is at its
// origin; its speed drum ("levels\levelup-speedcylinder", "N:SPEEDCYLINDER",
// its axis along x through the origin); its time button
// ("levels\levelup-button", "N:EXTRATIME").
WorldDef BuildUpLifter();
WorldDef BuildUpSpeedCylinder();
WorldDef BuildUpButton();
constexpr float kUpLifterHalf = 65.0f;
constexpr float kUpCylinderRadius = 40.0f;

// The Neon race world, "levels\leveldark"; its tile
// ("Levels\LevelDark-NeonPlatform", "N:NEONPLATFORM", top at its origin),
// its four electrified floors ("Levels\LevelDark-DFloor1" to "-DFloor4")
// and its electrode ("Levels\LevelDark-Trode").
WorldDef BuildNeonCourse();
WorldDef BuildNeonTile();
WorldDef BuildNeonFloor(int number);
WorldDef BuildNeonTrode();
constexpr float kNeonTileHalf = 55.0f;

// The Expert race world, "levels\level5": a fan, the hammer's plaza, two
// gaps each spanned by two bridges a saw cuts one of, a ski jump with its
// judges, and the bell before the goal.
WorldDef BuildExpertCourse();
// The Expert race's falling bridge, "Levels\Level5-Bridge": one leaf whose
// deck spans local z, its top at the origin's height.
WorldDef BuildExpertBridge();
constexpr float kExpertBridgeHalfLength = 150.0f;
constexpr float kExpertBridgeHalfWidth = 90.0f;
// The hammer, "levels\level5-bonk": its handle from the base at the origin
// along -z, its head at 200, with the "IMPACT" point under the head.
WorldDef BuildExpertHammer();
// The judge, "meshes\wumbyjudge", holding up its card board.
std::vector<Part> BuildJudgeMesh();

// The Odd race world, "levels\level6"; its lift is the game's own world.
WorldDef BuildOddCourse();

// The Toob race world, "levels\level8", and the worlds its board instances:
// "Levels\Level8-Spinny", "-Saw", "-Fallout", "-Blockdawg1" and (big)
// "-Blockdawg2".
WorldDef BuildToobCourse();
WorldDef BuildToobSpinny();
WorldDef BuildToobSaw();
WorldDef BuildToobFallout();
WorldDef BuildToobBlockDawg(bool big);
constexpr float kToobSpinnyRadius = 180.0f;

// The Wobbly race world, "levels\level7": a walkway broken by the seven
// tilting platforms, flush with it when level, and the wave floor.
WorldDef BuildWobblyCourse();
constexpr int kWobblyPlatformKinds = 7;
// Platform n, "Levels\Level7-Wobbly<n>": one leaf, a square slab
// ("N:SQUAREWOBBLY") whose top lies at y 0 round its pivot at the origin.
WorldDef BuildWobblyPlatform(int number);
// How far platform n reaches from its pivot; 0 outside 1..7.
float WobblyPlatformHalf(int number);
// The wave floor, "Levels\Level7-Wavy1": one leaf, its top ("N:WAVY") at
// y 0 and underside at -25, with a row of corners every 25 along -z from
// its point, one per slice the floor is cut into.
WorldDef BuildWaveFloor();
constexpr int kWaveSlices = 28;
constexpr float kWaveSpacing = 25.0f;
constexpr float kWaveDepth = 25.0f;

// The Glass race world, "levels\levelglass": two slopes each ending on a
// flush bonus pad ("N:TENBONUS1", "N:TENBONUS2", at "SMASHER1" and
// "SMASHER2"), a bridge of "N:GLASS" between them.
WorldDef BuildGlassCourse();

// The Sky race world, "levels\level9": the peg field of sixteen pop
// cylinders ("POPCYLINDER1".."16" in rows of four) between the triggers
// "E:PEGS" and "E:NOPEGS", the trap door ("TRAPDOOR", "E:TRAPPOP") whose
// ball rides "BallPath" from "FOLLOWBALLSPOT", the magnifying glass
// ("MAGNIFYER", "E:HEATON", "E:HEATOFF"), pillars and the cloud point.
WorldDef BuildSkyCourse();
constexpr int kSkyCylinders = 16;
constexpr float kSkyFieldX0 = -225.0f;
constexpr float kSkyFieldZ0 = 1075.0f;
constexpr float kSkyCylinderSpacing = 150.0f;
constexpr float kSkyCylinderRadius = 50.0f;
constexpr float kSkyCylinderRise = 45.0f;
// Where cylinder n (1..16) stands: its top when up.
Vec3 SkyCylinderPoint(int number);
// "levels\level9-popcylinder1" and "-popcylinder2": one leaf, a cylinder
// whose top lies at the origin.
WorldDef BuildSkyPopCylinder(int kind);
// "levels\level9-trapdoor": one leaf hinged on local x at the origin.
WorldDef BuildSkyTrapdoor();
// "meshes\skypillar" and "meshes\magnifyingglass".
std::vector<MeshModel> BuildSkyMeshes();
// "textures\clouds.png".
Canvas PaintClouds();

// The Master race world, "levels\level10": bumpers 1 to 4, tippers and a
// glue ledge over tar, the hammer's plaza with six cylinders and the two
// tipping bridges ("BBRIDGE1", "BBRIDGE2") off its sides, two walking blocks,
// the lowering bridge to the catapult's landing, the launcher ("E:LAUNCH",
// "LAUNCHPOINT", "EXPLODEHELPER") over the gap to the goal.
WorldDef BuildMasterCourse();
// "Levels\Level10-2PBridge", in course coordinates.
WorldDef BuildMasterTwoPlayerBridge();
// "Levels\Level10-Bridge1" and "-Bridge2": one leaf, a deck whose top lies
// at the origin.
WorldDef BuildMasterTippingBridge(int number);
namespace master {
constexpr float kHalfWidth = 240.0f;
constexpr float kCylinderZ0 = 1650.0f;
constexpr float kCylinderX = 170.0f;
constexpr float kCylinderRise = 45.0f;
constexpr float kBridgeZ = 2800.0f;
constexpr float kTwoPlayerBridgeX1 = 600.0f;
constexpr float kLaunchPlatformZ1 = 3600.0f;
constexpr float kLaunchZ = 3450.0f;
constexpr float kGoalZ0 = 3600.0f;
constexpr float kLandingZ = 3800.0f;
constexpr float kRoofY = 260.0f;  // the underside of the roof over it
}  // namespace master

// The Impossible race world, "levels\levelimpossible", and its
// "Levels\LevelImpossible-Looper", "-Gear", "-BigGear", "-Rotator" and
// "-Pendulum".
WorldDef BuildImpossibleCourse();
WorldDef BuildImpossibleLooper();
WorldDef BuildImpossibleGear();
WorldDef BuildImpossibleBigGear();
WorldDef BuildImpossibleRotator();
WorldDef BuildImpossiblePendulum();
constexpr float kImpossibleLooperRadius = 200.0f;
constexpr float kImpossibleBigGearRadius = 300.0f;
constexpr float kImpossibleRotatorRadius = 150.0f;

// The arena worlds: a square floor with four spawn-platform pits, starts
// for four, stands outside and the kill zone below, and each arena's own
// pieces on the floor.
WorldDef BuildWarmUpArena();
WorldDef BuildBeginnerArena();       // four bumpers
WorldDef BuildIntermediateArena();   // a raised square up four ramps
WorldDef BuildDizzyArena();          // swirling discs
WorldDef BuildTowerArena();          // maces, a catapult and turrets
WorldDef BuildUpArena();             // a raised tier, its ramps and lifts
WorldDef BuildNeonArena();           // a flickering plate and kick pads
WorldDef BuildNeonArenaFloor();      // its plate, "Levels\\LevelDark-Flickring"
WorldDef BuildExpertArena();         // fans that take turns
WorldDef BuildOddArena();            // gravity pads and a wall
WorldDef BuildToobArena();           // five bumpers
WorldDef BuildWobblyArena();         // a tilting platform on a green-trimmed floor
WorldDef BuildWobblyArenaPlatform(); // its platform, "Levels\\Level7-Wobbly8"
WorldDef BuildGlassArena();          // glass panes
WorldDef BuildSkyArena();            // a field of pop cylinders, edge cylinders, pillars
WorldDef BuildMasterArena();         // launch pads and their launch point
WorldDef BuildImpossibleArena();     // cogs and a bounce pad

}  // namespace content
