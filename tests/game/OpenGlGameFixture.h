#pragma once
// The game started on real OpenGL (SDL's offscreen driver, no X server) in
// an 800x600 window, with its frames read back pixel by pixel. A machine
// without OpenGL or without the built content set skips (fails under CI).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Backend.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Missing.h"

namespace gametest {

struct Rgb {
    int r, g, b;
};

inline Rgb RgbOf(uint32_t argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class OpenGlGameFixture : public PlatformFixture {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        PlatformFixture::SetUp();
        if (!HaveContent()) TB_MISSING() << "the content set has not been built";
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

    // Runs the main loop for this many milliseconds.
    void RunFor(uint32_t ms) { RunGameFor(*mGame, ms); }

    // Loading done and the loading screen left for the title.
    void LoadAndContinue() {
        ASSERT_NE(mGame->mLoadingScreen, nullptr);
        for (int i = 0; i < 600 && !mGame->mLoadingScreen->mLoaded; ++i) RunFor(50);
        ASSERT_TRUE(mGame->mLoadingScreen->mLoaded);
        mGame->mLoadingScreen->Continue();
        RunFor(50);
    }

    // The frame drawn so far, read back before it is shown.
    std::vector<uint32_t> ReadFrame() {
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(mGame->mGraphics->Device()->ReadPixels(0, 0, kWidth, kHeight, pixels));
        return pixels;
    }

    static Rgb At(const std::vector<uint32_t>& pixels, int x, int y) {
        return RgbOf(pixels[size_t(y) * kWidth + size_t(x)]);
    }

    // Pixels of about this colour in the box.
    static int Count(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, Rgb colour, int tolerance) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Near(At(pixels, x, y), colour, tolerance)) ++n;
        return n;
    }

    std::unique_ptr<GameApp> mGame;
};

}  // namespace gametest
