/*
 * Checks collision worlds from construction to use: trees built from visual nodes or read from
 * bytes, instances, collider lists, corner collection and the debug view. Most geometric checks
 * work the same way: a fixture supplies a tree of nodes and parts, and a straight downward sweep
 * reports which world was touched and at what height. Ownership and sharing are checked by
 * comparing pointers, since transforms, triangle data and root links are meant to be the same
 * objects and not equal copies. The drawing tests depend on one piece of global state, the
 * installed MeshRenderer, which has to be null again when a test ends.
 */
#include "framework/geometry/MeshCollision.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CollisionFixtures.h"
#include "framework/geometry/MeshCollider.h"
#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/Mover.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;
using fixtures::Tri;

// Sweeps straight down from the given point and returns the resulting contact; when nothing is in
// the way, HasHit() on it is false. Collider, packet and contact are new on each call, so no
// earlier hit carries over, and two calls around a transform change can be compared directly. With
// the default depth, a start at y = 20 sweeps to y = -80.
Contact DropOnto(MeshCollision& world, const Vec3& from, float depth = 100.0f) {
    std::vector<MeshCollision*> worlds{&world};
    MeshCollider collider(&worlds);
    SweepPacket packet;
    packet.mBasePoint = from;
    packet.SetVelocity(Vec3(0, -depth, 0));
    Contact contact;
    collider.Collide(packet, contact);
    return contact;
}

// Returns a borrowed pointer that the node's data still owns. The index is not checked, so a
// caller must know that the part exists.
MeshPart* Part(MeshWorld& node, size_t i) { return node.mData->mParts[i].get(); }

// Six parts go in and five come out, because the upper-case marker drops its part altogether. The
// later parts move up one place, which is why the wall, fourth in the layout, is read back as part
// 2.
TEST(MeshCollisionTest, BuildFromCopiesPartsWithCollisionFlags) {
    const Tri floorTri{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const Tri wallTri{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto visual = fixtures::VisualWorld(NodeLayout{{PartLayout{"FLOOR", {floorTri}},
                                                  PartLayout{"RAIL(NOCOLLIDE)", {floorTri}},
                                                  PartLayout{"E:LIMIT", {floorTri}},
                                                  PartLayout{"N:GOAL", {wallTri}},
                                                  PartLayout{"", {floorTri}},
                                                  PartLayout{"rail(nocollide)", {floorTri}}},
                                                 {}});
    ASSERT_TRUE(visual);
    MeshCollision collision(*visual);
    auto& parts = collision.mData->mParts;
    // This must stop the test on a mismatch, because the loop below indexes the five-entry table
    // by part number.
    ASSERT_EQ(parts.size(), 5u);
    // A null name in this table means that the part must report no name at all, so it is compared
    // as a pointer and never handed to the string comparison.
    struct Expect {
        const char* name;
        bool event, hidden;
    };
    const Expect expected[] = {{"FLOOR", false, false},
                               {"E:LIMIT", true, true},
                               {"N:GOAL", true, false},
                               {nullptr, false, false},
                               {"rail(nocollide)", false, false}};  // the marker is case-sensitive
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        const char* name = parts[i]->Name();
        if (expected[i].name == nullptr) {
            EXPECT_EQ(name, nullptr);
        } else {
            ASSERT_NE(name, nullptr);
            EXPECT_STREQ(name, expected[i].name);
        }
        EXPECT_EQ(parts[i]->mEvent, expected[i].event);
        EXPECT_EQ(parts[i]->mHidden, expected[i].hidden);
        ASSERT_EQ(parts[i]->mTriangles.size(), 1u);
    }
    // A floor's stored normal points up; a wall's has x and z negated.
    const MeshVertex& f = parts[0]->mTriangles[0].v[1];
    // Negative and positive zero compare equal, so this accepts a zero of either sign.
    EXPECT_EQ(f.nx, -0.0f);
    EXPECT_EQ(f.ny, 1.0f);
    const MeshVertex& w = parts[2]->mTriangles[0].v[2];
    EXPECT_EQ(w.nx, -1.0f);  // the face normal is (1, 0, 0)
    EXPECT_EQ(collision.mTransform, visual->mTransform);
    EXPECT_EQ(collision.mRoot, visual.get());
}

// The tree is uneven on purpose: one child is a leaf at depth one with a floor at height 0, the
// other holds its leaf a level deeper with a floor at 5. A link that was right just for direct
// children of the top would fail on the grandchild.
TEST(MeshCollisionTest, TreesKeepTheirShapeAndLinkEachNodeToItsParentsVisualNode) {
    NodeLayout layout{{},
                  {NodeLayout{{PartLayout{"A", fixtures::Floor(10)}}, {}},
                   NodeLayout{{}, {NodeLayout{{PartLayout{"B", fixtures::Floor(10, 5)}}, {}}}}}};
    auto visual = fixtures::VisualWorld(layout);
    ASSERT_TRUE(visual);
    MeshCollision collision(*visual);
    ASSERT_TRUE(collision.mHasChildren);
    ASSERT_EQ(collision.mChildren.size(), 2u);
    MeshCollision* grandchild = collision.CollisionChild(1)->CollisionChild(0);
    ASSERT_NE(grandchild, nullptr);
    // The top leads to the visual node it was built from, every other node
    // to its parent's visual node: a touched leaf at any depth climbs back
    // through the visual tree.
    MeshWorld* visualMiddle = visual->mChildren[1].get();
    EXPECT_EQ(collision.mRoot, visual.get());
    EXPECT_EQ(collision.CollisionChild(0)->mRoot, visual.get());
    EXPECT_EQ(collision.CollisionChild(1)->mRoot, visual.get());
    EXPECT_EQ(grandchild->mRoot, visualMiddle);
    // Completes the climb: the grandchild leads to the middle visual node, and that node leads on
    // to the top.
    EXPECT_EQ(visualMiddle->mRoot, visual.get());
    EXPECT_STREQ(Part(*grandchild, 0)->Name(), "B");
    const Contact hit = DropOnto(collision, Vec3(0, 20, 0));
    ASSERT_TRUE(hit.HasHit());
    EXPECT_EQ(hit.mWorld, grandchild);  // the higher floor, in the deeper leaf
    EXPECT_NEAR(hit.mPoint.y, 5.0f, 1e-4f);
}

TEST(MeshCollisionTest, ACollisionBuiltFromOneNodeLeadsBackToThatNode) {
    // Built from the middle of a larger world, the collision leads to that
    // node, not to the top of the world it sits in.
    NodeLayout layout{{},
                      {NodeLayout{{PartLayout{"A", fixtures::Floor(10)}}, {}},
                       NodeLayout{{}, {NodeLayout{{PartLayout{"B", fixtures::Floor(10, 5)}}, {}}}}}};
    auto visual = fixtures::VisualWorld(layout);
    ASSERT_TRUE(visual);
    // The middle node has a parent of its own in the visual tree, so a build that followed its
    // root link upwards would end at the top and fail the next check.
    MeshWorld& middle = *visual->mChildren[1];
    MeshCollision collision(middle);
    EXPECT_EQ(collision.mRoot, &middle);
    ASSERT_NE(collision.CollisionChild(0), nullptr);
    EXPECT_EQ(collision.CollisionChild(0)->mRoot, &middle);
    EXPECT_STREQ(Part(*collision.CollisionChild(0), 0)->Name(), "B");
}

// The collision is built once and never told about the moves. It follows because it holds the same
// transform pointer as the visual world, so moves add up: after the second one the floor is at
// height 7 and centred on x = 100, and a drop at x = 0 misses.
TEST(MeshCollisionTest, MovingTheVisualWorldMovesItsCollision) {
    auto visual = fixtures::VisualWorld(NodeLayout{{}, {NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(10)}}, {}}}});
    MeshCollision collision(*visual);
    EXPECT_NEAR(DropOnto(collision, Vec3(0, 20, 0)).mPoint.y, 0.0f, 1e-4f);
    visual->MultiplyTransform(Matrix::Translation(0, 7, 0));
    EXPECT_NEAR(DropOnto(collision, Vec3(0, 20, 0)).mPoint.y, 7.0f, 1e-4f);
    visual->MultiplyTransform(Matrix::Translation(100, 0, 0));
    EXPECT_FALSE(DropOnto(collision, Vec3(0, 20, 0)).HasHit());
    EXPECT_TRUE(DropOnto(collision, Vec3(100, 20, 0)).HasHit());
}

// Copying a collision world gives the copy a transform of its own, used by its whole tree, while
// the triangle data stays shared with the source. Raising the instance by 3 therefore leaves the
// source floor at 0, but an edit to the shared triangles would show in both.
TEST(MeshCollisionTest, InstancesShareTrianglesAndMoveAlone) {
    auto source = fixtures::CollisionWorld(
        NodeLayout{{}, {NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(10)}}, {}}}});
    MeshCollision instance(*source);
    EXPECT_NE(instance.mTransform, source->mTransform);
    EXPECT_EQ(instance.CollisionChild(0)->mTransform, instance.mTransform);
    EXPECT_EQ(instance.CollisionChild(0)->mData, source->CollisionChild(0)->mData);
    EXPECT_EQ(instance.CollisionChild(0)->mRoot, &instance);
    instance.MultiplyTransform(Matrix::Translation(0, 3, 0));
    EXPECT_NEAR(DropOnto(instance, Vec3(0, 20, 0)).mPoint.y, 3.0f, 1e-4f);
    EXPECT_NEAR(DropOnto(*source, Vec3(0, 20, 0)).mPoint.y, 0.0f, 1e-4f);
}

TEST(MeshCollisionTest, ShareTransformReachesEveryNodeOfATree) {
    auto visual = fixtures::VisualWorld(NodeLayout{{}, {NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(10)}}, {}}}});
    auto source = fixtures::CollisionWorld(
        NodeLayout{{}, {NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(10)}}, {}}}});
    auto instance = std::make_unique<MeshCollision>(*source);
    instance->ShareTransform(*visual);
    // Ownership has to be given up along with the switch, or destroying the instance would free a
    // matrix that the visual world still uses.
    EXPECT_FALSE(instance->mOwnsTransform);
    EXPECT_EQ(instance->CollisionChild(0)->mTransform, visual->mTransform);
    visual->MultiplyTransform(Matrix::Translation(0, -4, 0));
    EXPECT_NEAR(DropOnto(*instance, Vec3(0, 20, 0)).mPoint.y, -4.0f, 1e-4f);
    instance.reset();  // never deletes the visual world's transform
    EXPECT_NE(visual->mTransform, nullptr);
    // Writes through the transform after the instance is gone, because a non-null pointer alone
    // would not prove that the matrix is still alive.
    visual->MultiplyTransform(Matrix::Translation(0, 1, 0));
}

// The floors lie at 0 (course), 5 (first) and 10 (second), and the sweep runs from 30 down to -10,
// past all three. The course is touched first as the tree itself, then second at 10 is nearer and
// replaces it, and first at 5 lies behind that hit and is not reported. Adding second before first
// is what makes list order visible in the touches.
TEST(MeshCollisionTest, ColliderListIsWalkedAfterTheTreeInOrder) {
    auto course = fixtures::CollisionWorld(NodeLayout{{PartLayout{"N:COURSE", fixtures::Floor(50)}}, {}});
    auto first = fixtures::CollisionWorld(NodeLayout{{PartLayout{"N:FIRST", fixtures::Floor(10, 5)}}, {}});
    auto second = fixtures::CollisionWorld(NodeLayout{{PartLayout{"N:SECOND", fixtures::Floor(10, 10)}}, {}});
    course->AddToColliderList(second.get());
    course->AddToColliderList(first.get());
    course->AddToColliderList(first.get());  // already there
    ASSERT_EQ(course->ColliderList().size(), 2u);
    Mover mover;
    std::vector<MeshCollision*> worlds{course.get()};
    MeshCollider collider(&worlds);
    collider.mMover = &mover;
    SweepPacket packet;
    packet.mBasePoint = Vec3(0, 30, 0);
    packet.SetVelocity(Vec3(0, -40, 0));
    Contact contact;
    collider.Collide(packet, contact);
    ASSERT_EQ(mover.mTouches.size(), 2u);  // second blocks first: the nearer hit stays
    EXPECT_STREQ(mover.mTouches[0].mPart->Name(), "N:COURSE");
    EXPECT_STREQ(mover.mTouches[1].mPart->Name(), "N:SECOND");
    EXPECT_EQ(contact.mWorld, second.get());
    course->RemoveFromColliderList(second.get());
    mover.mTouches.clear();
    // The contact is reused, so the hit on second at height 10 has to be dropped before the sweep
    // that should find first at 5.
    contact.Reset();
    collider.Collide(packet, contact);
    EXPECT_EQ(contact.mWorld, first.get());
    course->RemoveFromColliderList(first.get());
    EXPECT_TRUE(course->ColliderList().empty());
}

// Each world is in the other's list, so a walk that followed lists without limit would never
// return. Reaching the check at all is the main point; which floor is hit is left open.
TEST(MeshCollisionTest, CollidersListingEachOtherDoNotLoopForEver) {
    auto a = fixtures::CollisionWorld(NodeLayout{{PartLayout{"A", fixtures::Floor(10)}}, {}});
    auto b = fixtures::CollisionWorld(NodeLayout{{PartLayout{"B", fixtures::Floor(10, 2)}}, {}});
    a->AddToColliderList(b.get());
    b->AddToColliderList(a.get());
    EXPECT_TRUE(DropOnto(*a, Vec3(0, 20, 0)).HasHit());
}

// --- The ".meshcollision" reader ---------------------------------------------------

std::vector<uint8_t> CollisionBytes(bool withChild, bool emptyName) {
    // Builds the smallest useful file image. A node is a box of six floats, then a child count; a
    // count above zero is followed by the children, a zero by the part count and the parts. Each
    // part is a name, a triangle count and nine floats per triangle, with no normals stored.
    MeshFileWriter out;
    const float box[6] = {-1, -1, -1, 1, 1, 1};
    out.WriteFloats(box, 6);
    if (withChild) {
        out.WriteInt32(1);  // one child, and no part count for this node
        out.WriteFloats(box, 6);
    }
    // Zero children makes this node the leaf, whether it is the top or the single child, so the
    // part count of 2 follows.
    out.WriteInt32(0);
    out.WriteInt32(2);
    if (emptyName) {
        out.WriteInt32(0);  // no name: the triangle count follows at once
    } else {
        out.WriteText("N:PAD");
    }
    out.WriteInt32(1);
    const float tri[9] = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    out.WriteFloats(tri, 9);
    out.WriteInt32(-3);  // a negative length is no name either
    out.WriteInt32(0);
    return out.Bytes();
}

TEST(MeshCollisionTest, ReaderTable) {
    struct Case {
        bool child, emptyName;
    };
    // Runs all four combinations, because a child shifts where the parts start and a missing name
    // shifts where the triangle count is read.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        MeshCollision world(nullptr);
        ASSERT_TRUE(world.ReadCollisionBytes(CollisionBytes(c.child, c.emptyName)));
        MeshWorld* leaf = c.child ? world.CollisionChild(0) : &world;
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(world.mHasChildren, c.child);
        ASSERT_EQ(leaf->mData->mParts.size(), 2u);
        MeshPart* pad = Part(*leaf, 0);
        if (c.emptyName) {
            EXPECT_FALSE(pad->HasName());
            EXPECT_FALSE(pad->mEvent);
        } else {
            EXPECT_STREQ(pad->Name(), "N:PAD");
            EXPECT_TRUE(pad->mEvent);
        }
        ASSERT_EQ(pad->mTriangles.size(), 1u);
        // The bytes hold positions alone, so this normal was worked out by the reader from the
        // corner order.
        EXPECT_EQ(pad->mTriangles[0].v[0].ny, 1.0f);
        EXPECT_FALSE(Part(*leaf, 1)->HasName());
    }
}

// A rejected read must leave the world empty, with no half-read parts or children. The cuts start
// at zero bytes and go up in steps of three, so they also fall inside four-byte values and not
// just between them.
TEST(MeshCollisionTest, ShortOrDamagedFilesAreRejected) {
    const std::vector<uint8_t> good = CollisionBytes(true, false);
    for (size_t cut = 0; cut < good.size(); cut += 3) {
        MeshCollision world(nullptr);
        std::vector<uint8_t> shortBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(world.ReadCollisionBytes(shortBytes)) << cut;
        EXPECT_TRUE(world.mData->mParts.empty());
        EXPECT_TRUE(world.mChildren.empty());
    }
    std::vector<uint8_t> huge = good;
    // The box takes 24 bytes, so bytes 24 to 27 are the top node's child count. With the low byte
    // first, the count of 1 becomes 0x7F0000FF, about 2.1 billion, which must be refused.
    huge[24] = 0xFF;  // a child count far beyond the data
    huge[27] = 0x7F;
    MeshCollision world(nullptr);
    EXPECT_FALSE(world.ReadCollisionBytes(huge));
    // One byte left over after a complete tree is an error too: the reader has to end exactly at
    // the end of the data.
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    EXPECT_FALSE(world.ReadCollisionBytes(trailing));
}

// The collected pointers lead straight into the stored triangles, so a caller can reshape the mesh
// through them. An index built for the old positions would then be wrong, which is why collecting
// drops it before any corner has moved.
TEST(MeshCollisionTest, CollectTrianglesInBoxHandsOutCornersAndDropsTheIndex) {
    auto world = fixtures::CollisionWorld(
        NodeLayout{{}, {NodeLayout{{PartLayout{"WAVE", fixtures::Floor(10)}, PartLayout{"E:X", fixtures::Floor(3)}}, {}}}});
    MeshCollision* leaf = world->CollisionChild(0);
    EXPECT_NE(leaf->Index(), nullptr);
    std::vector<MeshVertex*> corners;
    world->CollectTrianglesInBox(BoundingBox(Vec3(-10, -1, -10), Vec3(0, 1, 0)), corners);
    // Every corner inside counts, once per triangle, hidden parts too.
    size_t expected = 0;
    for (auto& part : leaf->mData->mParts) {
        for (const MeshTriangle& t : part->mTriangles) {
            // Height needs no test here, since both floors lie at 0 and the box spans -1 to 1. A
            // corner shared by two triangles is stored in both and so counts twice.
            for (const MeshVertex& v : t.v) expected += (v.x <= 0 && v.z <= 0) ? 1 : 0;
        }
    }
    EXPECT_EQ(corners.size(), expected);
    EXPECT_EQ(leaf->Index(), nullptr);
    // A moved corner is seen by the next sweep.
    for (MeshVertex* v : corners) v->y = 4.0f;
    const Contact hit = DropOnto(*world, Vec3(-9, 20, -9));
    ASSERT_TRUE(hit.HasHit());
    // The lifted corners tilt the floor, so the drop near one of them lands well above 0.5; a
    // sweep against the old flat triangles would report about 0.
    EXPECT_GT(hit.mPoint.y, 0.5f);
}

// --- The debug view -------------------------------------------------------------

// What the debug view asks of the drawing side, in order.
class DrawRecorder : public MeshRenderer {
public:
    // Pointers are kept without copying, so a test can check that the very same matrix or triangle
    // list was passed. The objects behind them must outlive the record.
    struct Call {
        std::string what;  // "world", "3d" or "tris"
        const Matrix* world = nullptr;
        const std::vector<MeshTriangle>* triangles = nullptr;
        MeshRgba color;
    };

    // Installs itself for its own lifetime. The destructor installs null and not the previous
    // renderer, so recorders must not be nested.
    DrawRecorder() { MeshRenderer::Install(this); }
    ~DrawRecorder() override { MeshRenderer::Install(nullptr); }

    void SetWorld(const Matrix* world) override { calls.push_back({"world", world, nullptr, {}}); }
    void Begin3D() override { calls.push_back({"3d", nullptr, nullptr, {}}); }
    void DrawColoredTriangles(const std::vector<MeshTriangle>& triangles,
                              const MeshRgba& color) override {
        calls.push_back({"tris", nullptr, &triangles, color});
    }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }

    std::vector<Call> calls;
};

// The top has no parts of its own. The second leaf mixes the cases that matter for drawing: an N:
// part, a part without triangles, an E: part and an unnamed one.
NodeLayout DebugViewTree() {
    const Tri wall{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    return NodeLayout{{},
                    {NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(10)}}, {}},
                     NodeLayout{{PartLayout{"N:GOAL", {wall}}, PartLayout{"EMPTY", {}},
                               PartLayout{"E:LIMIT", fixtures::Floor(2)}, PartLayout{"", {wall}}},
                              {}}}};
}

// Covers a built collision, an instance of it and a world made from null, so Draw has to cope with
// a missing renderer for each. The opening check fails if an earlier test left its renderer
// installed.
TEST(MeshCollisionTest, DrawWithoutARendererDoesNothing) {
    ASSERT_EQ(MeshRenderer::Current(), nullptr);
    auto visual = fixtures::VisualWorld(DebugViewTree());
    ASSERT_TRUE(visual);
    MeshCollision collision(*visual);
    MeshCollision instance(collision);
    MeshCollision empty(nullptr);
    for (MeshCollision* world : {&collision, &instance, &empty}) {
        world->Draw(true, 1);
        world->Draw(false, 2);
    }
    EXPECT_EQ(collision.CollisionChild(0)->mData->mParts[0]->mTriangles.size(), 2u);
    // The geometry core's own renderer draws nothing either.
    MeshRenderer quiet;
    MeshRenderer::Install(&quiet);
    collision.Draw(true, 1);
    // The quiet renderer is a local, so it must be uninstalled before it goes out of scope or the
    // global pointer would dangle.
    MeshRenderer::Install(nullptr);
}

TEST(MeshCollisionTest, DrawShowsEveryPartRedOrGreenChildrenFirst) {
    auto visual = fixtures::VisualWorld(DebugViewTree());
    ASSERT_TRUE(visual);
    visual->MultiplyTransform(Matrix::Translation(3, 0, 0));
    MeshCollision collision(*visual);
    DrawRecorder recorder;
    collision.Draw(true, 1);
    // The top sets its world and the 3D mode. The first leaf then sets its world and draws one
    // part, and the second sets its world and draws three of its four, as the part without
    // triangles is skipped.
    const std::vector<std::string> expected = {"world", "3d", "world", "tris", "world",
                                               "tris",  "tris", "tris"};
    // Stopping here on a mismatch also guards the loop further down: exactly four triangle calls
    // are recorded, so the index into the four-entry table stays in range.
    ASSERT_EQ(recorder.Kinds(), expected);
    for (const auto& c : recorder.calls) {
        if (c.what == "world") {
            EXPECT_EQ(c.world, visual->mTransform);
        }
    }
    const MeshRgba red{1, 0, 0, 1}, green{0, 1, 0, 1};
    MeshCollision* floor = collision.CollisionChild(0);
    MeshCollision* leaf = collision.CollisionChild(1);
    struct Expect {
        const std::vector<MeshTriangle>* triangles;
        MeshRgba color;
    };
    const Expect drawn[] = {{&floor->mData->mParts[0]->mTriangles, red},
                            {&leaf->mData->mParts[0]->mTriangles, green},   // N: blocks and reports
                            {&leaf->mData->mParts[2]->mTriangles, green},   // E: hidden trigger
                            {&leaf->mData->mParts[3]->mTriangles, red}};    // unnamed
    size_t at = 0;
    for (const auto& c : recorder.calls) {
        if (c.what != "tris") continue;
        SCOPED_TRACE(at);
        EXPECT_EQ(c.triangles, drawn[at].triangles);
        EXPECT_EQ(c.color, drawn[at].color);
        ++at;
    }

    // Below the top no mode is set; a node indexing root vertices shows
    // nothing of its own.
    recorder.calls.clear();
    leaf->mWorldData->mRootVertices = true;
    collision.Draw(false, 1);
    // With false, the 3D mode call is gone. The flagged leaf still sets its world, the last entry,
    // but no triangle call follows it, while its sibling draws as before.
    EXPECT_EQ(recorder.Kinds(), (std::vector<std::string>{"world", "world", "tris", "world"}));
}

}  // namespace
