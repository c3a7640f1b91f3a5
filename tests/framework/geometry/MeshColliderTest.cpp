/*
 * Follows a moving sphere from the single sweep up to whole runs. Sweep calls Collide directly and
 * checks which face, edge or vertex stops a unit sphere, and where. The response tests skip the
 * search: they fill in a Contact by hand and call Respond to check the bounce, slide and point
 * modes. Ball then joins world, collider and mover, so that each Step runs search and response
 * together, and the tests watch the path for sinking, sticking or passing a wall. Velocities are
 * distances per step, so kDt does not scale them.
 */
#include "framework/geometry/MeshCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CollisionFixtures.h"
#include "framework/geometry/Mover.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;
using fixtures::Tri;

// One step of simulated time. Airborne times in the tests are multiples of it: 0.07 is seven steps
// and 0.2 is twenty.
constexpr float kDt = 0.01f;

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// One sweep of a unit sphere against a world: the contact it finds.
Contact Sweep(MeshCollision& world, const Vec3& base, const Vec3& velocity, Mover* mover = nullptr) {
    std::vector<MeshCollision*> worlds{&world};
    MeshCollider collider(&worlds);
    // Touches are recorded in the mover. A sweep without one still finds its contact, so only
    // tests that read touches pass a mover.
    collider.mMover = mover;
    SweepPacket packet;
    packet.mBasePoint = base;
    // Goes through the setter because the packet also keeps the length of the motion, which has to
    // match the velocity.
    packet.SetVelocity(velocity);
    Contact contact;
    collider.Collide(packet, contact);
    return contact;
}

// The triangle (0,0,0), (0,0,10), (10,0,0), facing up.
NodeLayout Corner() { return NodeLayout{{PartLayout{"FLOOR", {{{0, 0, 0}, {0, 0, 10}, {10, 0, 0}}}}}, {}}; }

struct SweepCase {
    const char* name;
    Vec3 base, velocity;
    HitKind hit;
    float distance;
    Vec3 point, normal;
};

// The vertex and edge cases both start half a unit off the line through their target. The unit
// sphere therefore touches when its centre is sqrt(1 - 0.25) short of it, after 5 - 0.866 = 4.134.
// In the slanted case the centre sinks from 4 to 1, which is 3 / 8 of the motion, so the distance
// is 3 / 8 of sqrt(65) and x has moved by 3 / 8.
TEST(MeshColliderTest, SweepsAgainstFaceVertexAndEdge) {
    auto world = fixtures::CollisionWorld(Corner());
    ASSERT_TRUE(world);
    const float tip = 5.0f - std::sqrt(0.75f);
    const SweepCase cases[] = {
        {"face from 5 above", {2, 5, 2}, {0, -10, 0}, HitKind::Face, 4, {2, 0, 2}, {0, 1, 0}},
        {"vertex tip", {-5, 0, -0.5f}, {10, 0, 0}, HitKind::Vertex, tip, {0, 0, 0},
         {-std::sqrt(0.75f), 0, -0.5f}},
        {"edge", {5, 0.5f, -5}, {0, 0, 10}, HitKind::Edge, tip, {5, 0, 0},
         {0, 0.5f, -std::sqrt(0.75f)}},
        {"slanted onto the face", {3, 4, 3}, {-1, -8, 0}, HitKind::Face, 3.0f * std::sqrt(65.0f) / 8.0f,
         {3 - 3.0f / 8.0f, 0, 3}, {0, 1, 0}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Contact contact = Sweep(*world, c.base, c.velocity);
        ASSERT_EQ(contact.mHitKind, c.hit);
        EXPECT_NEAR(contact.mDistance, c.distance, 1e-4f);
        ExpectNear(contact.mPoint, c.point);
        ExpectNear(contact.mNormal, c.normal);
        EXPECT_EQ(contact.mWorld, world.get());
        EXPECT_NE(contact.mPart, nullptr);
    }
}

// The closed box [lo, hi] as twelve triangles, their fronts facing out (a
// crate) or in (a room), faces in the order +x, -x, +y, -y, +z, -z.
std::vector<Tri> ClosedBox(const Vec3& lo, const Vec3& hi, bool facingOut) {
    const float low[3] = {lo.x, lo.y, lo.z};
    const float high[3] = {hi.x, hi.y, hi.z};
    std::vector<Tri> out;
    for (int axis = 0; axis < 3; ++axis) {
        // Taking the other two axes in cyclic order keeps u x w along +axis. For axis 0 they are y
        // and z, and y x z is +x. Any other order would turn some faces inside out.
        const int u = (axis + 1) % 3;
        const int w = (axis + 2) % 3;
        // The high side comes first, which puts the +x wall at the head of the list. The room case
        // below depends on that order to break its tie.
        for (int side = 1; side >= 0; --side) {
            const auto corner = [&](int a, int b) {
                float p[3];
                p[axis] = side ? high[axis] : low[axis];
                p[u] = a ? high[u] : low[u];
                p[w] = b ? high[w] : low[w];
                return Vec3(p[0], p[1], p[2]);
            };
            const Vec3 c00 = corner(0, 0), c10 = corner(1, 0);
            const Vec3 c11 = corner(1, 1), c01 = corner(0, 1);
            // (c10 - c00) x (c11 - c00) points along +axis.
            if ((side == 1) == facingOut) {
                // Reached for a high side facing out and for a low side facing in, since both need
                // a normal along +axis. The other branch swaps two corners of each triangle to
                // reverse it.
                out.push_back({c00, c10, c11});
                out.push_back({c00, c11, c01});
            } else {
                out.push_back({c00, c11, c10});
                out.push_back({c00, c01, c11});
            }
        }
    }
    return out;
}

TEST(MeshColliderTest, DiagonalSweepsIntoABoxCorner) {
    const Vec3 lo(0, 0, 0), hi(10, 10, 10);
    // The same box twice with only the facing changed. A body that starts clear is stopped by
    // front sides alone, so the crate blocks from outside and the room from within.
    auto crate = fixtures::CollisionWorld(NodeLayout{{PartLayout{"CRATE", ClosedBox(lo, hi, true)}}, {}});
    auto room = fixtures::CollisionWorld(NodeLayout{{PartLayout{"ROOM", ClosedBox(lo, hi, false)}}, {}});
    ASSERT_TRUE(crate);
    ASSERT_TRUE(room);
    const float root3 = std::sqrt(3.0f);
    struct Case {
        const char* name;
        MeshCollision* world;
        Vec3 base, velocity;
        HitKind hit;
        float distance;
        Vec3 point, normal;
    };
    // On the diagonal each coordinate changes equally, so a gain of k per axis is a distance of k
    // * sqrt(3). The room's walls are reached when the centre gets from 5 to 9, hence 4 * sqrt(3).
    // Starting at y = 7 leaves only 2 to the top.
    const Case cases[] = {
        // From outside along the diagonal the sphere meets the corner itself:
        // it reaches the three edge lines earlier, but beyond their ends.
        {"onto a crate's corner", crate.get(), {-5, -5, -5}, {10, 10, 10}, HitKind::Vertex,
         5.0f * root3 - 1.0f, {0, 0, 0}, Vec3(-1, -1, -1) * (1.0f / root3)},
        // Inside, the three walls are met at the same distance; the first
        // triangle in the part's order (the +x wall) keeps the contact.
        {"into a room's corner", room.get(), {5, 5, 5}, {5, 5, 5}, HitKind::Face, 4.0f * root3,
         {10, 9, 9}, {-1, 0, 0}},
        // Off the diagonal, the nearer wall alone.
        {"towards a room's corner, nearer the top", room.get(), {5, 7, 5}, {5, 5, 5}, HitKind::Face,
         2.0f * root3, {7, 10, 7}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Contact contact = Sweep(*c.world, c.base, c.velocity);
        ASSERT_EQ(contact.mHitKind, c.hit);
        EXPECT_EQ(contact.mResponseKind, ResponseKind::None);
        EXPECT_NEAR(contact.mDistance, c.distance, 1e-4f);
        ExpectNear(contact.mPoint, c.point);
        ExpectNear(contact.mNormal, c.normal);
        EXPECT_EQ(contact.mWorld, c.world);
    }
}

// The short sweep ends at height 1.1, a tenth above touching. The last row starts at 1.0001, the
// clearance that a response leaves behind. If that counted as a hit or as embedded, a resting ball
// could never move along its floor.
TEST(MeshColliderTest, NoHitsTable) {
    auto world = fixtures::CollisionWorld(Corner());
    struct Case {
        const char* name;
        Vec3 base, velocity;
    };
    const Case cases[] = {
        {"moving away above", {2, 5, 2}, {0, 10, 0}},
        {"from behind", {2, -5, 2}, {0, 10, 0}},
        {"too short", {2, 5, 2}, {0, -3.9f, 0}},
        {"passing beside", {-3, 5, -3}, {0, -10, 0}},
        {"resting just clear", {2, 1.0001f, 2}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Sweep(*world, c.base, c.velocity).HasHit()) << c.name;
    }
}

TEST(MeshColliderTest, MotionAlongAnEdgeGivesNoEdgeHit) {
    // EdgeTest gets everything it needs as arguments, so the collider can do without a world list
    // here.
    MeshCollider collider(nullptr);
    SweepPacket packet;
    packet.mBasePoint = Vec3(-5, 0.5f, 0);
    packet.SetVelocity(Vec3(10, 0, 0));
    SweepTriangle tri{{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0}};
    Contact scratch;
    // The edge from p3 to p1 runs along x, as the motion does. The sphere's distance to that line
    // never changes, so there is no moment of first touch to solve for.
    EXPECT_FALSE(collider.EdgeTest(packet, tri, tri.p3, tri.p1, tri.p2, scratch));
    // The sphere meets the corner first instead.
    auto world = fixtures::CollisionWorld(Corner());
    EXPECT_EQ(Sweep(*world, packet.mBasePoint, packet.mVelocity).mHitKind, HitKind::Vertex);
}

TEST(MeshColliderTest, EmbeddedStartIsReportedWithANegativeDistance) {
    auto world = fixtures::CollisionWorld(Corner());
    const Contact c = Sweep(*world, Vec3(2, 0.5f, 2), Vec3(1, 0, 0));
    EXPECT_EQ(c.mResponseKind, ResponseKind::Embedded);
    EXPECT_EQ(c.mHitKind, HitKind::Face);
    // The centre is half a unit above the plane and the radius reaches half a unit below it. Both
    // measures are 0.5, so this case alone does not tell which one the distance holds.
    EXPECT_NEAR(c.mDistance, -0.5f, 1e-5f);
    ExpectNear(c.mPoint, Vec3(2, 0, 2));
    ExpectNear(c.mNormal, Vec3(0, 1, 0));
    // Also from behind: a body pushed into a wall's back is still embedded.
    const Contact behind = Sweep(*world, Vec3(2, -0.5f, 2), Vec3(0, 1, 0));
    EXPECT_EQ(behind.mResponseKind, ResponseKind::Embedded);
    // Near an edge but outside the triangle, the perimeter point counts.
    const Contact edge = Sweep(*world, Vec3(5, 0.3f, -0.5f), Vec3(0, 1, 0));
    EXPECT_EQ(edge.mResponseKind, ResponseKind::Embedded);
    ExpectNear(edge.mPoint, Vec3(5, 0, 0));
}

TEST(MeshColliderTest, ZeroAreaTrianglesNeverHoldABall) {
    // One triangle has its corners in a line, the other has three equal corners. Neither yields a
    // normal to push a ball along.
    NodeLayout layout{{PartLayout{"STITCH", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{5, 0, 5}, {5, 0, 5}, {5, 0, 5}}}}},
                  {}};
    auto world = fixtures::CollisionWorld(layout);
    // This start is only 0.5 from the line of corners. A triangle with area there would report an
    // embedded start.
    EXPECT_FALSE(Sweep(*world, Vec3(1, 0.5f, 0), Vec3(0, -3, 0)).HasHit());
    EXPECT_FALSE(Sweep(*world, Vec3(5, 0.2f, 5), Vec3(1, 0, 0)).HasHit());
    // A mover over the stitch keeps moving step after step.
    std::vector<MeshCollision*> worlds{world.get()};
    MeshCollider collider(&worlds);
    Mover mover;
    mover.AddCollider(&collider);
    // Without gravity the sideways motion is the only one, so a shortfall in x can only come from
    // being held.
    mover.mGravityStrength = 0;
    mover.SetVelocity(Vec3(0.5f, 0, 0));
    Vec3 p(1, 0.5f, 0);
    for (int i = 0; i < 4; ++i) mover.Move(p, p, Vec3(), Vec3(1, 1, 1), kDt);
    // Four steps of 0.5 lead from 1 to 3. Being stuck for even one step would leave the ball at
    // 2.5 at most.
    EXPECT_GT(p.x, 2.5f);
}

TEST(MeshColliderTest, EventPartsTouchAndHiddenOnesNeverBlock) {
    struct Case {
        const char* name;
        std::vector<PartLayout> parts;
        bool blocks;
        size_t touches;
    };
    const auto floorPart = [](const char* name, float y) { return PartLayout{name, fixtures::Floor(10, y)}; };
    // The part order decides the last two rows. The sphere meets the trigger at height 2 after a
    // distance of 2 and the floor after 4. Coming second, the nearer trigger replaces the floor's
    // contact and then gives up its own, so nothing blocks. Coming first, it is recorded and
    // cleared before the floor is tried, and the floor's contact stays.
    const Case cases[] = {
        {"plain floor", {floorPart("FLOOR", 0)}, true, 0},
        {"hidden trigger", {floorPart("E:LIMIT", 0)}, false, 1},
        {"visible event", {floorPart("N:GOAL", 0)}, true, 1},
        {"lower-case prefixes count", {floorPart("e:limit", 0)}, false, 1},
        // The trigger comes after the floor and drops the floor's hit with it.
        {"floor then trigger", {floorPart("FLOOR", 0), floorPart("E:LIMIT", 2)}, false, 1},
        {"trigger then floor", {floorPart("E:LIMIT", 2), floorPart("FLOOR", 0)}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = fixtures::CollisionWorld(NodeLayout{c.parts, {}});
        Mover mover;
        const Contact contact = Sweep(*world, Vec3(0, 5, 0), Vec3(0, -10, 0), &mover);
        EXPECT_EQ(contact.HasHit(), c.blocks);
        ASSERT_EQ(mover.mTouches.size(), c.touches);
        for (const TouchRecord& t : mover.mTouches) {
            EXPECT_EQ(t.mWorld, world.get());
            // Only event parts may appear in the list. Plain floors block without leaving a
            // record.
            EXPECT_TRUE(t.mPart->mEvent);
        }
    }
}

TEST(MeshColliderTest, TouchesAreRecordedOncePerPassThatHitsThem) {
    auto world = fixtures::CollisionWorld(NodeLayout{{PartLayout{"N:PAD", fixtures::Floor(50)}}, {}});
    std::vector<MeshCollision*> worlds{world.get()};
    MeshCollider collider(&worlds);
    Mover mover;
    mover.AddCollider(&collider);
    mover.SetVelocity(Vec3(0, -3, 0));
    Vec3 p(0, 2, 0);
    // The sphere starts one unit above touching and moves three, so this single step is sure to
    // meet the pad.
    mover.Move(p, p, Vec3(), Vec3(1, 1, 1), kDt);
    const size_t hits = mover.mContacts.size();
    // Stops the test if there was no contact, because the first touch is read below.
    ASSERT_GE(hits, 1u);
    // The pad is the only part and both blocks and records, so contacts and touches must pair up
    // one to one.
    EXPECT_EQ(mover.mTouches.size(), hits);
    EXPECT_EQ(std::string(mover.mTouches[0].mPart->Name()), "N:PAD");
    // The next step starts a fresh list.
    mover.Move(p, p, Vec3(), Vec3(1, 1, 1), kDt);
    EXPECT_LE(mover.mTouches.size(), mover.mContacts.size());
}

struct BounceCase {
    const char* name;
    float airborne;
    Vec3 lastNormal;
    Vec3 velocity;
    ResponseKind kind;
    Vec3 after;
};

// The rows fit one rule for a head-on hit: the upward speed afterwards is |v| * (1 - D), where D
// is 0.1 plus 0.04 divided by the airborne time, that quotient being at most 1. At 0.2 this gives
// D = 0.3 and a speed of 7. At 0.07 it gives D = 0.671 and about 3.29. At 0.02 and below D is 1.1,
// which leaves -1, a slight push into the surface.
TEST(MeshColliderTest, BounceTable) {
    const BounceCase cases[] = {
        // A short drop keeps almost no upward speed: D = 1.1, vy = -0.1 |v|.
        {"short drop", 0.02f, {0, 1, 0}, {0, -10, 0}, ResponseKind::Rolling, {0, -1, 0}},
        // Twenty steps in the air: o = 0.2, D = 0.3, a livelier bounce.
        {"long flight", 0.2f, {0, 1, 0}, {0, -10, 0}, ResponseKind::Impact, {0, 7, 0}},
        // More steps than the impact steps make an impact.
        {"seven steps", 0.07f, {0, 1, 0}, {0, -10, 0}, ResponseKind::Impact,
         {0, 10 * (1.0f - (0.1f + 4.0f / 7.0f)), 0}},
        // A new surface is an impact even after a short flight.
        {"new surface", 0.0f, {1, 0, 0}, {0, -10, 0}, ResponseKind::Impact, {0, -1, 0}},
        {"first contact ever", 0.0f, {0, 0, 0}, {0, -10, 0}, ResponseKind::Impact, {0, -1, 0}},
        // Rolling along keeps the speed.
        {"rolling", 0.0f, {0, 1, 0}, {10, 0, 0}, ResponseKind::Rolling, {10, 0, 0}},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshCollider collider(nullptr);
        Mover mover;
        mover.mAirborneTime = c.airborne;
        mover.mLastContactNormal = c.lastNormal;
        mover.SetVelocity(c.velocity);
        SweepPacket packet;
        packet.mBasePoint = Vec3(0, 2, 0);
        // The packet is two long and the contact comes after one, so one unit of motion is left
        // for the response to scale.
        packet.SetVelocity(c.velocity.Normalized() * 2.0f);
        Contact contact;
        contact.mHitKind = HitKind::Face;
        contact.mDistance = 1.0f;
        contact.mPoint = Vec3(0, 0, 0);
        contact.mNormal = Vec3(0, 1, 0);
        Vec3 out;
        collider.Respond(out, mover, packet, contact, kDt);
        EXPECT_EQ(contact.mResponseKind, c.kind);
        ExpectNear(mover.mVelocity, c.after);
        // The new centre is the contact point plus the radius along the normal, enlarged by a
        // factor of 1.0001. The tiny gap keeps the next sweep from starting embedded. It is the
        // same in every row, also when the motion runs along the floor.
        ExpectNear(out, Vec3(0, 1.0001f, 0));
        EXPECT_EQ(mover.mLastContactNormal, Vec3(0, 1, 0));
        EXPECT_EQ(contact.mVelocityBefore, c.velocity);
        // The packet is moved to the same place, so the next pass of the step continues from the
        // contact.
        EXPECT_EQ(packet.mBasePoint, out);
        // The rest shrinks with the speed: the long flight keeps 7 / 10 of its unit, the short
        // drop 1 / 10, and rolling keeps it whole.
        EXPECT_NEAR(packet.mLength, 1.0f * c.after.Length() / 10.0f, 1e-4f);  // (L - d) x |b f|
    }
}

TEST(MeshColliderTest, SlideAndPointModes) {
    MeshCollider collider(nullptr);
    Mover mover;
    mover.SetVelocity(Vec3(3, -4, 0));
    SweepPacket packet;
    packet.mBasePoint = Vec3(0, 2, 0);
    packet.SetVelocity(Vec3(3, -4, 0));
    Contact contact;
    contact.mHitKind = HitKind::Face;
    contact.mPoint = Vec3(1, 0, 0);
    contact.mNormal = Vec3(0, 1, 0);
    Vec3 out;
    collider.mPointMode = true;
    collider.Respond(out, mover, packet, contact, kDt);
    // Point mode reports the bare contact point without adding the radius, and leaves the packet
    // where it was.
    EXPECT_EQ(out, Vec3(1, 0, 0));
    EXPECT_EQ(packet.mBasePoint, Vec3(0, 2, 0));
    collider.mPointMode = false;
    collider.mSlideMode = true;
    collider.Respond(out, mover, packet, contact, kDt);
    EXPECT_EQ(contact.mResponseKind, ResponseKind::Slide);
    // The part along the normal, -4, is removed and (3, 0, 0) remains. The mover's velocity takes
    // that direction too but is stretched back to the old speed of 5, so the two differ in length.
    ExpectNear(packet.mVelocity, Vec3(3, 0, 0));
    ExpectNear(mover.mVelocity, Vec3(5, 0, 0));  // keeps its speed
    ExpectNear(out, Vec3(1, 1.0001f, 0));
    // Modes outlast a response. Reset is what turns slide mode off again.
    EXPECT_TRUE(collider.Reset());
    EXPECT_FALSE(collider.mSlideMode);
}

// --- The mover in a world --------------------------------------------------------

struct Ball {
    explicit Ball(MeshCollision& world, float radius) : worlds{&world}, collider(&worlds) {
        mover.AddCollider(&collider);
        mover.mRadius = radius;
        radii = Vec3(radius, radius, radius);
    }
    void Step(int steps = 1) {
        // Radii and position are in world units, and the end of each step feeds the next one.
        for (int i = 0; i < steps; ++i) mover.Move(position, position, Vec3(), radii, kDt);
    }
    std::vector<MeshCollision*> worlds;
    MeshCollider collider;
    Mover mover;
    Vec3 radii;
    Vec3 position;
};

TEST(MeshColliderTest, RestingOnAFloorStaysJustClearOfIt) {
    auto world = fixtures::CollisionWorld(NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(500)}}, {}});
    Ball ball(*world, 25);
    ball.position = Vec3(0, 60, 0);
    // No velocity is set, so the mover's own gravity brings the ball down from 60. Two hundred
    // steps leave time for the bounces to die out.
    ball.Step(200);
    EXPECT_NEAR(ball.position.y, 25.0f * 1.0001f, 0.05f);
    EXPECT_NEAR(ball.position.x, 0.0f, 1e-3f);
    // A ball still hopping would show longer flights. Less than two steps in the air means that it
    // meets the floor almost every step.
    EXPECT_LT(ball.mover.mAirborneTime, 0.02f);
}

TEST(MeshColliderTest, RollsIntoAWallCornerWithoutPassingIt) {
    std::vector<Tri> tris = fixtures::Floor(5000);
    // Walls at x = 100 and z = 100 facing the ball.
    tris.push_back({{100, -10, -5000}, {100, -10, 5000}, {100, 200, -5000}});
    tris.push_back({{100, 200, -5000}, {100, -10, 5000}, {100, 200, 5000}});
    tris.push_back({{-5000, -10, 100}, {-5000, 200, 100}, {5000, -10, 100}});
    tris.push_back({{5000, -10, 100}, {-5000, 200, 100}, {5000, 200, 100}});
    auto world = fixtures::CollisionWorld(NodeLayout{{PartLayout{"ROOM", tris}}, {}});
    Ball ball(*world, 25);
    // The resting height, 25 * 1.0001, so the run starts neither embedded nor falling.
    ball.position = Vec3(0, 25.0025f, 0);
    // Makes the floor the surface last touched. Otherwise the first contact would count as a new
    // surface and be answered as an impact, not as rolling.
    ball.mover.mLastContactNormal = Vec3(0, 1, 0);
    ball.mover.SetVelocity(Vec3(6, 0, 4));
    float furthestX = 0;
    float furthestZ = 0;
    for (int step = 0; step < 120; ++step) {
        ball.Step();
        // The wall at 100 less the radius of 25. This is checked after every step, since a ball
        // that passed through and came back would look fine at the end.
        ASSERT_LE(ball.position.x, 75.0f) << "step " << step;
        ASSERT_LE(ball.position.z, 75.0f) << "step " << step;
        ASSERT_GT(ball.position.y, 24.9f) << "step " << step;
        // The peaks are kept because the ball has left the walls again by the last step.
        furthestX = std::max(furthestX, ball.position.x);
        furthestZ = std::max(furthestZ, ball.position.z);
    }
    EXPECT_GT(furthestX, 70.0f);  // it reached both walls
    EXPECT_GT(furthestZ, 70.0f);
    // Walls are nearly elastic: it comes back out of the corner.
    EXPECT_LT(ball.mover.mVelocity.x, 0.0f);
    EXPECT_LT(ball.mover.mVelocity.z, 0.0f);
}

TEST(MeshColliderTest, SlideModeRunsAlongAWall) {
    std::vector<Tri> tris = fixtures::Floor(5000);
    tris.push_back({{100, -10, -5000}, {100, -10, 5000}, {100, 200, -5000}});
    tris.push_back({{100, 200, -5000}, {100, -10, 5000}, {100, 200, 5000}});
    auto world = fixtures::CollisionWorld(NodeLayout{{PartLayout{"ROOM", tris}}, {}});
    Ball ball(*world, 25);
    // Set before the first step, so that even the floor contacts slide.
    ball.collider.mSlideMode = true;
    ball.position = Vec3(0, 25.0025f, 0);
    ball.mover.SetVelocity(Vec3(6, 0, 6));
    for (int step = 0; step < 60; ++step) {
        ball.Step();
        ASSERT_LE(ball.position.x, 75.0f) << "step " << step;
    }
    EXPECT_GT(ball.position.x, 74.0f);  // against the wall
    // Stopping at the wall would leave z near 75, where x and z arrive together. Going past 200
    // needs the speed to carry on along the wall.
    EXPECT_GT(ball.position.z, 200.0f);  // and still going along it
}

TEST(MeshColliderTest, ABallOnASlopeRollsDownhillWithoutSinking) {
    // A plane rising along +x by 1 in 2.
    const Vec3 a(-500, -250, -500), b(-500, -250, 500), c(500, 250, -500), d(500, 250, 500);
    auto world = fixtures::CollisionWorld(NodeLayout{{PartLayout{"SLOPE", {{a, b, c}, {b, d, c}}}}, {}});
    // The slope passes through the origin, so the dot product of a position with this unit normal
    // is its height above the surface. That is the measure used in the loop.
    const Vec3 n = Vec3(-1, 2, 0).Normalized();
    Ball ball(*world, 25);
    // One unit above touching, measured along the normal and not straight up.
    ball.position = n * 26.0f;
    for (int step = 0; step < 100; ++step) {
        ball.Step();
        const float height = ball.position.Dot(n);
        ASSERT_GT(height, 24.9f) << "step " << step;
        // Allows small hops of up to three units above contact, but catches a ball that is thrown
        // off the slope.
        ASSERT_LT(height, 28.0f) << "step " << step;
    }
    EXPECT_LT(ball.position.x, -100.0f);  // downhill is -x
    // Past the lower edge at -500 the height check would say nothing, as the measured plane goes
    // on without any triangles.
    EXPECT_GT(ball.position.x, -500.0f);  // still on the slope
}

TEST(MeshColliderTest, SphereCastFindsTheFloorPoint) {
    auto world = fixtures::CollisionWorld(NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(100, 10)}}, {}});
    const Vec3 hit = world->SphereCast(Vec3(20, 300, -30), Vec3(0, -1, 0), 5);
    // The result is the point touched on the floor at y = 10, not the centre of the sphere, which
    // stops 5 higher.
    ExpectNear(hit, Vec3(20, 10, -30), 1e-2f);
    Vec3 miss;
    world->SphereCast(miss, Vec3(500, 300, 0), Vec3(0, -2, 0), 5);
    // A miss yields the far end of the cast, 100000 along the direction. The given direction has
    // length 2 and is normalized first, or the end would lie twice as deep.
    ExpectNear(miss, Vec3(500, 300 - 100000, 0), 1.0f);
    // A cast through a trigger part passes it.
    auto trigger = fixtures::CollisionWorld(NodeLayout{{PartLayout{"E:LIMIT", fixtures::Floor(100)}}, {}});
    // Triggers do not block, so the cast runs on towards its far end, far below the part at y = 0.
    EXPECT_LT(trigger->SphereCast(Vec3(0, 50, 0), Vec3(0, -1, 0), 1).y, -1000.0f);
}

}  // namespace

namespace {

// A moving obstacle is found where its transform has it now: the sweep that
// follows a move never meets it at the place it left.
TEST(MeshColliderTest, AnObstacleMovedBetweenSweepsBlocksOnlyWhereItNowIs) {
    auto visual = fixtures::VisualWorld(Corner());
    ASSERT_TRUE(visual);
    // Built once, before any move. Later transforms are made on the visual alone, so the collision
    // has to pick them up from there, and the visual must outlive it.
    MeshCollision collision(*visual);
    const Vec3 down(0, -4, 0);
    // Both starts are one unit clear of the surface with four units of motion. They differ by
    // exactly the 100 that the obstacle is shifted.
    const Vec3 overHome(2, 2, 2), overMoved(102, 2, 2);
    struct Step {
        float shiftX;
        bool hitsHome, hitsMoved;
    };
    // Back and forth, so a kept inverse would be caught in either direction.
    const Step steps[] = {{0, true, false}, {100, false, true}, {0, true, false}, {100, false, true}};
    for (const Step& step : steps) {
        // MultiplyTransform adds to what is already there. Without the reset the second shift of
        // 100 would put the obstacle at 200.
        visual->ResetTransform();
        visual->MultiplyTransform(Matrix::Translation(step.shiftX, 0, 0));
        EXPECT_EQ(Sweep(collision, overHome, down).mHitKind != HitKind::None, step.hitsHome) << step.shiftX;
        EXPECT_EQ(Sweep(collision, overMoved, down).mHitKind != HitKind::None, step.hitsMoved) << step.shiftX;
    }
    // A transform squashed flat has no inside and blocks nothing.
    visual->ResetTransform();
    // A zero scale has no inverse, so the sweep cannot be carried into the obstacle's own space.
    // The expected answer is no hit, not one computed from a leftover inverse.
    visual->MultiplyTransform(Matrix::Scaling(0, 0, 0));
    EXPECT_EQ(Sweep(collision, overHome, down).mHitKind, HitKind::None);
}

}  // namespace
