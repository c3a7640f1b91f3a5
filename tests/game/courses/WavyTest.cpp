// The wave floor as the Wobbly race builds it, on its own: the built
// content's floor, no board, a ball held where the case puts it.
#include "game/courses/Wavy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/MeshWorldData.h"
#include "game/core/Ball.h"
#include "game/courses/BoardLevel7.h"
#include "tests/game/GameHarness.h"

namespace {

// A renderer that answers the view test as told and counts the rewrites.
class ViewRenderer : public MeshRenderer {
public:
    bool SphereVisible(const Vec3&, float) override { return mVisible; }
    void UpdateVertices(IndexedMesh&) override { ++mWrites; }
    bool mVisible = true;
    int mWrites = 0;
};

class WavyTest : public gametest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        if (!gametest::HaveContent()) GTEST_SKIP() << "no content";
        MeshRenderer::Install(&mRenderer);
        mFloor = std::make_unique<Wavy>(nullptr, Vec3(), BoardLevel7::kWaveWorld);
        mFloor->Setup(BoardLevel7::kWaveSlices, BoardLevel7::kWaveAmplitude, BoardLevel7::kWaveCount,
                      BoardLevel7::kWavePhaseStep);
        mCollision.reset(mFloor->TakeCollision());
    }
    void TearDown() override {
        mCollision.reset();
        mFloor.reset();
        MeshRenderer::Install(nullptr);
        PlatformFixture::TearDown();
    }

    // The top surface of slice i as the wave formula gives it, at a phase.
    static float Expected(int slice, float phase) {
        const double g = double(slice) / 28.0, r = 3.14159265358979 / 180.0;
        return float(std::sin((g * 2 * 360 + phase) * r) * std::sin(g * 180 * r) * 20.0);
    }

    ViewRenderer mRenderer;
    std::unique_ptr<Wavy> mFloor;
    std::unique_ptr<MeshCollision> mCollision;
};

TEST_F(WavyTest, EverySliceHoldsTheCornersOfItsTopAndUnderside) {
    ASSERT_EQ(mFloor->mSlices, 28);
    ASSERT_FALSE(mFloor->mVertexCopy.empty());
    for (int i = 0; i < 28; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(mFloor->mTop[size_t(i)].empty());
        EXPECT_FALSE(mFloor->mBottom[size_t(i)].empty());
        for (MeshVertex* v : mFloor->mTop[size_t(i)]) EXPECT_NEAR(v->z, -25.0f * float(i), 1e-3f);
    }
    // Built to be rewritten, and seen wherever the wave can reach.
    ASSERT_NE(mFloor->mWorldData->mBuiltMesh, nullptr);
    EXPECT_GE(mFloor->mData->mBounds.mMax.y, 20.0f);
    EXPECT_LE(mFloor->mData->mBounds.mMin.y, -45.0f);
}

TEST_F(WavyTest, TheSliceCountIsHeldToWhatTheFloorCanKeep) {
    Wavy floor(nullptr, Vec3(), BoardLevel7::kWaveWorld);
    std::unique_ptr<MeshCollision> collision(floor.TakeCollision());
    floor.Setup(80, 20, 2, -3);
    EXPECT_EQ(floor.mSlices, Wavy::kMaxSlices);
    for (int i = 0; i < 10; ++i) floor.Update();
    floor.Setup(-4, 20, 2, -3);
    EXPECT_EQ(floor.mSlices, 0);
    floor.Update();
}

TEST_F(WavyTest, TheWaveIsRebuiltOnTheFirstTickThenEveryThird) {
    for (int tick = 1; tick <= 13; ++tick) {
        const int before = mFloor->mRebuilds;
        mFloor->Update();
        const bool rebuilt = mFloor->mRebuilds != before;
        EXPECT_EQ(rebuilt, tick % 3 == 1) << tick;
        // Three degrees of phase a rebuild: one a tick.
        EXPECT_FLOAT_EQ(mFloor->mPhase, -3.0f * float(mFloor->mRebuilds)) << tick;
    }
    EXPECT_EQ(mRenderer.mWrites, 5);
}

TEST_F(WavyTest, EverySliceRisesAndFallsByTheWaveAndTheUndersideFollows) {
    mFloor->Update();  // phase 0
    mFloor->Update();
    mFloor->Update();
    mFloor->Update();  // phase -3
    const IndexedMesh& drawn = *mFloor->mWorldData->mBuiltMesh;
    for (int i = 0; i < 28; ++i) {
        SCOPED_TRACE(i);
        const float top = Expected(i, -3.0f);
        // The drawn, the shadowed and the solid corners all moved.
        for (MeshVertex* v : mFloor->mTop[size_t(i)]) ASSERT_NEAR(v->y, top, 1e-3f);
        for (MeshVertex* v : mFloor->mBottom[size_t(i)]) ASSERT_NEAR(v->y, top - 25.0f, 1e-3f);
    }
    // Both ends of the strip stay still.
    EXPECT_EQ(Expected(0, -3.0f), 0.0f);
    // The drawn mesh holds the copy.
    ASSERT_EQ(drawn.mVertices.size(), mFloor->mVertexCopy.size());
    for (size_t k = 0; k < drawn.mVertices.size(); ++k) ASSERT_EQ(drawn.mVertices[k].y, mFloor->mVertexCopy[k].y);
    // The middle slice, half way, is at its full swell where the wave peaks.
    EXPECT_NEAR(mFloor->SliceHeight(14), Expected(14, -6.0f), 1e-3f);
}

TEST_F(WavyTest, OutOfViewTheFloorStandsStillAndItsRidersStay) {
    Ball ball(nullptr);
    ball.mPosition = Vec3(0, 26, -300);
    mFloor->AddRider(&ball);
    mRenderer.mVisible = false;
    for (int tick = 0; tick < 30; ++tick) mFloor->Update();
    EXPECT_EQ(mFloor->mRebuilds, 0);
    EXPECT_EQ(mFloor->mPhase, 0.0f);
    EXPECT_TRUE(mFloor->Rides(&ball));
    EXPECT_EQ(mRenderer.mWrites, 0);
    // Seen again, it rolls at once.
    mRenderer.mVisible = true;
    mFloor->Update();
    EXPECT_EQ(mFloor->mRebuilds, 1);
}

TEST_F(WavyTest, ARiderIsSetOnTheSurfaceOnlyWhenItIsWithinTheSwell) {
    struct Case {
        float sunk;  // how far the ball's bottom lies below the new surface
        bool lifted;
    } cases[] = {{10, true}, {30, true}, {0, false}, {-5, false}, {-300, false}, {60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sunk);
        // Up to the tick before a rebuild, then the ball where the case puts
        // it against the surface that rebuild makes.
        while (mFloor->mFrameCounter != Wavy::kRestTicks) mFloor->Update();
        const float surface = Expected(10, mFloor->mPhase);
        Ball ball(nullptr);
        ball.mRadius = 26;
        const Vec3 start(0, surface + 26 - c.sunk, -250);
        ball.mPosition = start;
        mFloor->AddRider(&ball);
        mFloor->Update();
        if (c.lifted) {
            // On a slope the cast meets the surface a little off the line below.
            EXPECT_NEAR(ball.mPosition.y, surface + 26.0f, 1.5f);
        } else {
            EXPECT_EQ(ball.mPosition.y, start.y);
        }
        mFloor->ForgetBall(&ball);
    }
}

}  // namespace
