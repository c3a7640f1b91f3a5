/*
 * Checks how a moving ball meets other balls, using small test balls that each carry their own
 * mover. Most tests run one full movement step, in which the mover sweeps the striker against the
 * collider's list of targets and the collider's response changes the velocities of both balls.
 * Results are read from the returned position, the movers' velocities and the recorded contacts.
 * The last two tests call the collider directly, to fix inputs that a full step would compute
 * itself.
 */
#include "framework/geometry/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/geometry/Mover.h"

namespace {

// Velocities in these tests are distances per step and are not scaled by this time: a speed of 10
// covers up to 10 units in one step.
constexpr float kDt = 0.01f;

class TestBall : public SphereTarget {
public:
    TestBall(Vec3 centre, float radius) : mCentre(centre), mRadius(radius), mMover(this) {
        // The mover's own radius defaults to 25, so it has to be matched to the ball.
        mMover.mRadius = radius;
    }
    Vec3 SphereCentre() const override { return mCentre; }
    float SphereRadius() const override { return mRadius; }
    Mover* SphereMover() override { return &mMover; }
    float KnockDamping() const override { return mDamping; }

    Vec3 mCentre;
    float mRadius;
    // At zero the struck ball takes the full knock, as the head-on test expects.
    float mDamping = 0.0f;
    Mover mMover;
};

// Moves `striker` one step with the others in its sphere collider.
Vec3 Step(TestBall& striker, std::vector<SphereTarget*>& balls) {
    SphereCollider collider(&balls);
    collider.mBounceLoss = 0.0f;
    striker.mMover.AddCollider(&collider);
    striker.mMover.mFriction = 0.0f;
    striker.mMover.mGravityStrength = 0.0f;
    // The step works on a copy, so the striker's stored centre stays at its starting point.
    Vec3 p = striker.mCentre;
    const float r = striker.mRadius;
    striker.mMover.Move(p, p, Vec3(), Vec3(r, r, r), kDt);
    // The collider is local to this function, so the mover must drop its pointer before returning.
    striker.mMover.ClearColliders();
    return p;
}

TEST(SphereColliderTest, HeadOnHitStopsTheStrikerAndKnocksTheOtherOn) {
    TestBall striker(Vec3(0, 0, 0), 1);
    TestBall resting(Vec3(5, 0, 0), 1);
    // The striker is in its own target list, and must not be reported as hitting itself.
    std::vector<SphereTarget*> balls{&striker, &resting};
    striker.mMover.SetVelocity(Vec3(10, 0, 0));
    const Vec3 p = Step(striker, balls);
    // Centres start 5 apart and the radii add up to 2, which leaves a gap of 3 to travel.
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);  // touching, a hair apart
    EXPECT_LT(p.x, 3.0f);
    ASSERT_EQ(striker.mMover.mContacts.size(), 1u);
    const Contact& c = striker.mMover.mContacts[0];
    EXPECT_EQ(c.mHitKind, HitKind::Ball);
    EXPECT_EQ(c.mResponseKind, ResponseKind::Impact);
    EXPECT_EQ(c.mBall, &resting);
    EXPECT_EQ(c.mWorld, nullptr);
    EXPECT_NEAR(c.mImpact, 1.0f, 1e-6f);
    EXPECT_NEAR(c.mNormal.x, -1.0f, 1e-6f);
    EXPECT_NEAR(striker.mMover.mVelocity.x, 0.0f, 1e-5f);
    // The push and the striker's own motion both go into the other ball.
    EXPECT_NEAR(resting.mMover.mVelocity.x, 20.0f, 1e-4f);
    EXPECT_EQ(striker.mMover.mAirborneTime, 0.0f);  // a ball hit counts as a contact
}

TEST(SphereColliderTest, DampingAndBounceLossScaleTheVelocities) {
    TestBall striker(Vec3(0, 0, 0), 1);
    TestBall resting(Vec3(5, 0.5f, 0), 1);
    resting.mDamping = 0.5f;
    std::vector<SphereTarget*> balls{&resting};
    striker.mMover.SetVelocity(Vec3(10, 0, 0));
    // Built here because the Step helper sets the bounce loss to zero.
    SphereCollider collider(&balls);
    collider.mBounceLoss = 0.25f;
    striker.mMover.AddCollider(&collider);
    striker.mMover.mFriction = 0.0f;
    striker.mMover.mGravityStrength = 0.0f;
    Vec3 p;
    striker.mMover.Move(p, p, Vec3(), Vec3(1, 1, 1), kDt);
    ASSERT_EQ(striker.mMover.mContacts.size(), 1u);
    const Contact& c = striker.mMover.mContacts[0];
    EXPECT_GT(c.mImpact, 0.0f);
    EXPECT_LT(c.mImpact, 1.0f);
    // Glancing: the striker carries on along the tangent at its full speed
    // less the bounce loss.
    EXPECT_NEAR(striker.mMover.mVelocity.Length(), 10.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(striker.mMover.mVelocity.Dot(c.mNormal), 0.0f, 1e-4f);
    EXPECT_GT(resting.mMover.mVelocity.x, 0.0f);
}

// In the wide pass the centres stay at least 3 apart, more than the radii sum of 2; in the distant
// case the gap is 48 and the move only 10.
TEST(SphereColliderTest, MissesAndPartingBallsNeverCollide) {
    struct Case {
        const char* name;
        Vec3 other;
        Vec3 velocity;
    };
    const Case cases[] = {
        {"moving apart", {5, 0, 0}, {-10, 0, 0}},
        {"passing wide", {5, 3, 0}, {10, 0, 0}},
        {"too far this step", {50, 0, 0}, {10, 0, 0}},
        {"sideways", {0, 5, 0}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        TestBall striker(Vec3(0, 0, 0), 1);
        TestBall other(c.other, 1);
        std::vector<SphereTarget*> balls{&other};
        striker.mMover.SetVelocity(c.velocity);
        Step(striker, balls);
        ASSERT_EQ(striker.mMover.mContacts.size(), 1u) << c.name;
        // A step that meets nothing still records one contact, so the kind, not the count, shows
        // the miss.
        EXPECT_EQ(striker.mMover.mContacts[0].mResponseKind, ResponseKind::Airborne) << c.name;
        EXPECT_EQ(other.mMover.mVelocity, Vec3()) << c.name;
    }
}

TEST(SphereColliderTest, ImpactNeverBecomesNanAtTheCosineEdge) {
    // Find a direction whose unit vector meets itself at a cosine that
    // rounds past 1, which acos would turn into NaN.
    Vec3 unit;
    bool found = false;
    for (int i = 1; i < 100000 && !found; ++i) {
        unit = Vec3(0.37f * i, 1.0f + 0.013f * i, 0.5f - 0.007f * i).Normalized();
        found = unit.Dot(unit) > 1.0f;
    }
    ASSERT_TRUE(found);
    TestBall striker(Vec3(0, 0, 0), 1);
    TestBall other(Vec3(0, 0, 5), 1);
    std::vector<SphereTarget*> balls{&other};
    SphereCollider collider(&balls);
    striker.mMover.AddCollider(&collider);
    striker.mMover.SetVelocity(unit * 4.0f);
    SweepPacket packet;
    packet.SetVelocity(unit * 4.0f);
    Contact contact;
    contact.mHitKind = HitKind::Ball;
    // Set by hand as the exact reverse of the motion, so that the cosine is the one found above,
    // past 1.
    contact.mNormal = -unit;
    contact.mBall = &other;
    Vec3 out;
    collider.Respond(out, striker.mMover, packet, contact, kDt);
    EXPECT_EQ(contact.mImpact, 1.0f);
    EXPECT_FALSE(std::isnan(striker.mMover.mVelocity.x));
    EXPECT_FALSE(std::isnan(other.mMover.mVelocity.x));
}

TEST(SphereColliderTest, SweepMovingSphereUsesTheRelativeMotion) {
    SphereCollider collider(nullptr);
    float t = 0;
    // Both move right, the other slower: closes at 5 per step from 3 apart.
    ASSERT_TRUE(collider.SweepMovingSphere(Vec3(0, 0, 0), 1, Vec3(10, 0, 0), Vec3(5, 0, 0), 1,
                                           Vec3(5, 0, 0), t));
    // The gap closes after 3/5 of the step, and the striker moves 10 in a step, so the result is
    // 6: a distance along the striker's own path, not a fraction of the step.
    EXPECT_NEAR(t, 3.0f * 10.0f / 5.0f, 1e-4f);
    // With equal velocities the relative motion is zero and the gap stays at 3, so there is no
    // hit.
    EXPECT_FALSE(collider.SweepMovingSphere(Vec3(0, 0, 0), 1, Vec3(10, 0, 0), Vec3(5, 0, 0), 1,
                                            Vec3(10, 0, 0), t));
}

}  // namespace
