// The walking blocks: their loop, their step sounds' rhythm and the smash
// when a ball comes near, on a board of their own.
#include "game/courses/BlockDawg.h"

#include <gtest/gtest.h>

#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace {

class BlockDawgTest : public testing::Test {
protected:
    void SetUp() override { gRandom.Seed(7); }

    Ball* AddBall(float x, float z) {
        auto* ball = new Ball(nullptr);
        ball->mPosition = Vec3(x, 26, z);
        mBoard.mBalls.Add(ball);
        return ball;
    }

    Board mBoard{nullptr};
    std::unique_ptr<MeshWorld> mSource = obstacles::Template("N:DAWG");
};

TEST_F(BlockDawgTest, WalksItsPathAsALoop) {
    auto path = obstacles::Loop(0, 0, 300, 8);
    BlockDawg dawg(&mBoard, Vec3(0, 0, 300), *path, *mSource);
    const float start = dawg.PathPosition();
    // It starts at the beginning of a segment, not on the closing one.
    EXPECT_EQ(start, std::floor(start));
    EXPECT_LT(start, float(path->PointCount() - 2));
    bool wrapped = false;
    float last = start;
    for (int t = 0; t < 2000; ++t) {
        dawg.Update();
        ASSERT_GE(dawg.PathPosition(), 0.0f);
        ASSERT_LT(dawg.PathPosition(), float(path->PointCount() - 1));
        ASSERT_GE(dawg.StepLength(), 0.03f);
        ASSERT_LE(dawg.StepLength(), 0.255f + 1e-6f);
        if (dawg.PathPosition() < last) wrapped = true;
        last = dawg.PathPosition();
        // Walking on its loop (straight from point to point), lifted and
        // rocking a little.
        const Vec3 p = dawg.Position();
        ASSERT_LE(std::hypot(p.x, p.z), 300.0f + 1e-2f);
        ASSERT_GE(std::hypot(p.x, p.z), 300.0f * std::cos(3.14159265f / 8.0f) - 1e-2f);
        ASSERT_NEAR(dawg.Transform().m[13], BlockDawg::kLift, 2.0f);
    }
    EXPECT_TRUE(wrapped);
    EXPECT_FALSE(dawg.Smashed());
}

TEST_F(BlockDawgTest, ItsStepSoundsAlternateEverySixteenTicks) {
    auto path = obstacles::Loop(0, 0, 300, 8);
    BlockDawg dawg(&mBoard, Vec3(0, 0, 300), *path, *mSource);
    std::vector<int> steps;
    bool next = dawg.NextStepSound();
    EXPECT_FALSE(next);  // the first step sound comes first
    for (int t = 1; t <= 50; ++t) {
        dawg.Update();
        if (dawg.NextStepSound() != next) steps.push_back(t);
        next = dawg.NextStepSound();
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 17, 33, 49}));
}

struct NearCase {
    float dx, dz;
    bool smashes;
};

TEST_F(BlockDawgTest, SmashesWhenABallIsWithinTwoHundredByTheGroundEstimate) {
    // The estimate of the distance on the ground plane, in whole units: 209
    // along an axis counts as 199, 145 along both as 197.
    const NearCase cases[] = {{209, 0, true},   {210, 0, false},  {0, -209, true}, {-210, 0, false},
                              {145, 145, true}, {150, 150, false}, {0, 0, true}};
    for (const NearCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dz);
        Board board(nullptr);
        auto* ball = new Ball(nullptr);
        ball->mPosition = Vec3(c.dx, 26, c.dz);
        board.mBalls.Add(ball);
        // A loop too small to leave the origin's whole unit.
        auto path = obstacles::Loop(0, 0, 0.4f, 8);
        BlockDawg dawg(&board, Vec3(0, 0, 0), *path, *mSource);
        dawg.Update();
        EXPECT_EQ(dawg.Smashed(), c.smashes);
    }
}

TEST_F(BlockDawgTest, ABallWaitingToBePutBackSmashesItToo) {
    Ball* ball = AddBall(100, 0);
    ball->mActive = false;
    ball->mWaiting = true;
    auto path = obstacles::Loop(0, 0, 0.4f, 8);
    BlockDawg dawg(&mBoard, Vec3(0, 0, 0), *path, *mSource);
    dawg.Update();
    EXPECT_TRUE(dawg.Smashed());
}

TEST_F(BlockDawgTest, NoBallsNoSmash) {
    auto path = obstacles::Loop(0, 0, 0.4f, 8);
    BlockDawg dawg(&mBoard, Vec3(0, 0, 0), *path, *mSource);
    for (int t = 0; t < 20; ++t) dawg.Update();
    EXPECT_FALSE(dawg.Smashed());
}

TEST_F(BlockDawgTest, SmashedItSquashesFlatOverFiveTicksBurstsOnceAndStaysForGood) {
    auto path = obstacles::Loop(0, 0, 300, 8);
    BlockDawg dawg(&mBoard, Vec3(0, 0, 300), *path, *mSource);
    dawg.Update();
    Ball* ball = AddBall(dawg.Position().x, dawg.Position().z);
    dawg.Update();
    ASSERT_TRUE(dawg.Smashed());
    const Vec3 at = dawg.Position();
    // The ball goes far away: the block stays smashed.
    ball->mPosition = Vec3(5000, 0, 5000);
    const float lifts[] = {12.5f, 6.25f, 3.125f, 1.5625f, 0.0f, 0.0f, 0.0f};
    bool sounded = dawg.NextStepSound();
    for (float lift : lifts) {
        dawg.Update();
        EXPECT_EQ(dawg.Lift(), lift);
        EXPECT_EQ(dawg.BurstDone(), lift == 0.0f);
        EXPECT_EQ(mBoard.mEffects.Count(), lift == 0.0f ? BlockDawg::kSparks : 0);
    }
    for (int t = 0; t < 100; ++t) dawg.Update();
    EXPECT_TRUE(dawg.Smashed());
    EXPECT_EQ(mBoard.mEffects.Count(), BlockDawg::kSparks);
    // Flat, still, silent.
    EXPECT_EQ(dawg.Position().x, at.x);
    EXPECT_EQ(dawg.Position().z, at.z);
    EXPECT_EQ(dawg.Transform().m[13], 0.0f);
    EXPECT_EQ(dawg.NextStepSound(), sounded);
}

TEST_F(BlockDawgTest, TheBigOneCastsALongerShadow) {
    auto path = obstacles::Path({{0, 0}, {0, 1000}, {0, 2000}});
    BlockDawg small(&mBoard, Vec3(0, 0, 0), *path, *mSource);
    BlockDawg big(&mBoard, Vec3(0, 0, 0), *path, *mSource);
    big.mVariant = true;
    small.Update();
    big.Update();
    // The shadow's length axis (its local z) grows 1.75 times.
    auto lengthOf = [](const Matrix& m) { return std::sqrt(m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10]); };
    EXPECT_NEAR(lengthOf(small.ShadowMatrix()), 1.0f, 1e-5f);
    EXPECT_NEAR(lengthOf(big.ShadowMatrix()), 1.75f, 1e-5f);
    EXPECT_NEAR(big.ShadowMatrix().m[13], 3.0f, 1e-5f);
}

}  // namespace
