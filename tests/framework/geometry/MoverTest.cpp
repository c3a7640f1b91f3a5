#include "framework/geometry/Mover.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
