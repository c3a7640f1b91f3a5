// The Expert race world, its falling bridge, its hammer and its judge.
#include <string>

#include "tools/content/Course.h"

namespace content {

namespace {

// Shaper face bits: 1 top, 2 bottom, 4 -x, 8 +x, 16 -z, 32 +z.
constexpr int kSides = 62;
constexpr int kOpenZ = kSides & ~16 & ~32;
constexpr int kOpenX = kSides & ~4 & ~8;

// How wide the course is, and where its second leg (toward -x) runs.
constexpr float kHalf = 240.0f;
constexpr float kLegZ0 = 3420.0f, kLegZ1 = 3900.0f, kLegZ = 3660.0f;
// The bridges: two side by side over each gap, a slot between them.
constexpr float kBridgeSide = 130.0f;

// An event gate across a stretch of floor: standing faces at both ends and
// a roof over it, facing out, so a ball rolling in from either side or
// dropping onto it meets one. It is never drawn and never blocks.
void Trigger(WorldNode& node, const std::string& name, float x0, float z0, float x1, float z1, float y) {
    Part pad;
    pad.name = name;
    pad.material = Coloured(1, 0.2f, 0.2f);
    Shaper(pad).Box({x0, y + 2, z0}, {x1, y + 60, z1}, 63 & ~2);
    node.parts.push_back(pad);
}

// A painted stripe where a trigger lies, so the player sees it coming.
void Stripe(WorldNode& node, float x0, float z0, float x1, float z1, float y, Colour4 colour) {
    Part stripe;
    stripe.name = "T:stripe(NOCOLLIDE)";
    stripe.material = Coloured(colour.r, colour.g, colour.b, 0.7f);
    Shaper(stripe).Quad({x0, y + 1, z0}, {x1, y + 1, z0}, {x1, y + 1, z1}, {x0, y + 1, z1}, {0, 1, 0});
    node.parts.push_back(stripe);
}

void TriggerAlongZ(CourseBuilder& c, WorldNode& node, const std::string& name, float z0, float z1, float y = 0) {
    (void)c;
    Trigger(node, name, -kHalf, z0, kHalf, z1, y);
    Stripe(node, -kHalf + 20, z0, kHalf - 20, z1, y, {1, 0.3f, 0.2f, 1});
}

void TriggerAlongX(WorldNode& node, const std::string& name, float x0, float x1, float y = 0) {
    Trigger(node, name, x0, kLegZ0, x1, kLegZ1, y);
    Stripe(node, x0, kLegZ0 + 20, x1, kLegZ1 - 20, y, {1, 0.3f, 0.2f, 1});
}

}  // namespace

// The Expert race. Up a straight with a fan at its foot blowing the ball
// along, across the hammer's plaza, over the first gap by one of its two
// bridges (saw 1 runs down its lane on the right and cuts one down), round
// toward -x, over the second gap (saw 2 runs up its lane in front), over the
// ski jump the judges watch, past the bell to the goal.
WorldDef BuildExpertCourse() {
    CourseStyle style;
    style.floorTexture = "redchecker.bmp";
    style.wallTexture = "redbrick.png";
    CourseBuilder c(style);

    // Start pad, with the fan behind it blowing along +z.
    c.Platform(-kHalf, -400, kHalf, 240, 0, kSides & ~32);
    c.Point("START1-1", 0, 0, 0);
    c.Point("START2-1", -60, 0, -60);
    c.Point("START2-2", 60, 0, 60);
    c.SafeSpot(0, 0, 0);
    c.FlagPole("SMALLFLAG01", -230, 0, -390, 90, {1, 0.3f, 0.3f, 1});
    c.FlagPole("SMALLFLAG02", 230, 0, -390, 90, {1, 0.3f, 0.3f, 1});

    // The first straight; a slow fan halfway wakes when a ball comes near.
    WorldNode& s1 = c.Platform(-kHalf, 240, kHalf, 1400, 0, kOpenZ);
    c.Rail(s1, -kHalf, 240, -kHalf + 20, 1400, 0);
    c.Rail(s1, kHalf - 20, 240, kHalf, 1400, 0);
    c.Decal(s1, "arrow1.png", 0, 0, 420, 0, 1);
    for (float z : {450.0f, 800.0f, 1150.0f}) c.SafeSpot(0, 0, z);
    // The fan stands on the course (the ball rolls through it) and blows
    // along it from the start.
    c.Point("FAN-UP", 0, 0, 500, 270);
    TriggerAlongZ(c, s1, "E:CALLHAMMER", 1280, 1380);

    // The hammer's plaza. The hammer waits at its right-hand side.
    WorldNode& plaza = c.Platform(-500, 1400, 500, 2400, 0, kSides);
    c.Rail(plaza, -500, 1400, -480, 2400, 0);
    c.Rail(plaza, 480, 1400, 500, 2400, 0);
    c.Rail(plaza, -500, 1400, -kHalf, 1420, 0);
    c.Rail(plaza, kHalf, 1400, 500, 1420, 0);
    c.Rail(plaza, -500, 2380, -kHalf, 2400, 0);
    c.Rail(plaza, kHalf, 2380, 500, 2400, 0);
    Trigger(plaza, "E:HAMMERCHASE", -kHalf, 1450, kHalf, 1520, 0);
    Stripe(plaza, -kHalf, 1450, kHalf, 1520, 0, {1, 0.8f, 0.1f, 1});
    for (float z : {1650.0f, 1900.0f, 2150.0f}) c.SafeSpot(0, 0, z);
    c.Point("BONK", 440, 0, 1900);
    c.Point("HAMMERAREA1", -460, 0, 1440);
    c.Point("HAMMERAREA2", 460, 0, 1440);
    c.Point("HAMMERAREA3", -460, 0, 2360);
    c.Point("HAMMERAREA4", 460, 0, 2360);
    c.Point("HAMMERSAFESMACK", 300, 0, 2250);

    // The straight to the first gap; saw 1 is warned, then set running.
    WorldNode& s2 = c.Platform(-kHalf, 2400, kHalf, 3000, 0, kOpenZ);
    c.Rail(s2, -kHalf, 2400, -kHalf + 20, 3000, 0);
    c.Rail(s2, kHalf - 20, 2400, kHalf, 3000, 0);
    TriggerAlongZ(c, s2, "E:ALERTSAW1", 2440, 2500);
    TriggerAlongZ(c, s2, "E:ACTIVATESAW1", 2700, 2760);
    for (float z : {2600.0f, 2900.0f}) c.SafeSpot(0, 0, z);
    // Two bridges over the gap from z 3000 to 3300; the ball fits through
    // the slot between them.
    c.Point("BRIDGE1A", -kBridgeSide, 0, 3150, 0);
    c.Point("BRIDGE1B(NEG)", kBridgeSide, 0, 3150, 0);
    // Saw 1's lane, right of the course: it runs toward -z from beyond the
    // gap and cuts as it passes it.
    c.Platform(360, 2400, 440, 3900, -100, kSides);
    c.Point("SAWBLADE1", 400, -10, 3800);
    c.Point("SAW1-BREAK", 400, 0, 3150);

    // Beyond the gap, the bend toward -x.
    WorldNode& bend = c.Platform(-kHalf, 3300, kHalf, kLegZ1, 0, kSides & ~4);
    c.Rail(bend, -kHalf, kLegZ1 - 20, kHalf, kLegZ1, 0);
    c.Rail(bend, kHalf - 20, 3300, kHalf, kLegZ1 - 20, 0);
    c.Rail(bend, -kHalf, 3300, -kHalf + 20, kLegZ0, 0);
    c.Decal(bend, "arrow1.png", 0, 0, kLegZ, -1, 0);
    c.SafeSpot(0, 0, 3400);
    c.SafeSpot(0, 0, kLegZ);

    // The second leg to the second gap; saw 2 is warned, then set running.
    WorldNode& s3 = c.Platform(-800, kLegZ0, -kHalf, kLegZ1, 0, kOpenX);
    c.Rail(s3, -800, kLegZ0, -kHalf, kLegZ0 + 20, 0);
    c.Rail(s3, -800, kLegZ1 - 20, -kHalf, kLegZ1, 0);
    TriggerAlongX(s3, "E:ALERTSAW2", -350, -290);
    TriggerAlongX(s3, "E:ACTIVATESAW2", -600, -540);
    for (float x : {-450.0f, -700.0f}) c.SafeSpot(x, 0, kLegZ);
    c.Point("BRIDGE2A", -950, 0, kLegZ - kBridgeSide, 90);
    c.Point("BRIDGE2B(NEG)", -950, 0, kLegZ + kBridgeSide, 90);
    // Saw 2's lane, in front of the course: it runs toward +x from beyond
    // the gap.
    c.Platform(-1600, kLegZ0 - 200, -800, kLegZ0 - 120, -100, kSides);
    c.Point("SAWBLADE2", -1500, -10, kLegZ0 - 160);
    c.Point("SAW2-BREAK", -950, 0, kLegZ0 - 160);

    // Beyond the second gap, then the ski jump: up and over a hump while
    // the judges pop up beside the landing.
    WorldNode& s4 = c.Platform(-1600, kLegZ0, -1100, kLegZ1, 0, kOpenX);
    c.Rail(s4, -1600, kLegZ0, -1100, kLegZ0 + 20, 0);
    c.Rail(s4, -1600, kLegZ1 - 20, -1100, kLegZ1, 0);
    // A slow fan at the far end of the second gap wakes as a ball comes
    // and blows it along the leg.
    c.Point("FANSLOW", -1250, 0, kLegZ, 0);
    c.SafeSpot(-1200, 0, kLegZ);
    c.SafeSpot(-1500, 0, kLegZ);
    c.RampX(-1800, kLegZ0, -1600, kLegZ1, 60, 0, kOpenX);
    c.RampX(-2000, kLegZ0, -1800, kLegZ1, 0, 60, kOpenX);
    WorldNode& landing = c.Platform(-2600, kLegZ0, -2000, kLegZ1, 0, kOpenX);
    c.Rail(landing, -2600, kLegZ1 - 20, -2000, kLegZ1, 0);
    // The judges wake as the ball lands (out of the fan's reach, which
    // ends on the hump), then score it by how far it rolls.
    TriggerAlongX(landing, "E:ALERTJUDGES", -2060, -2010);
    TriggerAlongX(landing, "E:SCORE6", -2160, -2100);
    TriggerAlongX(landing, "E:SCORE8", -2290, -2230);
    TriggerAlongX(landing, "E:SCORE10", -2420, -2360);
    c.SafeSpot(-2150, 0, kLegZ);
    c.SafeSpot(-2400, 0, kLegZ);
    c.Point("JUDGE1", -2180, 0, kLegZ0 - 70);
    c.Point("JUDGE2", -2300, 0, kLegZ0 - 70);
    c.Point("JUDGE3", -2420, 0, kLegZ0 - 70);

    // The bell's gate, then the goal.
    TriggerAlongX(landing, "E:BELL", -2560, -2500);
    c.Point("BELL", -2530, 170, kLegZ1 + 10);
    {
        // The bell hangs from a post beside the gate.
        Part post;
        post.name = "bell post";
        post.material = Coloured(0.4f, 0.3f, 0.2f);
        Shaper s(post);
        s.Box({-2535, 0, kLegZ1 + 20}, {-2525, 220, kLegZ1 + 30});
        s.Box({-2535, 210, kLegZ1}, {-2525, 220, kLegZ1 + 30});
        landing.parts.push_back(post);
    }
    // The judges' stand, in front of the landing. (A new leaf: the
    // references to earlier leaves are not used past here.)
    c.Platform(-2500, kLegZ0 - 140, -2100, kLegZ0, 0, kSides & ~32);
    WorldNode& goal = c.PlatformWithPad(-3000, kLegZ0, -2600, kLegZ1, 0, kSides & ~8, "N:GOAL", "goal.png",
                                        -2920, kLegZ0 + 80, -2680, kLegZ1 - 80);
    c.Rail(goal, -3000, kLegZ0, -2980, kLegZ1, 0, 40);
    c.Rail(goal, -2980, kLegZ1 - 20, -2600, kLegZ1, 0, 40);
    c.Rail(goal, -2980, kLegZ0, -2600, kLegZ0 + 20, 0, 40);
    c.SafeSpot(-2650, 0, kLegZ);
    c.FlagPole("FLAG01", -2990, 40, kLegZ0 + 10, 160, {1, 0.85f, 0.1f, 1});
    c.FlagPole("FLAG02", -2990, 40, kLegZ1 - 10, 160, {1, 0.85f, 0.1f, 1});

    c.CameraRail({0, 0, -200}, {-2800, 0, kLegZ});
    c.Limit(-600, -900);
    c.AddDaylight();
    return c.Finish();
}

WorldDef BuildExpertBridge() {
    WorldDef world;
    Part deck;
    deck.name = "bridge deck";
    deck.material = Textured("brownbrick.png");
    Shaper(deck).Box({-kExpertBridgeHalfWidth, -20, -kExpertBridgeHalfLength},
                     {kExpertBridgeHalfWidth, 0, kExpertBridgeHalfLength});
    Part planks;
    planks.name = "bridge planks(NOCOLLIDE)";
    planks.material = Coloured(0.45f, 0.3f, 0.15f);
    Shaper p(planks);
    for (float z = -kExpertBridgeHalfLength + 20; z < kExpertBridgeHalfLength; z += 40)
        p.Box({-kExpertBridgeHalfWidth, -24, z - 6}, {kExpertBridgeHalfWidth, -20, z + 6}, 63 & ~1);
    world.root.parts = {deck, planks};
    return world;
}

WorldDef BuildExpertHammer() {
    WorldDef world;
    Part handle;
    handle.name = "hammer handle";
    handle.material = Coloured(0.55f, 0.35f, 0.2f);
    Shaper(handle).Box({-8, 30, -200}, {8, 46, 0});
    Part head;
    head.name = "hammer head";
    head.material = Coloured(0.5f, 0.5f, 0.55f);
    Shaper(head).Box({-70, 0, -250}, {70, 90, -150});
    world.root.parts = {handle, head};
    // The middle of the face that lands on the ground when the hammer lies flat.
    world.AddPoint("IMPACT", {0, 0, -200});
    return world;
}

std::vector<Part> BuildJudgeMesh() {
    Part body;
    body.name = "judge";
    body.material = Coloured(0.85f, 0.72f, 0.55f);
    Shaper b(body);
    b.Sphere({0, 30, 0}, {22, 28, 22}, 6, 10);
    b.Sphere({0, 68, 0}, {15, 15, 15}, 6, 10);
    b.Sphere({-9, 82, 0}, {5, 7, 3}, 3, 6);
    b.Sphere({9, 82, 0}, {5, 7, 3}, 3, 6);
    Part card;
    card.name = "card";
    card.material = Coloured(1, 1, 1);
    Shaper cs(card);
    cs.Box({-2, 40, -3}, {2, 58, 3});
    cs.Box({-30, 58, -2}, {30, 100, 2});
    return {body, card};
}

}  // namespace content
