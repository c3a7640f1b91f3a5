// The Beginner and Intermediate courses played with the game's collision, as
// the Warm-Up is: a ball steered from safe spot to safe spot reaches the
// goal, on the Intermediate over the lowered bridge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuiltContent.h"
#include "framework/geometry/MeshCollider.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"

namespace {

constexpr float kRadius = 26.0f;
constexpr float kPush = 1.05f * 0.12f;
constexpr float kStrengthPerLevel = 3.28f * 12.0f / (kRadius / 4.25f);

// A player's ball on the course at full gravity, steered toward a point.
struct PlainBall {
    explicit PlainBall(std::vector<MeshCollision*> worlds) : mWorlds(std::move(worlds)), mCollider(&mWorlds) {
        mCollider.mBounceBase = 0.5f;
        mCollider.mImpactSteps = 10;
        mMover.mRadius = kRadius;
        mMover.mSpeedCap = 5.0f;
        mMover.SetGravityStrength(5.0f * kStrengthPerLevel);
        mMover.AddCollider(&mCollider);
    }
    void Step(Vec3 toward) {
        toward.y = 0;
        Vec3 push;
        if (!toward.IsZero()) {
            toward.SetLength(kPush);
            push = toward;
        }
        mMover.Move(mPosition, mPosition, push, Vec3(kRadius, kRadius, kRadius), 0.01f);
        for (const TouchRecord& t : mMover.mTouches)
            if (t.mPart && t.mPart->Name()) mTouched.push_back(t.mPart->Name());
    }
    bool Touched(const std::string& part) const {
        for (const std::string& t : mTouched)
            if (t == part) return true;
        return false;
    }
    std::vector<MeshCollision*> mWorlds;
    MeshCollider mCollider;
    Mover mMover;
    Vec3 mPosition;
    std::vector<std::string> mTouched;
};

std::vector<Vec3> Route(MeshWorld& world, Vec3 goal) {
    std::vector<Vec3> route;
    for (const NamedPoint& p : world.mWorldData->mPoints)
        if (p.mName.rfind("SAFESPOT", 0) == 0) route.push_back(p.mPosition);
    route.push_back(goal);
    return route;
}

// Steps until the goal or the limit; the number of steps, or -1 on a fall.
int Roll(PlainBall& ball, const std::vector<Vec3>& route, int limit) {
    size_t next = 0;
    for (int step = 0; step < limit; ++step) {
        while (next + 1 < route.size() && std::hypot(ball.mPosition.x - route[next].x,
                                                     ball.mPosition.z - route[next].z) < 80.0f)
            ++next;
        ball.Step(route[next] - ball.mPosition);
        if (ball.Touched("E:LIMIT")) return -1;
        if (ball.Touched("N:GOAL")) return step;
    }
    return limit;
}

struct RaceCase {
    const char* world;
    Vec3 goal;  // the middle of the goal pad
};

TEST(RacePlay, EachCourseIsRolledFromItsStartToItsGoal) {
    ASSERT_TRUE(readback::Built().result.ok);
    const RaceCase cases[] = {
        {"levels\\levelcascade", Vec3(0, -300, 4600)},
        {"levels\\level2", Vec3(-2500, 0, 1360)},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.world);
        auto world = readback::World(c.world);
        MeshCollision course(*world);
        std::vector<MeshCollision*> worlds{&course};
        // The Intermediate bridge lowered at its point.
        std::unique_ptr<MeshWorld> bridge;
        std::unique_ptr<MeshCollision> bridgeCollision;
        bool hasBridge = false;
        const Vec3 pivot = world->FindPoint("BRIDGE", &hasBridge);
        if (hasBridge) {
            bridge = readback::World("Levels\\Level2-Bridge");
            bridge->MultiplyTransform(Matrix::Translation(pivot.x, pivot.y, pivot.z));
            bridgeCollision = std::make_unique<MeshCollision>(*bridge);
            worlds.push_back(bridgeCollision.get());
        }
        PlainBall ball(worlds);
        ball.mPosition = world->FindPoint("START1-1") + Vec3(0, kRadius, 0);
        const int steps = Roll(ball, Route(*world, c.goal), 60 * 88);
        EXPECT_GE(steps, 0) << "fell at (" << ball.mPosition.x << ", " << ball.mPosition.z << ")";
        EXPECT_TRUE(ball.Touched("N:GOAL")) << "stopped at (" << ball.mPosition.x << ", " << ball.mPosition.y
                                            << ", " << ball.mPosition.z << ")";
        if (hasBridge) {
            EXPECT_TRUE(ball.Touched("N:BRIDGE"));
        }
    }
}

TEST(RacePlay, TheRaisedBridgeLeavesTheGapOpen) {
    ASSERT_TRUE(readback::Built().result.ok);
    auto world = readback::World("levels\\level2");
    MeshCollision course(*world);
    PlainBall ball({&course});
    ball.mPosition = world->FindPoint("SAFESPOT06") + Vec3(0, kRadius, 0);
    // Straight on over the gap with no bridge there: the ball falls.
    EXPECT_EQ(Roll(ball, {Vec3(-2500, 0, 1360)}, 20 * 88), -1);
}

}  // namespace
