// The game's 2D screens on OpenGL (SDL's offscreen driver, Mesa's software
// renderer) look the same whether the device takes its cheap path for
// pictures or draws every quad as it comes: the loading screen, the title
// backdrop and the main menu over it, read back pixel by pixel over several
// frames (the cheap path keeps some pictures from one frame to the next).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Backend.h"
#include "platform/Paths.h"
#include "platform/gl/GlTestWindow.h"
#include "platform/gl/ScreenQuad.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

bool HaveContent(const std::string& root) {
    return !platform::PathResolver::ResolveBelow(root, "fonts\\showcardgothic28\\font.description").empty();
}

// Under CI a machine that cannot run this must say so instead of passing.
bool MustRun() { return platform::MissingIsFailure(); }

struct Difference {
    int pixels = 0;
    int largest = 0;  // the largest difference of one channel
};

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Difference d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++d.pixels;
        for (int shift : {0, 8, 16})
            d.largest = std::max(d.largest, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    }
    return d;
}

class ScreenPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mContent = std::string(TB_BINARY_DIR) + "/content";
        if (!HaveContent(mContent)) {
            if (MustRun()) FAIL() << "the content set has not been built in " << mContent;
            GTEST_SKIP() << "the content set has not been built in " << mContent;
        }
        char folder[] = "/tmp/trundlebowl-pixels-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mHome = folder;
        platform::PathResolver::Instance().SetUserRoot(mHome);
        platform::PathResolver::Instance().SetContentRoot(mContent);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The window and the device on the real platform; the loop then runs
        // on the tests' virtual clock.
        platform::SelectBackend(platform::Backend::Real);
        mGame = std::make_unique<GameApp>();
        const bool started = mGame->Initialize(nullptr, nullptr);
        platform::SelectBackend(platform::Backend::Headless);
        if (!started || !mGame->mGraphics || !mGame->mGraphics->HasDevice()) {
            mGame.reset();
            if (MustRun()) FAIL() << "no OpenGL window here";
            GTEST_SKIP() << "no OpenGL window here";
        }
    }
    void TearDown() override {
        platform::SetScreenQuadShortcuts(true);
        mGame.reset();
        if (!mHome.empty()) {
            const std::string command = "rm -rf '" + mHome + "'";
            if (std::system(command.c_str()) != 0) {
            }
        }
        platform::PathResolver::Instance().ConfigureFromEnvironment(nullptr);
    }

    void RunFor(uint32_t ms) {
        mGame->mQuit = false;
        mGame->SetRunLimit(ms);
        mGame->Run();
        mGame->mQuit = false;
    }

    bool RunUntil(bool (*done)(GameApp&)) {
        for (int i = 0; i < 2000 && !done(*mGame); ++i) RunFor(20);
        return done(*mGame);
    }

    // Three frames drawn the way the loop draws them; the last one read.
    std::vector<uint32_t> Frames(bool shortcuts) {
        platform::SetScreenQuadShortcuts(shortcuts);
        std::vector<uint32_t> pixels;
        for (int frame = 0; frame < 3; ++frame) {
            mGame->BeginDraw();
            mGame->Draw();
            mGame->EndDraw();
            if (frame < 2) mGame->mGraphics->Present();
        }
        EXPECT_TRUE(mGame->mGraphics->Device()->ReadPixels(0, 0, kWidth, kHeight, pixels));
        return pixels;
    }

    // The screen drawn both ways, each twice in a row (so pictures kept
    // from an earlier frame are used), must match.
    void ExpectTheSameBothWays(const char* screen) {
        SCOPED_TRACE(screen);
        const std::vector<uint32_t> plain = Frames(false);
        const std::vector<uint32_t> cheap = Frames(true);
        const std::vector<uint32_t> again = Frames(true);
        ASSERT_EQ(plain.size(), size_t(kWidth * kHeight));
        const Difference first = Compare(plain, cheap);
        const Difference kept = Compare(plain, again);
        EXPECT_EQ(first.pixels, 0) << "largest channel difference " << first.largest;
        EXPECT_EQ(kept.pixels, 0) << "largest channel difference " << kept.largest;
        // Something was drawn at all.
        EXPECT_GT(std::count_if(plain.begin(), plain.end(), [&](uint32_t p) { return p != plain[0]; }), 1000);
    }

    std::string mContent;
    std::string mHome;
    std::unique_ptr<GameApp> mGame;
};

TEST_F(ScreenPixelsTest, TheLoadingScreenTitleAndMainMenuLookTheSameOnTheCheapPath) {
    ASSERT_TRUE(RunUntil([](GameApp& g) { return g.mLoadingScreen && g.mLoadingScreen->mLoaded; }));
    ExpectTheSameBothWays("loading screen");
    mGame->mLoadingScreen->Continue();
    ASSERT_TRUE(RunUntil([](GameApp& g) { return g.mTitleBackdrop != nullptr && g.mMenu != nullptr; }));
    RunFor(200);
    ExpectTheSameBothWays("title and main menu");
}

}  // namespace
