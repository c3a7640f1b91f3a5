// A ball over a glass floor on real OpenGL (SDL's offscreen driver, no X
// server), read back at 800x600: its reflection shows only where the floor
// marked the stencil, and its shadow lies on the floor beneath it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "FloorBoard.h"
#include "../OpenGlGameFixture.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

namespace {

using gametest::Rgb;
using gametest::RgbOf;

int Brightness(Rgb c) { return c.r + c.g + c.b; }

// Which half of the floor marks the stencil (where reflections show).
enum class Mask { Left, Both };

class BallDrawOnOpenGlTest : public gametest::OpenGlGameFixture {
protected:
    void SetUp() override {
        OpenGlGameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Graphics* g = mGame->mGraphics;
        ASSERT_TRUE(g->mActiveStencil) << "the game asks for a stencil buffer";
        mGame->mMeshSphere = new Mesh(g, "Meshes\\Sphere");
        mGame->mMeshWumbler[0] = new Mesh(g, "Meshes\\Wumbler-Waiting");
        mGame->mSpriteBallborder = new Sprite(g, "ballborder.png");

        mBoard = fixtures::FloorBoard(mGame.get(), 300.0f, Vec3(0.0f, 260.0f, -420.0f));
    }
    void TearDown() override {
        mBoard.reset();
        OpenGlGameFixture::TearDown();
    }

    // A dark blue floor, its halves marking the stencil as asked, a red
    // ball resting on it over the seam, and optionally its reflection and
    // its shadow; read back before the frame is shown.
    std::vector<uint32_t> Render(Mask mask, bool reflected, bool shadow) {
        Graphics& g = *mGame->mGraphics;
        g.SetViewport(0, 0);
        g.SetCamera(mBoard->mCamera);
        g.SetFogEnable(false, true);
        g.SetAmbient(1.0f, 1.0f, 1.0f);
        ++g.mFrameNumber;
        g.BeginScene();
        g.Clear(0xFF000000u);
        DrawFloorHalf(-300.0f, 0.0f, true);
        DrawFloorHalf(0.0f, 300.0f, mask == Mask::Both);

        Ball ball(mBoard.get());
        ball.mApp = mGame.get();
        ball.mRadius = 26.0f;
        ball.mPosition = Vec3(0.0f, 26.0f, 0.0f);
        ball.mRollMatrix.SetPosition(0.0f, 26.0f, 0.0f, false);
        ball.mRollMatrix.mPreviousPosition = ball.mPosition;
        ball.mColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
        ball.mReflected = reflected;
        if (shadow) ball.DrawShadow();
        ball.Draw();
        g.EndScene();
        std::vector<uint32_t> pixels = ReadFrame();
        mBallOnScreen = g.Project(ball.mPosition);
        mFootOnScreen = g.Project(Vec3(0.0f, 0.0f, 0.0f));
        g.Present();
        return pixels;
    }

    // Black, the ball's depth alone (no colour), then a green wall behind
    // the ball; read back.
    std::vector<uint32_t> RenderDepthOnly(bool depthPass, bool wall) {
        Graphics& g = *mGame->mGraphics;
        g.SetViewport(0, 0);
        g.SetCamera(mBoard->mCamera);
        g.SetFogEnable(false, true);
        g.SetAmbient(1.0f, 1.0f, 1.0f);
        g.BeginScene();
        g.Clear(0xFF000000u);
        Ball ball(mBoard.get());
        ball.mApp = mGame.get();
        ball.mRadius = 26.0f;
        ball.mPosition = Vec3(0.0f, 60.0f, 0.0f);
        if (depthPass) ball.DrawDepthOnly();
        if (wall) {
            g.Begin3D();
            g.SetCullMode(platform::CullMode::None, true);
            Material m;
            m.mDiffuse = Color(0.0f, 1.0f, 0.0f, 1.0f);
            m.mAmbient = Color(0.0f, 1.0f, 0.0f, 1.0f);
            g.SetMaterial(m);
            g.SetWorld(nullptr);
            const platform::MeshVertex quad[4] = {{-300, 300, 80, 0, 0, -1, 0, 0},
                                                  {300, 300, 80, 0, 0, -1, 1, 0},
                                                  {-300, -200, 80, 0, 0, -1, 0, 1},
                                                  {300, -200, 80, 0, 0, -1, 1, 1}};
            g.DrawPrimitiveUP(platform::Primitive::TriangleStrip, 2, quad, sizeof(quad[0]));
            g.SetCullMode(platform::CullMode::CounterClockwise, true);
        }
        g.EndScene();
        std::vector<uint32_t> pixels = ReadFrame();
        mBallOnScreen = g.Project(ball.mPosition);
        g.Present();
        return pixels;
    }

    Rgb At(const std::vector<uint32_t>& pixels, const Vec3& p, int dx = 0) const {
        return RgbOf(pixels[size_t(int(p.y)) * kWidth + size_t(int(p.x) + dx)]);
    }

    void DrawFloorHalf(float x0, float x1, bool marksStencil) {
        Graphics& g = *mGame->mGraphics;
        g.Begin3D();
        g.SetCullMode(platform::CullMode::None, true);
        Material m;
        m.mDiffuse = Color(0.0f, 0.0f, 0.4f, 1.0f);
        m.mAmbient = Color(0.0f, 0.0f, 0.4f, 1.0f);
        m.mStencil = marksStencil;
        g.SetMaterial(m);
        g.SetWorld(nullptr);
        const platform::MeshVertex quad[4] = {{x0, 0, 300, 0, 1, 0, 0, 0},
                                              {x1, 0, 300, 0, 1, 0, 1, 0},
                                              {x0, 0, -300, 0, 1, 0, 0, 1},
                                              {x1, 0, -300, 0, 1, 0, 1, 1}};
        g.DrawPrimitiveUP(platform::Primitive::TriangleStrip, 2, quad, sizeof(quad[0]));
        g.SetCullMode(platform::CullMode::CounterClockwise, true);
    }

    struct Changed {
        int count = 0;
        int left = 0, right = 0;  // of the seam
        int darker = 0;
        float sumX = 0.0f, sumY = 0.0f;
        std::vector<bool> at = std::vector<bool>(size_t(kWidth * kHeight), false);

        int Overlap(const Changed& other) const {
            int both = 0;
            for (size_t k = 0; k < at.size(); ++k) both += at[k] && other.at[k];
            return both;
        }
    };

    // The pixels that differ between two frames.
    Changed Compare(const std::vector<uint32_t>& with, const std::vector<uint32_t>& without) const {
        Changed c;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb a = RgbOf(with[size_t(y) * kWidth + x]);
                const Rgb b = RgbOf(without[size_t(y) * kWidth + x]);
                // The renderer draws the same frame to the same pixels: any
                // change at all is the difference.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 3) continue;
                ++c.count;
                c.at[size_t(y) * kWidth + x] = true;
                if (float(x) < mFootOnScreen.x - 1.0f) ++c.left;
                if (float(x) > mFootOnScreen.x + 1.0f) ++c.right;
                if (Brightness(a) < Brightness(b)) ++c.darker;
                c.sumX += float(x);
                c.sumY += float(y);
            }
        }
        return c;
    }

    fixtures::FloorBoardPtr mBoard;
    Vec3 mBallOnScreen;
    Vec3 mFootOnScreen;
};

TEST_F(BallDrawOnOpenGlTest, TheReflectionShowsOnlyInsideTheStencilMask) {
    const std::vector<uint32_t> plain = Render(Mask::Left, false, false);
    const std::vector<uint32_t> mirrored = Render(Mask::Left, true, false);
    ASSERT_EQ(plain.size(), size_t(kWidth * kHeight));
    const Changed halfMask = Compare(mirrored, plain);
    EXPECT_GT(halfMask.count, 1000) << "the reflection shows";
    EXPECT_EQ(halfMask.right, 0) << "nothing of it outside the mask";
    EXPECT_GT(halfMask.sumY / float(halfMask.count), mBallOnScreen.y) << "below the ball";

    // With the whole floor marked, it shows on both sides of the seam.
    const std::vector<uint32_t> plainBoth = Render(Mask::Both, false, false);
    const std::vector<uint32_t> mirroredBoth = Render(Mask::Both, true, false);
    const Changed wholeMask = Compare(mirroredBoth, plainBoth);
    EXPECT_GT(wholeMask.right, 1000);
    EXPECT_GT(wholeMask.left, 1000);
}

TEST_F(BallDrawOnOpenGlTest, TheShadowDarkensTheFloorBeneathTheBall) {
    const std::vector<uint32_t> plain = Render(Mask::Left, false, false);
    const std::vector<uint32_t> shadowed = Render(Mask::Left, false, true);
    const Changed shadow = Compare(shadowed, plain);
    ASSERT_GT(shadow.count, 300) << "the shadow shows";
    EXPECT_EQ(shadow.darker, shadow.count) << "a shadow only darkens";
    // Centred on the floor point under the ball (the ball itself hides
    // its upper part, so allow for a shift down the screen).
    EXPECT_NEAR(shadow.sumX / float(shadow.count), mFootOnScreen.x, 6.0f);
    EXPECT_NEAR(shadow.sumY / float(shadow.count), mFootOnScreen.y, 25.0f);

    // Over a glass floor the shadow keeps the stencil mark: the reflection,
    // drawn after it, still shows where the shadow lies.
    const std::vector<uint32_t> mirrored = Render(Mask::Left, true, false);
    const std::vector<uint32_t> both = Render(Mask::Left, true, true);
    const Changed reflection = Compare(mirrored, plain);
    ASSERT_GT(reflection.Overlap(shadow), 100) << "the reflection crosses the shadow";
    const Changed reflectionOverShadow = Compare(both, shadowed);
    EXPECT_GE(reflectionOverShadow.Overlap(reflection), reflection.count * 95 / 100);
}

// The depth-only pass writes no colour, but what lies behind the ball is
// hidden where its shell is.
TEST_F(BallDrawOnOpenGlTest, DepthOnlyHidesWhatIsBehindTheBallWithoutColour) {
    const std::vector<uint32_t> black = RenderDepthOnly(false, false);
    const std::vector<uint32_t> depthOnly = RenderDepthOnly(true, false);
    ASSERT_EQ(depthOnly.size(), black.size());
    size_t coloured = 0;
    for (size_t k = 0; k < black.size(); ++k) coloured += (depthOnly[k] & 0xFFFFFFu) != (black[k] & 0xFFFFFFu);
    EXPECT_EQ(coloured, 0u) << "no colour written";

    const std::vector<uint32_t> wall = RenderDepthOnly(false, true);
    const std::vector<uint32_t> hidden = RenderDepthOnly(true, true);
    EXPECT_GT(At(wall, mBallOnScreen).g, 200) << "the wall shows where the ball would be";
    EXPECT_LT(At(hidden, mBallOnScreen).g, 20) << "the ball's depth hides the wall";
    EXPECT_GT(At(hidden, mBallOnScreen, 150).g, 200) << "beside the ball the wall shows";
}

}  // namespace
