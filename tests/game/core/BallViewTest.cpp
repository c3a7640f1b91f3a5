// What the ball decides from the camera: lost when it falls far off the
// screen, an enemy awake once it has been in view. Both run on the headless
// device with the camera and projection kept on the CPU.

#include <gtest/gtest.h>

#include "game/core/BadBall.h"
#include "tests/framework/graphics/GraphicsFixture.h"
#include "tests/game/core/BallWorld.h"

namespace {

using balltest::BallWorldTest;

class BallViewTest : public BallWorldTest {
protected:
    void SetUp() override {
        BallWorldTest::SetUp();
        mMade = graphicstest::MakeGraphics(800, 600);
        ASSERT_FALSE(mMade.graphics->mFailed);
        mGame->mGraphics = mMade.graphics.get();
        // Looking down the z axis at the origin from 1000 away.
        mMade.graphics->SetView(Matrix::LookAtLH(Vec3(0, 0, -1000), Vec3(0, 0, 0), Vec3(0, 1, 0)));
    }
    void TearDown() override {
        mGame->mGraphics = nullptr;
        BallWorldTest::TearDown();
        mMade = graphicstest::Made();
    }

    graphicstest::Made mMade;
};

TEST_F(BallViewTest, ABallMoreThanFiftyPixelsOffTheScreenAfterALongFallIsGone) {
    // On the plane z = 0 a world unit is the same number of pixels anywhere.
    const Graphics& g = *mMade.graphics;
    const float centreX = g.Project(Vec3()).x;
    const float centreY = g.Project(Vec3()).y;
    const float perUnit = (g.Project(Vec3(100, 0, 0)).x - centreX) / 100.0f;
    ASSERT_GT(perUnit, 0.0f);
    const auto worldX = [&](float screenX) { return (screenX - centreX) / perUnit; };
    const auto worldY = [&](float screenY) { return -(screenY - centreY) / perUnit; };
    struct Case {
        const char* name;
        Vec3 at;
        bool gone;
    };
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, false},
        {"40 pixels right of the screen", {worldX(840), 0, 0}, false},
        {"60 pixels right of the screen", {worldX(860), 0, 0}, true},
        {"60 pixels left of the screen", {worldX(-60), 0, 0}, true},
        {"40 pixels below the screen", {0, worldY(640), 0}, false},
        {"60 pixels below the screen", {0, worldY(660), 0}, true},
        {"60 pixels above the screen", {0, worldY(-60), 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ball* ball = Add(c.at);
        ball->mMover->mAirborneTime = 1.0f;  // a second in the air already
        ball->Update();
        EXPECT_TRUE(ball->mFragile);
        EXPECT_EQ(ball->mGone, c.gone);
        mBoard->mBalls.Remove(ball);
    }
}

TEST_F(BallViewTest, AShortFallOffTheScreenIsNotYetLost) {
    Ball* ball = Add(Vec3(0, -700, 0));
    ball->mMover->mAirborneTime = 0.5f;
    ball->Update();
    EXPECT_FALSE(ball->mGone);
    EXPECT_FALSE(ball->mFragile);
}

TEST_F(BallViewTest, ABadBallWakesWhenDrawnInViewAndDozesOffOutOfIt) {
    BadBall* bad = Add<BadBall>(Vec3(0, 0, 0));
    bad->Draw();
    EXPECT_EQ(bad->mAwakeTicks, 1);
    EXPECT_EQ(bad->mFrameStamp, mMade.graphics->mFrameNumber);
    bad->mPosition = Vec3(5000, 0, 0);
    bad->Draw();
    EXPECT_EQ(bad->mAwakeTicks, 0);
    bad->Draw();
    EXPECT_EQ(bad->mAwakeTicks, 0);
    // Seen by two players, it stays awake a frame longer.
    mGame->mTwoPlayer = true;
    bad->mPosition = Vec3(0, 0, 0);
    bad->Draw();
    EXPECT_EQ(bad->mAwakeTicks, 2);
}

}  // namespace
