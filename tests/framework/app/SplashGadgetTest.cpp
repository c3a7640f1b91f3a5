// The start-up splash's timeline, with and without the brand picture.
#include <cstdio>
#include <filesystem>

#include "AppFixture.h"
#include "framework/app/SplashGadget.h"
#include "framework/graphics/Graphics.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/Paths.h"

namespace {

class SplashApp : public App {
public:
    void SplashDone() override { ++mDone; }
    int mDone = 0;
};

class SplashGadgetTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        mContent = std::filesystem::temp_directory_path() / ("tb-splash-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mContent / "textures");
        mOldContent = platform::PathResolver::Instance().ContentRoot();
        platform::PathResolver::Instance().SetContentRoot(mContent.string());
        platform::PathResolver::Instance().InvalidateCache();
    }
    void TearDown() override {
        platform::PathResolver::Instance().SetContentRoot(mOldContent);
        platform::PathResolver::Instance().InvalidateCache();
        std::filesystem::remove_all(mContent);
        AppFixture::TearDown();
    }
    void AddBrand() {
        std::FILE* f = std::fopen((mContent / "textures" / "BRAND.PNG").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        platform::PathResolver::Instance().InvalidateCache();
    }
    // Steps until the splash is gone.
    int RunOut(SplashApp& app, int limit) {
        for (int k = 1; k <= limit; ++k) {
            app.mGadgetManager->Update();
            if (app.mGadgetManager->Count() == 0) return k;
        }
        return -1;
    }

    std::filesystem::path mContent;
    std::string mOldContent;
};

// The logo shrinks by 0.9 a step from 100: 43 steps stay at 1 or above.
// From the 44th the text fades in by 0.005 a step until above 1 (200 or 201
// steps, as the float sum rounds; the step that crosses 1 already counts
// the hold), and the hold lasts until its counter passes 100.
TEST_F(SplashGadgetTest, WithoutABrandOnlyTheLogoRuns) {
    SplashApp app;
    app.ShowSplash();
    ASSERT_EQ(app.mGadgetManager->Count(), 1);
    auto* splash = static_cast<SplashGadget*>(app.mGadgetManager->Get(0));
    EXPECT_FALSE(splash->HasBrand());
    EXPECT_EQ(splash->mPhase, SplashGadget::kLogo);
    app.mGadgetManager->Update();
    EXPECT_FLOAT_EQ(splash->mLogoScale, 90.0f);
    const int steps = RunOut(app, 1000);
    EXPECT_GE(steps, 43 + 200 + 100);
    EXPECT_LE(steps, 43 + 201 + 100);
    EXPECT_EQ(app.mDone, 1);
}

TEST_F(SplashGadgetTest, TheBrandFadesInFromThe51stUpdate) {
    AddBrand();
    SplashApp app;
    app.ShowSplash();
    auto* splash = static_cast<SplashGadget*>(app.mGadgetManager->Get(0));
    ASSERT_TRUE(splash->HasBrand());
    EXPECT_EQ(splash->mPhase, SplashGadget::kBrandWait);
    for (int k = 0; k < 50; ++k) app.mGadgetManager->Update();
    EXPECT_EQ(splash->mPhase, SplashGadget::kBrandFadeIn);
    EXPECT_FLOAT_EQ(splash->mBrandAlpha, 0.0f);
    app.mGadgetManager->Update();
    EXPECT_FLOAT_EQ(splash->mBrandAlpha, 0.008f);
    while (splash->mPhase == SplashGadget::kBrandFadeIn) app.mGadgetManager->Update();
    EXPECT_EQ(splash->mPhase, SplashGadget::kBrandHold);
    EXPECT_FLOAT_EQ(splash->mBrandAlpha, 1.0f);
    for (int k = 0; k < 150; ++k) app.mGadgetManager->Update();
    EXPECT_EQ(splash->mPhase, SplashGadget::kBrandFadeOut);
    while (splash->mPhase == SplashGadget::kBrandFadeOut) app.mGadgetManager->Update();
    EXPECT_EQ(splash->mPhase, SplashGadget::kLogo);
    EXPECT_FLOAT_EQ(splash->mBrandAlpha, 0.0f);
    EXPECT_FLOAT_EQ(splash->mLogoScale, 100.0f);
    EXPECT_GT(RunOut(app, 1000), 0);
    EXPECT_EQ(app.mDone, 1);
}

// With a device the splash blacks out the screen and draws every frame,
// even without its pictures and font on disk.
TEST_F(SplashGadgetTest, DrawsOnTheGraphicsDevice) {
    SplashApp app;
    ASSERT_TRUE(app.Initialize(nullptr, nullptr));
    app.ShowSplash();
    auto* device = static_cast<platform::HeadlessRenderDevice*>(app.mGraphics->Device());
    ASSERT_NE(device, nullptr);
    device->ClearLog();
    app.mGraphics->BeginScene();
    app.Draw();
    app.mGraphics->EndScene();
    EXPECT_FALSE(device->Draws().empty());
}

}  // namespace
