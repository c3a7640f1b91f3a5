// The loading screen and the title on real OpenGL (SDL's offscreen driver,
// no X server), read back pixel by pixel at 800x600.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/screens/Demo.h"
#include "platform/Backend.h"
#include "../GameHarness.h"
#include "tests/support/Missing.h"

namespace {

using gametest::PlatformFixture;

struct Rgb {
    int r, g, b;
};

Rgb RgbOf(uint32_t argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class ScreensOnOpenGlTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        if (!gametest::HaveContent()) TB_MISSING() << "the content set has not been built";
        platform::SelectBackend(platform::Backend::Real);
        mGame = std::make_unique<GameApp>();
        mGame->mFullscreen = false;
        if (!mGame->Initialize(nullptr, nullptr) || !mGame->mGraphics || !mGame->mGraphics->HasDevice())
            TB_MISSING() << "no OpenGL on this machine";
    }
    void TearDown() override {
        mGame.reset();
        platform::SelectBackend(platform::Backend::Headless);
        PlatformFixture::TearDown();
    }

    // One frame drawn as the loop draws it, read back before it is shown.
    std::vector<uint32_t> DrawAndRead() {
        mGame->mGraphics->SetWorld(nullptr);
        mGame->BeginDraw();
        mGame->Draw();
        mGame->EndDraw();
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(mGame->mGraphics->Device()->ReadPixels(0, 0, 800, 600, pixels));
        return pixels;
    }

    static Rgb At(const std::vector<uint32_t>& pixels, int x, int y) {
        return RgbOf(pixels[size_t(y) * 800 + size_t(x)]);
    }

    void RunFor(uint32_t ms) {
        mGame->mQuit = false;
        mGame->SetRunLimit(ms);
        mGame->Run();
        mGame->mQuit = false;
    }

    std::unique_ptr<GameApp> mGame;
};

// Half loaded, the coloured bar fills the lower half of the grey one.
TEST_F(ScreensOnOpenGlTest, TheLoadingScreenShowsItsBarFillingFromTheBottom) {
    mGame->mLoadingScreen->mProgress = 0.5f;
    const std::vector<uint32_t> pixels = DrawAndRead();
    ASSERT_EQ(pixels.size(), 800u * 600u);
    EXPECT_TRUE(Near(At(pixels, 50, 50), {255, 255, 255}, 2)) << "the screen is cleared to white";
    // Beside the swirl, in the ball's upper half: still grey.
    EXPECT_TRUE(Near(At(pixels, 370, 410), {170, 170, 170}, 12));
    // In its lower half: the coloured bar, row 104 of its picture.
    EXPECT_TRUE(Near(At(pixels, 370, 490), {255, 164, 96}, 16));

    mGame->mLoadingScreen->mProgress = 1.0f;
    const std::vector<uint32_t> full = DrawAndRead();
    EXPECT_TRUE(Near(At(full, 370, 410), {255, 84, 176}, 16)) << "full: colour all the way up";
}

// The title picture covers the screen: nowhere does the dark blue fill
// beneath it show, and across the seams at x 400 and y 300 the picture
// runs on.
TEST_F(ScreensOnOpenGlTest, TheTitleQuadrantsTileWithoutGaps) {
    ASSERT_NE(mGame->mLoadingScreen, nullptr);
    for (int i = 0; i < 600 && !mGame->mLoadingScreen->mLoaded; ++i) RunFor(50);
    ASSERT_TRUE(mGame->mLoadingScreen->mLoaded);
    mGame->mLoadingScreen->Continue();
    RunFor(50);
    ASSERT_NE(mGame->mTitleBackdrop, nullptr);
    const std::vector<uint32_t> pixels = DrawAndRead();
    ASSERT_EQ(pixels.size(), 800u * 600u);

    const Rgb fill{0, 0, 63};
    int fillPixels = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (Near(At(pixels, x, y), fill, 6)) ++fillPixels;
    EXPECT_EQ(fillPixels, 0);

    // The title text lies over part of both seams; elsewhere the two sides
    // of a seam are neighbours in one picture.
    auto underText = [](int x, int y) { return x >= 128 && x < 643 && y >= 43 && y < 306; };
    int breaks = 0;
    for (int y = 0; y < 600; ++y)
        if (!underText(400, y) && !Near(At(pixels, 399, y), At(pixels, 400, y), 24)) ++breaks;
    for (int x = 0; x < 800; ++x)
        if (!underText(x, 300) && !Near(At(pixels, x, 299), At(pixels, x, 300), 24)) ++breaks;
    EXPECT_LE(breaks, 8) << "the picture breaks off along a seam";
}

}  // namespace
