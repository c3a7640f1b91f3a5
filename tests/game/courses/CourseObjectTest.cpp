#include "game/courses/CourseObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/courses/Mousetrap.h"
#include "game/courses/SecretUnlock.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;

// A platform that turns about its home by a fixed step each tick and carries
// its riders, the way the spinners do.
class Turntable : public CourseObject {
public:
    Turntable(MeshWorld& source, float degreesPerTick) : CourseObject(nullptr, source), mStep(degreesPerTick) {}
    void AddRider(Ball* ball) override { RefreshRider(ball); }
    bool Update() override {
        mAngle += mStep;
        Matrix turn;
        turn.RotateY(mStep);
        CarryRiders(turn, mHome);
        return true;
    }
    float mAngle = 0.0f;
    float mStep;
};

TEST(CourseObjectTest, ARiderKeepsItsPlaceOnATurningObject) {
    auto world = obstacles::Template("N:SPINNY");
    Turntable table(*world, 2.0f);
    table.mHome = Vec3(100, 0, -50);
    Ball ball(nullptr);
    ball.mPosition = table.mHome + Vec3(40, 26, 0);
    ball.mMover->SetVelocity(Vec3(1, 0, 0));
    const float radius = 40.0f;
    // Touching every tick: carried round, always the same distance from the
    // middle, a quarter turn after 45 ticks, its velocity turned with it.
    for (int tick = 1; tick <= 45; ++tick) {
        table.AddRider(&ball);
        table.Update();
        const Vec3 off = ball.mPosition - table.mHome;
        ASSERT_NEAR(std::hypot(off.x, off.z), radius, 1e-3f) << tick;
        ASSERT_NEAR(off.y, 26.0f, 1e-4f);
    }
    const Vec3 off = ball.mPosition - table.mHome;
    EXPECT_NEAR(std::fabs(off.x), 0.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(off.z), radius, 1e-2f);
    const Vec3 v = ball.mMover->mVelocity;
    EXPECT_NEAR(std::fabs(v.x), 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(v.z), 1.0f, 1e-4f);
    // The velocity turned the same way as the place: it started pointing
    // out from the middle and still does.
    EXPECT_NEAR(off.x * v.x + off.z * v.z, radius, 1e-2f);
}

TEST(CourseObjectTest, ABallRidesForNineTicksAfterItsLastTouch) {
    auto world = obstacles::Template("N:SPINNY");
    Turntable table(*world, 1.0f);
    Ball ball(nullptr);
    ball.mPosition = Vec3(30, 0, 0);
    table.AddRider(&ball);
    table.AddRider(&ball);  // a second touch in the same tick adds no second rider
    EXPECT_EQ(table.RiderCount(), 1);
    int carried = 0;
    for (int tick = 0; tick < 20; ++tick) {
        const Vec3 before = ball.mPosition;
        table.Update();
        if ((ball.mPosition - before).Length() > 1e-4f) ++carried;
    }
    EXPECT_EQ(carried, 9);
    EXPECT_EQ(table.RiderCount(), 0);
}

TEST(CourseObjectTest, AForgottenBallIsNoLongerCarried) {
    auto world = obstacles::Template("N:SPINNY");
    Turntable table(*world, 1.0f);
    Ball ball(nullptr);
    table.AddRider(&ball);
    table.ForgetBall(&ball);
    EXPECT_FALSE(table.Rides(&ball));
    table.Update();
    EXPECT_EQ(table.RiderCount(), 0);
}

TEST(CourseObjectTest, ObjectsThatCarryNothingIgnoreRiders) {
    auto world = obstacles::Template("N:MOUSETRAP");
    Mousetrap trap(nullptr, *world, nullptr);
    Ball ball(nullptr);
    trap.AddRider(&ball);
    EXPECT_EQ(trap.RiderCount(), 0);
}

TEST(CourseObjectTest, ATouchedPartLeadsToItsObjectOfTheRightKindOnly) {
    auto trapWorld = obstacles::Template("N:MOUSETRAP");
    auto trapCollisionTemplate = std::make_unique<MeshCollision>(*trapWorld);
    auto secretWorld = obstacles::Template("N:SECRET");
    auto level = obstacles::Template("N:GOAL");
    MeshCollision levelCollision(*level);

    Mousetrap trap(nullptr, *trapWorld, trapCollisionTemplate.get());
    SecretUnlock secret(nullptr, Vec3(0, 0, 0), *secretWorld);
    ASSERT_NE(trap.Collision(), nullptr);
    ASSERT_NE(secret.Collision(), nullptr);

    // An instanced collision (the trap's) and a built one (the secret's).
    EXPECT_EQ(CourseObject::OwnerOf<Mousetrap>(trap.Collision()), &trap);
    EXPECT_EQ(CourseObject::OwnerOf<SecretUnlock>(secret.Collision()), &secret);
    // Of the other kind, of the level, or of nothing: no object.
    EXPECT_EQ(CourseObject::OwnerOf<SecretUnlock>(trap.Collision()), nullptr);
    EXPECT_EQ(CourseObject::OwnerOf<Mousetrap>(secret.Collision()), nullptr);
    EXPECT_EQ(CourseObject::OwnerOf<Mousetrap>(&levelCollision), nullptr);
    EXPECT_EQ(CourseObject::OwnerOf<Mousetrap>(nullptr), nullptr);
    // The template's own collision leads to the template world, no object.
    EXPECT_EQ(CourseObject::OwnerOf<Mousetrap>(trapCollisionTemplate.get()), nullptr);
}

TEST(CourseObjectTest, ADeepTouchedLeafLeadsBackToItsObject) {
    // An object world two levels deep: the touched leaf climbs through the
    // visual nodes to the object at the top.
    auto source = fixtures::VisualWorld(NodeLayout{
        {}, {NodeLayout{{}, {NodeLayout{{PartLayout{"N:SECRET", fixtures::Floor(20)}}, {}}}}}});
    ASSERT_TRUE(source);
    SecretUnlock secret(nullptr, Vec3(5, 0, 5), *source);
    MeshCollision* collision = secret.Collision();
    ASSERT_NE(collision, nullptr);
    ASSERT_NE(collision->CollisionChild(0), nullptr);
    MeshCollision* leaf = collision->CollisionChild(0)->CollisionChild(0);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(CourseObject::OwnerOf<SecretUnlock>(leaf), &secret);
}

}  // namespace
