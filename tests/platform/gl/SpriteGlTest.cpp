// Sprites and bitmap text on the OpenGL device (SDL's offscreen driver,
// Mesa's software renderer): drawn through Graphics onto a 400 x 300 window,
// so the virtual 800 x 600 screen is halved, and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "platform/RenderDevice.h"
#include "platform/gl/GlTestWindow.h"
#include "tests/framework/graphics/SpriteTestSupport.h"

namespace {

constexpr int kW = 400;
constexpr int kH = 300;

int R(uint32_t p) { return int((p >> 16) & 0xFF); }
int G(uint32_t p) { return int((p >> 8) & 0xFF); }
int B(uint32_t p) { return int(p & 0xFF); }

::testing::AssertionResult Near(uint32_t got, int r, int g, int b, int tolerance = 8) {
    if (std::abs(R(got) - r) <= tolerance && std::abs(G(got) - g) <= tolerance &&
        std::abs(B(got) - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << R(got) << ", " << G(got) << ", " << B(got)
                                         << "), want (" << r << ", " << g << ", " << b << ")";
}

class SpriteGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(spritetest::WritePng("gl\\bar40x20.png", 40, 20, 0xFFFF0000u));
        ASSERT_TRUE(spritetest::WritePng("gl\\quarters.png", 64, 64, 0xFF0000FFu,
                                         {{32, 0, 32, 32, 0xFF00FF00u}}));
        ASSERT_TRUE(spritetest::WriteGeneratedFont(
            "fonts\\glfont", {{'A', 20, 0xFFFFFFFFu}, {'B', 24, 0xFF00FF00u}}, 20, 10));
        mWindow = std::make_unique<platform::GlTestWindow>(kW, kH);
        ASSERT_TRUE(mWindow->Ok()) << mWindow->Error();
        mGraphics = std::make_unique<Graphics>(nullptr, true, platform::CreateGlRenderDevice());
        mGraphics->InitializeNative(mWindow->NativeHandle(), kW, kH, false);
        ASSERT_FALSE(mGraphics->mFailed);
        mGraphics->BeginScene();
        mGraphics->Clear(0xFF000000u);
    }

    void TearDown() override {
        mGraphics.reset();
        mWindow.reset();
    }

    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> out;
        EXPECT_TRUE(mGraphics->Device()->ReadPixels(x, y, 1, 1, out));
        return out.empty() ? 0 : out[0];
    }

    std::unique_ptr<platform::GlTestWindow> mWindow;
    std::unique_ptr<Graphics> mGraphics;
};

}  // namespace

// Virtual (100, 100) to (140, 120) is window (50, 50) to (70, 60).
TEST_F(SpriteGlTest, ASpriteCoversItsScaledRectangle) {
    Sprite s(mGraphics.get(), "gl\\bar40x20.png");
    s.Draw(100, 100);
    EXPECT_TRUE(Near(Pixel(50, 50), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(69, 59), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(49, 55), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(70, 55), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(60, 49), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(60, 60), 0, 0, 0));
}

TEST_F(SpriteGlTest, ASpriteInTheRightHalfMovesWithTheViewport) {
    mGraphics->SetViewport(+1, 0);
    Sprite s(mGraphics.get(), "gl\\bar40x20.png");
    s.Draw(0, 0);
    EXPECT_TRUE(Near(Pixel(205, 5), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(195, 5), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 0));
}

// The right half of the texture is green: a cut of it shows only green,
// stretched over twice its size.
TEST_F(SpriteGlTest, ACutOfATextureShowsOnlyItsPixels) {
    Texture* texture = mGraphics->LoadTexture("gl\\quarters.png");
    {
        Sprite cut(mGraphics.get(), texture, 32, 0, 32, 32);
        cut.DrawInRect(Rect(200, 200, 128, 128), Color(1, 1, 1, 1));
        EXPECT_TRUE(Near(Pixel(110, 110), 0, 255, 0));
        EXPECT_TRUE(Near(Pixel(155, 155), 0, 255, 0));
        EXPECT_TRUE(Near(Pixel(99, 130), 0, 0, 0));
    }
    mGraphics->ReleaseTexture(texture);
}

TEST_F(SpriteGlTest, AQuarterTurnStandsTheBarUpright) {
    Sprite s(mGraphics.get(), "gl\\bar40x20.png");
    s.DrawRotated(400, 300, 90.0f, 1.0f, Color(1, 1, 1, 1));
    // 20 x 40 virtual, centred on window (200, 150): x 195..205, y 140..160.
    EXPECT_TRUE(Near(Pixel(200, 142), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(200, 158), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(208, 150), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(192, 150), 0, 0, 0));
}

// A (white, 20 wide) and B (green, 24 wide), line height 20, at virtual
// (200, 100): window x 100..110 white, 110..122 green, y 50..60.
TEST_F(SpriteGlTest, TextInAGeneratedFontDrawsAtItsPixels) {
    Font font(mGraphics.get(), "fonts\\glfont");
    ASSERT_TRUE(font.GlyphOf('A').sprite);
    font.Draw("AB", 200, 100, Color(1, 1, 1, 1));
    EXPECT_TRUE(Near(Pixel(102, 55), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(108, 52), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(112, 55), 0, 255, 0));
    EXPECT_TRUE(Near(Pixel(120, 58), 0, 255, 0));
    EXPECT_TRUE(Near(Pixel(124, 55), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(98, 55), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(105, 62), 0, 0, 0));
}

// Centred at half scale: "B A" measures 12 + 10 + 10 = 32 (the blank
// unscaled), so it starts at virtual 384: B covers 384..396, the blank moves
// the pen 5 (scaled), A covers 401..411; in the window 192..198 and
// 200.5..205.5.
TEST_F(SpriteGlTest, ScaledCentredAndShadowedText) {
    Font font(mGraphics.get(), "fonts\\glfont");
    font.mLineHeight = 20;
    font.mScale = 0.5f;
    font.DrawCentered("B A", 400, 0, Color(1, 1, 1, 1));
    EXPECT_TRUE(Near(Pixel(195, 2), 0, 255, 0));
    EXPECT_TRUE(Near(Pixel(199, 2), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(203, 2), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(207, 2), 0, 0, 0));

    // A blue shadow eight units down and right, under red text.
    font.mScale = 1.0f;
    font.DrawShadowed("A", 0, 200, 8, 8, Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    EXPECT_TRUE(Near(Pixel(2, 102), 255, 0, 0));   // the text, over the shadow
    EXPECT_TRUE(Near(Pixel(12, 112), 0, 0, 255));  // the shadow shows past it
}

// Sprites lie at depth 1, the depth the frame is cleared to: one drawn with
// the depth test on still shows.
TEST_F(SpriteGlTest, ADepthTestedSpriteShowsOnAClearedFrame) {
    Sprite s(mGraphics.get(), "gl\\bar40x20.png");
    s.mDepthTest = true;
    s.Draw(100, 100);
    EXPECT_TRUE(Near(Pixel(60, 55), 255, 0, 0));
}
