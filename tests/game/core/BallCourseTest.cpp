// A ball on the generated Warm-Up course: steered along the course from its
// start pad it reaches the goal; pushed over the edge it falls to the limit.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/MeshWorld.h"
#include "tests/framework/graphics/GraphicsFixture.h"
#include "tests/game/core/BallWorld.h"
#include "tests/support/Missing.h"

namespace {

using balltest::BallWorldTest;

class BallCourseTest : public BallWorldTest {
protected:
    void SetUp() override {
        BallWorldTest::SetUp();
        if (!gametest::HaveContent()) TB_MISSING() << "no generated content in the build";
        mMade = graphicstest::MakeGraphics(800, 600);
        mGame->mGraphics = mMade.graphics.get();
        mCourse = std::make_unique<MeshWorld>(mMade.graphics.get(), "levels\\level1");
        mCollision = std::make_unique<MeshCollision>(*mCourse);
        mBoard->mWorld = mCourse.get();
        mBoard->mCollision = mCollision.get();
        // The route: the safe spots in the order the course lays them out.
        for (int k = 1;; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "SAFESPOT%02d", k);
            bool found = false;
            const Vec3 p = mCourse->FindPoint(name, &found);
            if (!found) break;
            mRoute.push_back(p);
            mBoard->mSafeSpots.Add(const_cast<NamedPoint*>(mCourse->FindNamedPoint(name)));
        }
        bool found = false;
        mStart = mCourse->FindPoint("START1-1", &found);
        ASSERT_TRUE(found);
        ASSERT_GT(mRoute.size(), 5u);
    }
    void TearDown() override {
        if (mGame) mGame->mGraphics = nullptr;
        if (mBoard) {
            mBoard->mCollision = nullptr;
            mBoard->mWorld = nullptr;
        }
        mCollision.reset();
        mCourse.reset();
        BallWorldTest::TearDown();
        mMade = graphicstest::Made();
    }

    Ball* AddRacer() {
        Ball* ball = AddPlayer(0, mStart + Vec3(0, Ball::kPlayerRadius + 1.0f, 0));
        for (int k = 0; k < 20; ++k) ball->Update();
        return ball;
    }

    graphicstest::Made mMade;
    std::unique_ptr<MeshWorld> mCourse;
    std::unique_ptr<MeshCollision> mCollision;
    std::vector<Vec3> mRoute;
    Vec3 mStart;
};

TEST_F(BallCourseTest, AScriptedPlayerRollsFromTheStartToTheGoal) {
    Ball* ball = AddRacer();
    // Past the last spot: the middle of the goal pad.
    mRoute.push_back(Vec3(-2500, 0, 2560));
    size_t next = 1;
    int tick = 0;
    const int kLimit = 88 * 120;  // two minutes of play
    for (; tick < kLimit && !mBoard->mTouched.count("N:GOAL"); ++tick) {
        const Vec3 d = mRoute[next] - ball->mPosition;
        const float flat = std::hypot(d.x, d.z);
        if (flat < 60.0f && next + 1 < mRoute.size()) ++next;
        // Steer for the waypoint, braking against speed across the line to it.
        Vec3 want(d.x / std::max(flat, 1.0f), 0, d.z / std::max(flat, 1.0f));
        const Vec3 v = ball->mMover->mVelocity;
        Vec3 push = want * 1.0f - Vec3(v.x, 0, v.z) * 0.15f;
        ball->Push(push);
        ball->Update();
        ASSERT_FALSE(ball->mGone) << "lost at tick " << tick << " near spot " << next;
        ASSERT_GT(ball->mPosition.y, -400.0f) << "fell off at tick " << tick << " near spot " << next;
    }
    EXPECT_TRUE(mBoard->mTouched.count("N:GOAL")) << "stopped near spot " << next;
    EXPECT_LT(tick, kLimit);
    EXPECT_EQ(mGame->Record(0)->mBonks, 0);
    EXPECT_GT(mGame->Record(0)->mScore, 0.0f);  // distance points on the way
}

TEST_F(BallCourseTest, ABallPushedOffTheEdgeFallsToTheLimitBreaksAndComesBackOnTheStartPad) {
    mBoard->mBoardEvents = true;
    Ball* ball = AddRacer();
    int tick = 0;
    for (; tick < 88 * 10 && !mBoard->mTouched.count("E:LIMIT"); ++tick) {
        ball->Push(-1.0f, 0.0f, 0.0f);  // over the side of the start pad
        ball->Update();
    }
    ASSERT_TRUE(mBoard->mTouched.count("E:LIMIT"));
    EXPECT_LT(ball->mPosition.y, -400.0f);
    EXPECT_GE(ball->mFallCounter, 2);
    EXPECT_FALSE(ball->mActive);
    // Out of play it falls on until it breaks on the ground below or is lost.
    for (int k = 0; k < 88 * 5 && !ball->mGone; ++k) ball->Update();
    ASSERT_TRUE(ball->mGone);
    ball->Respawn();
    // Back at the safe spot nearest where it last rolled: the start pad's.
    EXPECT_NEAR(ball->mPosition.x, mRoute[0].x, 1e-3f);
    EXPECT_NEAR(ball->mPosition.y, mRoute[0].y + Ball::kPlayerRadius, 1e-3f);
    EXPECT_NEAR(ball->mPosition.z, mRoute[0].z, 1e-3f);
    EXPECT_TRUE(ball->mActive);
    EXPECT_EQ(mGame->Record(0)->mFalls, 1);
    EXPECT_FALSE(mBoard->mTouched.count("N:GOAL"));
}

TEST_F(BallCourseTest, WithoutASafeSpotABallComesBackAtItsStart) {
    mBoard->mSafeSpots.Clear();
    mBoard->mRaceCount = 1;
    Ball* ball = AddRacer();
    ball->mLastGroundPosition = Vec3(-1260, -120, 2000);
    ball->mGone = true;
    ball->Respawn();
    EXPECT_NEAR(ball->mPosition.x, mStart.x, 1e-3f);
    EXPECT_NEAR(ball->mPosition.y, mStart.y + Ball::kPlayerRadius, 1e-3f);
    EXPECT_NEAR(ball->mPosition.z, mStart.z, 1e-3f);
}

}  // namespace
