#pragma once
// Helpers for race and arena worlds: raised platforms and ramps, each its
// own tight leaf under the root, rails, decals, poles, the kill zone below
// and the named points a board looks for.

#include <array>
#include <string>
#include <vector>

#include "tools/content/MeshFiles.h"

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

// The arena worlds: a square floor with four spawn-platform pits, starts
// for four, stands outside and the kill zone below, and each arena's own
// pieces on the floor.
WorldDef BuildWarmUpArena();
WorldDef BuildBeginnerArena();       // four bumpers
WorldDef BuildIntermediateArena();   // a raised square up four ramps
WorldDef BuildOddArena();            // gravity pads and a wall
WorldDef BuildToobArena();           // five bumpers
WorldDef BuildGlassArena();          // glass panes
WorldDef BuildMasterArena();         // launch pads and their launch point

}  // namespace content
