/*
 * Checks the triangle index against exhaustive work at two levels. The first tests compare the
 * candidates that Query returns with a plain loop over bounds, and cover NaN, huge and empty
 * input. The last test builds random worlds, runs the same motion through RunSteps with mUseIndex
 * off and then on, and demands bit-identical positions, velocities, contacts and touches. Both
 * runs share one world object but build their own collider and mover, so no motion state leaks
 * from one into the other. Fixed seeds make a failing world and sweep number repeatable with the
 * same toolchain.
 */
#include "framework/geometry/CollisionIndex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "CollisionFixtures.h"
#include "framework/geometry/MeshCollider.h"
#include "framework/geometry/Mover.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;
using fixtures::Tri;

MeshTriangle Make(const Vec3& a, const Vec3& b, const Vec3& c) {
    return MeshCollision::MakeTriangle(a, b, c);
}

// Result numbers count through the parts in the order given: with 134 triangles in a and 266 in b,
// number 133 is the last of a and number 134 is b[0]. The expected list is built with the same
// numbering.
TEST(CollisionIndexTest, QueryFindsEveryTouchingTriangleInOrder) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(-200, 200);
    std::uniform_real_distribution<float> size(0, 30);
    std::vector<MeshTriangle> a;
    std::vector<MeshTriangle> b;
    for (int i = 0; i < 400; ++i) {
        const Vec3 p(at(random), at(random) * 0.1f, at(random));
        const MeshTriangle t = Make(p, p + Vec3(size(random), 0, 0), p + Vec3(0, size(random), size(random)));
        (i % 3 == 0 ? a : b).push_back(t);
    }
    const std::vector<const std::vector<MeshTriangle>*> parts{&a, &b};
    CollisionIndex index(parts);
    ASSERT_EQ(index.TriangleCount(), 400u);
    std::vector<std::uint32_t> found;
    for (int q = 0; q < 300; ++q) {
        const Vec3 lo(at(random), at(random) * 0.1f, at(random));
        const BoundingBox box(lo, lo + Vec3(size(random), size(random), size(random)));
        index.Query(box, found);
        // std::includes below needs both ranges sorted. The expected list is ascending by
        // construction, so only the query result has to be checked.
        ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
        std::vector<std::uint32_t> expected;
        for (std::uint32_t i = 0; i < 400; ++i) {
            const MeshTriangle& t = i < a.size() ? a[i] : b[i - a.size()];
            BoundingBox tb;
            for (const MeshVertex& v : t.v) tb.Extend(v.x, v.y, v.z);
            // Bounds overlap decides what must be found. The index may return more than this,
            // which is why the check asks for a superset and not for equality.
            if (tb.Overlaps(box)) expected.push_back(i);
        }
        // Every touching triangle is among the candidates.
        EXPECT_TRUE(std::includes(found.begin(), found.end(), expected.begin(), expected.end()));
    }
}

TEST(CollisionIndexTest, OddCoordinatesAndBoxesFallBackSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Finite, but near the top of the float range: the extent from -huge to huge is 6e38 and
    // overflows to infinity, so cell arithmetic on it cannot be relied on.
    const float huge = 3e38f;
    std::vector<MeshTriangle> tris{Make({0, 0, 0}, {0, 0, 1}, {1, 0, 0}),
                                   Make({nan, 0, 0}, {0, 0, 1}, {1, 0, 0}),
                                   Make({-huge, 0, 0}, {huge, 0, 1}, {1, 0, huge})};
    CollisionIndex index({&tris});
    std::vector<std::uint32_t> found;
    index.Query(BoundingBox(Vec3(-1, -1, -1), Vec3(2, 2, 2)), found);
    // Triangle 1 has a NaN corner, so no ordered comparison on that coordinate holds, yet it must
    // stay a candidate. Dropping it would make the indexed walk skip a triangle that the literal
    // walk visits.
    EXPECT_EQ(found, (std::vector<std::uint32_t>{0, 1, 2}));
    // A box with a NaN corner cannot rule anything out, so all three triangles come back.
    index.Query(BoundingBox(Vec3(nan, 0, 0), Vec3(1, 1, 1)), found);
    EXPECT_EQ(found.size(), 3u);
    CollisionIndex empty({});
    // found still holds three numbers from the previous query. An empty result shows that Query
    // replaces the old contents even when the index has no triangles.
    empty.Query(BoundingBox(Vec3(), Vec3(1, 1, 1)), found);
    EXPECT_TRUE(found.empty());
}

// --- The indexed walk against the literal one ----------------------------------

float Rand(std::mt19937& r, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(r);
}

// The language leaves the order of the three draws open, so the components may swap values between
// toolchains. The tests stand regardless, because both sides of a comparison use the vectors
// already drawn.
Vec3 RandVec(std::mt19937& r, float lo, float hi) { return Vec3(Rand(r, lo, hi), Rand(r, lo, hi), Rand(r, lo, hi)); }

// A soup of floor-ish, wall-ish and random triangles over a few leaves.
NodeLayout RandomWorld(std::mt19937& r) {
    // The prefixes mix parts that block, parts that block and record touches, and parts that only
    // record touches, so the order in which triangles are visited affects the outcome.
    const char* names[] = {"FLOOR", "N:PAD", "E:TRIGGER", "WALL", "", "N:GOAL"};
    NodeLayout root;
    const int leaves = 1 + static_cast<int>(r() % 4);
    for (int l = 0; l < leaves; ++l) {
        NodeLayout leaf;
        const Vec3 centre = RandVec(r, -150, 150);
        const int parts = 1 + static_cast<int>(r() % 4);
        for (int p = 0; p < parts; ++p) {
            PartLayout part{names[r() % 6], {}};
            const int count = 5 + static_cast<int>(r() % 60);
            for (int i = 0; i < count; ++i) {
                const Vec3 a = centre + RandVec(r, -120, 120);
                const float s = Rand(r, 2, 60);
                Tri t;
                switch (r() % 3) {
                    // Nearly level and facing up: the cross product of the two edges has the y
                    // component s * s, while the heights vary by at most 2.
                    case 0: t = {a, a + Vec3(0, Rand(r, -2, 2), s), a + Vec3(s, Rand(r, -2, 2), 0)}; break;
                    // Faces +z and leans by up to 45 degrees, since the depth offset is at most as
                    // large as the height s.
                    case 1: t = {a, a + Vec3(s, 0, 0), a + Vec3(0, s, Rand(r, -s, s))}; break;
                    default: t = {a, a + RandVec(r, -s, s), a + RandVec(r, -s, s)}; break;
                }
                if (r() % 40 == 0) t.c = t.b;  // now and then a triangle without area
                part.triangles.push_back(t);
            }
            leaf.parts.push_back(part);
        }
        root.children.push_back(leaf);
    }
    return root;
}

// Stricter than ==: +0 and -0 differ, while two NaNs with the same bits agree. The index may only
// skip triangles, never change the arithmetic, so no rounding difference is accepted.
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

::testing::AssertionResult SameContact(const Contact& a, const Contact& b) {
    // Part and world pointers can be compared directly because both runs walk the same world
    // object.
    if (a.mResponseKind != b.mResponseKind || a.mHitKind != b.mHitKind || a.mPart != b.mPart ||
        a.mWorld != b.mWorld || a.mBall != b.mBall || !SameBits(a.mDistance, b.mDistance) ||
        !SameBits(a.mPoint, b.mPoint) || !SameBits(a.mNormal, b.mNormal) ||
        !SameBits(a.mImpact, b.mImpact) || !SameBits(a.mVelocityBefore, b.mVelocityBefore) ||
        !SameBits(a.mVelocityAfter, b.mVelocityAfter) ||
        !SameBits(a.mAirborneVelocity, b.mAirborneVelocity) ||
        !SameBits(a.mAirborneTime, b.mAirborneTime) || !SameBits(a.mSpherePoint, b.mSpherePoint)) {
        // Only the distances are printed. Two equal numbers in the message mean that some other
        // field differs.
        return ::testing::AssertionFailure() << "contacts differ (distance " << a.mDistance << " vs "
                                             << b.mDistance << ")";
    }
    return ::testing::AssertionSuccess();
}

// Position and velocity are those after the last step, while contacts and touches pile up over all
// steps, so a difference in an early step still shows.
struct StepResult {
    Vec3 position;
    Vec3 velocity;
    std::vector<Contact> contacts;
    std::vector<TouchRecord> touches;
};

StepResult RunSteps(MeshCollision& world, bool useIndex, const Vec3& start, const Vec3& velocity,
                    const Vec3& radii, float airborne, int steps) {
    // Declared before the collider that receives its address, so it is destroyed after it.
    std::vector<MeshCollision*> worlds{&world};
    MeshCollider collider(&worlds);
    collider.mUseIndex = useIndex;
    Mover mover;
    mover.AddCollider(&collider);
    mover.SetVelocity(velocity);
    mover.mAirborneTime = airborne;
    StepResult result;
    result.position = start;
    for (int i = 0; i < steps; ++i) {
        // The position is both input and output, so each step starts where the last one ended.
        mover.Move(result.position, result.position, Vec3(), radii, 0.01f);
        result.contacts.insert(result.contacts.end(), mover.mContacts.begin(), mover.mContacts.end());
        result.touches.insert(result.touches.end(), mover.mTouches.begin(), mover.mTouches.end());
    }
    result.velocity = mover.mVelocity;
    return result;
}

TEST(CollisionIndexTest, IndexedWalkGivesTheLiteralWalksContactsOnRandomSweeps) {
    std::mt19937 random(20240611);
    int sweeps = 0;
    int withHits = 0;
    for (int w = 0; w < 12; ++w) {
        const NodeLayout layout = RandomWorld(random);
        // First corners in the layout's own coordinates, collected before the world gets its
        // transform below.
        std::vector<Vec3> corners;
        for (const NodeLayout& leaf : layout.children) {
            for (const PartLayout& part : leaf.parts) {
                for (const Tri& t : part.triangles) corners.push_back(t.a);
            }
        }
        auto world = fixtures::CollisionWorld(layout);
        ASSERT_TRUE(world);
        // Worlds cycle through three kinds: untransformed, turned about y, and stretched in y with
        // a shift along x. The index has to agree under each.
        if (w % 3 == 1) world->MultiplyTransform(Matrix::RotationY(Rand(random, -3, 3)));
        if (w % 3 == 2) {
            Matrix m;
            m.Scale(1.0f, Rand(random, 0.5f, 2.0f), 1.0f);
            m.Translate(Rand(random, -20, 20), 0, 0);
            world->MultiplyTransform(m);
        }
        for (int s = 0; s < 250; ++s) {
            const float r = Rand(random, 1, 30);
            // Every fourth sweep uses an ellipsoid. The step count below also follows s % 4, so
            // those sweeps are the ones with a single step.
            const Vec3 radii = (s % 4 == 0) ? Vec3(r, r * Rand(random, 0.5f, 1.5f), r) : Vec3(r, r, r);
            // Near the geometry, so that most sweeps meet some.
            const Vec3 start = corners[random() % corners.size()] + RandVec(random, -40, 40);
            // The speed runs from almost nothing up to 80 * sqrt(3), about 139, which covers both
            // barely moving bodies and sweeps longer than most triangles.
            const Vec3 velocity = RandVec(random, -1, 1) * Rand(random, 0.001f, 80);
            const float airborne = Rand(random, 0, 0.3f);
            const int steps = 1 + s % 4;
            const StepResult literal = RunSteps(*world, false, start, velocity, radii, airborne, steps);
            const StepResult indexed = RunSteps(*world, true, start, velocity, radii, airborne, steps);
            ++sweeps;
            ASSERT_TRUE(SameBits(literal.position, indexed.position)) << "world " << w << " sweep " << s;
            ASSERT_TRUE(SameBits(literal.velocity, indexed.velocity)) << "world " << w << " sweep " << s;
            // Stops here on a mismatch, because the loop below indexes both lists with one
            // counter.
            ASSERT_EQ(literal.contacts.size(), indexed.contacts.size());
            bool hit = false;
            for (size_t i = 0; i < literal.contacts.size(); ++i) {
                ASSERT_TRUE(SameContact(literal.contacts[i], indexed.contacts[i]))
                    << "world " << w << " sweep " << s << " contact " << i;
                hit = hit || literal.contacts[i].HasHit();
            }
            withHits += hit ? 1 : 0;
            ASSERT_EQ(literal.touches.size(), indexed.touches.size());
            for (size_t i = 0; i < literal.touches.size(); ++i) {
                EXPECT_EQ(literal.touches[i].mPart, indexed.touches[i].mPart);
                EXPECT_EQ(literal.touches[i].mWorld, indexed.touches[i].mWorld);
                EXPECT_TRUE(SameBits(literal.touches[i].mPoint, indexed.touches[i].mPoint));
                EXPECT_TRUE(SameBits(literal.touches[i].mNormal, indexed.touches[i].mNormal));
            }
        }
    }
    // The sweeps must actually meet geometry for the comparison to mean much.
    EXPECT_GT(withHits, sweeps / 5);
}

}  // namespace
