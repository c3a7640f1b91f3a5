#include "framework/geometry/Mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CollisionFixtures.h"
#include "framework/geometry/MeshCollider.h"

namespace {

constexpr float kDt = 0.01f;

// A floor at y = height that answers like a slide: enough to drive the
// mover's own loop without a world.
class FloorCollider : public Collider {
public:
    explicit FloorCollider(float height) : mHeight(height) {}
    void Collide(SweepPacket& packet, Contact& contact) override {
        ++mCollides;
        const float bottom = packet.mBasePoint.y - 1.0f;
        if (packet.mVelocity.y >= 0.0f) return;
        const float t = (bottom - mHeight) / -packet.mUnitVelocity.y;
        if (t < 0.0f || t > packet.mLength) return;
        if (contact.HasHit() && !(t < contact.mDistance)) return;
        contact.mHitKind = HitKind::Face;
        contact.mDistance = t;
        contact.mPoint = packet.mBasePoint + packet.mUnitVelocity * t - Vec3(0, 1, 0);
        contact.mNormal = Vec3(0, 1, 0);
        contact.mCollider = this;
    }
    Vec3& Respond(Vec3& out, Mover& mover, SweepPacket& packet, Contact& contact,
                  float) override {
        contact.mResponseKind = ResponseKind::Slide;
        Vec3 along = packet.mVelocity;
        along.y = 0;
        packet.mBasePoint = contact.mPoint + Vec3(0, 1.0001f, 0);
        packet.SetVelocity(along);
        mover.mVelocity.y = 0;
        out = packet.mBasePoint;
        return out;
    }
    float mHeight;
    int mCollides = 0;
};

TEST(MoverTest, Defaults) {
    Mover mover;
    EXPECT_EQ(mover.mIterations, 3);
    EXPECT_FLOAT_EQ(mover.mFriction, 0.555f);
    EXPECT_FLOAT_EQ(mover.mSpeedCap, 1000.0f);
    EXPECT_FLOAT_EQ(mover.mRadius, 25.0f);
    EXPECT_NEAR(mover.mGravityStrength, 26.7648f, 1e-4f);
    EXPECT_EQ(mover.mGravity, Vec3(0, -1, 0) * mover.mGravityStrength);
    EXPECT_TRUE(mover.mCollide);
    EXPECT_TRUE(mover.mRecording);
    EXPECT_EQ(mover.mLastContactNormal, Vec3(0, 0, 0));
}

TEST(MoverTest, FreeFallAddsGravityAndFriction) {
    Mover mover;
    mover.mCollide = false;
    mover.SetVelocity(Vec3(10, 0, 0));
    Vec3 p(0, 100, 0);
    mover.Move(p, p, Vec3(), Vec3(25, 25, 25), kDt);
    EXPECT_NEAR(p.x, 9.9445f, 1e-5f);  // friction 0.99445 per step
    EXPECT_NEAR(mover.mVelocity.y, -0.401472f, 1e-6f);
    EXPECT_NEAR(mover.mAirborneTime, 0.01f, 1e-7f);
    ASSERT_EQ(mover.mContacts.size(), 1u);
    EXPECT_EQ(mover.mContacts[0].mResponseKind, ResponseKind::Airborne);
    EXPECT_NEAR(mover.mContacts[0].mAirborneTime, 0.01f, 1e-7f);
    mover.Move(p, p, Vec3(), Vec3(25, 25, 25), kDt);
    EXPECT_NEAR(mover.mVelocity.y, -0.401472f * 0.99445f - 0.401472f, 1e-5f);
    EXPECT_EQ(mover.mContacts.size(), 1u);  // the previous step's records are gone
}

TEST(MoverTest, SpeedCapOnPushes) {
    struct Case {
        Vec3 velocity, impulse;
        float speedAfterPush;
    };
    const Case cases[] = {
        {{3, 0, 0}, {0, 4, 0}, 5},     // under the cap: added as it is
        {{8, 0, 0}, {0, 8, 0}, 10},    // capped at exactly the cap
        {{20, 0, 0}, {0, 5, 0}, 20},   // already faster: keeps its speed
    };
    for (const Case& c : cases) {
        Mover mover;
        mover.mSpeedCap = 10.0f;
        mover.mCollide = false;
        mover.mFriction = 0.0f;
        mover.mGravityStrength = 0.0f;
        mover.SetVelocity(c.velocity);
        Vec3 p;
        mover.Move(p, p, c.impulse, Vec3(1, 1, 1), kDt);
        EXPECT_NEAR(p.Length(), c.speedAfterPush, 1e-4f);
    }
}

TEST(MoverTest, BodyAtRestTestsNothingAndStaysAirborne) {
    Mover mover;
    FloorCollider floor(0.0f);
    mover.AddCollider(&floor);
    mover.mGravityStrength = 0.0f;
    Vec3 p(0, 30, 0);
    for (int step = 0; step < 3; ++step) mover.Move(p, p, Vec3(), Vec3(25, 25, 25), kDt);
    EXPECT_EQ(p, Vec3(0, 30, 0));
    EXPECT_EQ(floor.mCollides, 0);
    EXPECT_NEAR(mover.mAirborneTime, 0.03f, 1e-6f);
}

TEST(MoverTest, SlideLandsOnTheFloorAndScalesTheContact) {
    Mover mover;
    FloorCollider floor(0.0f);
    mover.AddCollider(&floor);
    EXPECT_EQ(floor.mMover, &mover);
    mover.mFriction = 0.0f;
    mover.SetVelocity(Vec3(0, -10, 0));
    mover.mAirborneTime = 0.5f;
    const Vec3 radii(2, 2, 2);
    Vec3 p(0, 5, 0);
    mover.Move(p, p, Vec3(), radii, kDt);
    // Lands 1.0001 radii above the floor.
    EXPECT_NEAR(p.y, 2.0002f, 1e-4f);
    EXPECT_EQ(mover.mAirborneTime, 0.0f);
    ASSERT_EQ(mover.mContacts.size(), 1u);
    const Contact& c = mover.mContacts[0];
    EXPECT_NEAR(c.mPoint.y, 0.0f, 1e-5f);  // back in world units
    EXPECT_NEAR(c.mAirborneTime, 0.5f, 1e-6f);
}

TEST(MoverTest, AtMostTheIterationCountOfPasses) {
    // A collider that always hits and leaves the motion unchanged.
    class Wall : public Collider {
    public:
        void Collide(SweepPacket&, Contact& contact) override {
            contact.mHitKind = HitKind::Face;
            contact.mCollider = this;
            ++mPasses;
        }
        Vec3& Respond(Vec3& out, Mover&, SweepPacket& packet, Contact&, float) override {
            out = packet.mBasePoint;
            return out;
        }
        int mPasses = 0;
    } wall;
    Mover mover;
    mover.AddCollider(&wall);
    mover.SetVelocity(Vec3(5, 0, 0));
    Vec3 p;
    mover.Move(p, p, Vec3(), Vec3(1, 1, 1), kDt);
    EXPECT_EQ(wall.mPasses, 3);
    EXPECT_EQ(mover.mContacts.size(), 3u);
    mover.mRecording = false;
    mover.Move(p, p, Vec3(), Vec3(1, 1, 1), kDt);
    EXPECT_EQ(mover.mContacts.size(), 3u);  // kept while not recording
}

TEST(MoverTest, StopAndClearFriction) {
    Mover mover;
    mover.SetVelocity(Vec3(1, 2, 3));
    mover.mAirborneTime = 4;
    mover.Stop();
    EXPECT_EQ(mover.mVelocity, Vec3());
    EXPECT_EQ(mover.mAirborneTime, 0.0f);
    mover.ClearFriction();
    EXPECT_EQ(mover.mFriction, 0.0f);
    FloorCollider floor(0);
    mover.AddCollider(&floor);
    mover.ClearColliders();
    EXPECT_TRUE(mover.mColliders.empty());
}

// A ball of radius 25 pushed 15 units into a surface (by moving machinery,
// say): the step that moves it puts it back 1.0001 radii out along the
// surface normal and answers as a bounce off that surface.
TEST(MoverTest, AnEmbeddedStartIsPushedOutAlongTheNormal) {
    using fixtures::NodeLayout;
    using fixtures::PartLayout;
    const float r = 25.0f;
    const float friction = 0.99445f;
    const float gravityStep = 0.401472f;
    const float clear = 1.0001f * r;
    // The move's length in radii, and the -0.6 of the embedded contact added
    // to what is left of it.
    const float left = 5.0f * friction / r + 0.6f;
    struct Case {
        const char* name;
        std::vector<fixtures::Tri> surface;
        Vec3 start, velocity;
        Vec3 point, normal;  // the embedded contact, in world units
        Vec3 end;
        Vec3 velocityAfter;  // before this step's gravity
        size_t contacts;
    };
    const Case cases[] = {
        // Falling into a floor: D = 1.1 leaves a tenth of the speed at every
        // pass; the second and third passes meet the floor again at the
        // stand-off and roll. (Away from the floor's inner diagonal, whose
        // edge test would tie with the face up to rounding.)
        {"inside a floor", fixtures::Floor(500), {100, 10, 50}, {0, -5, 0}, {100, 0, 50},
         {0, 1, 0}, {100, clear, 50}, {0, -5.0f * friction * 0.001f, 0}, 3},
        // Running into a wall: D = 0.1, reflected with nine tenths of its
        // speed, and the rest of the move (grown by the 0.6) carries it off.
        {"inside a wall",
         {{{100, -10, -5000}, {100, -10, 5000}, {100, 200, -5000}},
          {{100, 200, -5000}, {100, -10, 5000}, {100, 200, 5000}}},
         {90, 50, 0}, {5, 0, 0}, {100, 50, 0}, {-1, 0, 0},
         {100 - clear - 0.9f * left * r, 50, 0}, {-5.0f * friction * 0.9f, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = fixtures::CollisionWorld(NodeLayout{{PartLayout{"SURFACE", c.surface}}, {}});
        ASSERT_TRUE(world);
        std::vector<MeshCollision*> worlds{world.get()};
        MeshCollider collider(&worlds);
        Mover mover;
        mover.AddCollider(&collider);
        mover.SetVelocity(c.velocity);
        Vec3 p = c.start;
        mover.Move(p, c.start, Vec3(), Vec3(r, r, r), kDt);
        EXPECT_NEAR(p.x, c.end.x, 1e-3f);
        EXPECT_NEAR(p.y, c.end.y, 1e-3f);
        EXPECT_NEAR(p.z, c.end.z, 1e-3f);
        // At least the stand-off clear of the surface.
        EXPECT_GE((p - c.point).Dot(c.normal), clear - 1e-3f);
        EXPECT_EQ(mover.mAirborneTime, 0.0f);
        ASSERT_EQ(mover.mContacts.size(), c.contacts);
        const Contact& first = mover.mContacts[0];
        // The embedded contact is answered as a bounce: an impact, since no
        // surface was met before.
        EXPECT_EQ(first.mResponseKind, ResponseKind::Impact);
        EXPECT_EQ(first.mHitKind, HitKind::Face);
        EXPECT_NEAR(first.mDistance, -0.6f, 1e-5f);
        EXPECT_NEAR((first.mPoint - c.point).Length(), 0.0f, 1e-3f);
        EXPECT_NEAR((first.mNormal - c.normal).Length(), 0.0f, 1e-5f);
        EXPECT_NEAR(first.mImpact, 1.0f, 1e-5f);
        EXPECT_EQ(first.mCollider, &collider);
        for (size_t i = 1; i < mover.mContacts.size(); ++i) {
            EXPECT_EQ(mover.mContacts[i].mResponseKind, ResponseKind::Rolling) << i;
        }
        EXPECT_NEAR((mover.mLastContactNormal - c.normal).Length(), 0.0f, 1e-5f);
        const Vec3 expected = c.velocityAfter + Vec3(0, -gravityStep, 0);
        EXPECT_NEAR(mover.mVelocity.x, expected.x, 1e-4f);
        EXPECT_NEAR(mover.mVelocity.y, expected.y, 1e-4f);
        EXPECT_NEAR(mover.mVelocity.z, expected.z, 1e-4f);
    }
}

TEST(MoverTest, AnEmbeddedBodyAtRestWaitsForItsFirstMotion) {
    using fixtures::NodeLayout;
    using fixtures::PartLayout;
    auto world = fixtures::CollisionWorld(NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(500)}}, {}});
    std::vector<MeshCollision*> worlds{world.get()};
    MeshCollider collider(&worlds);
    Mover mover;
    mover.AddCollider(&collider);
    const Vec3 radii(25, 25, 25);
    Vec3 p(100, 10, 50);
    // Too slow to be tested: it stays where it was put.
    mover.Move(p, p, Vec3(), radii, kDt);
    EXPECT_EQ(p, Vec3(100, 10, 50));
    ASSERT_EQ(mover.mContacts.size(), 1u);
    EXPECT_EQ(mover.mContacts[0].mResponseKind, ResponseKind::Airborne);
    // Gravity moves it next step, and that step lifts it out.
    mover.Move(p, p, Vec3(), radii, kDt);
    EXPECT_NEAR(p.y, 25.0025f, 1e-3f);
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.z, 50.0f, 1e-4f);
    ASSERT_FALSE(mover.mContacts.empty());
    EXPECT_EQ(mover.mContacts[0].mHitKind, HitKind::Face);
    EXPECT_NEAR(mover.mContacts[0].mDistance, -0.6f, 1e-5f);
    EXPECT_EQ(mover.mAirborneTime, 0.0f);
}

}  // namespace
