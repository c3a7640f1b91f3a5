// The loading screen and the title on real OpenGL (SDL's offscreen driver,
// no X server), read back pixel by pixel at 800x600.
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/screens/Demo.h"
#include "tests/game/OpenGlGameFixture.h"

namespace {

using gametest::Near;
using gametest::Rgb;

class ScreensOnOpenGlTest : public gametest::OpenGlGameFixture {
protected:
    // One frame drawn as the loop draws it, read back before it is shown.
    std::vector<uint32_t> DrawAndRead() {
        mGame->mGraphics->SetWorld(nullptr);
        mGame->BeginDraw();
        mGame->Draw();
        mGame->EndDraw();
        return ReadFrame();
    }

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
    ASSERT_NO_FATAL_FAILURE(LoadAndContinue());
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
