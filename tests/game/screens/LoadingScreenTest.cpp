// The loading screen: the bar that fills with the progress, the swirl that
// gives way to "CLICK HERE TO PLAY!", and the ways on to the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/Gadget.h"
#include "framework/audio/MusicModule.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "game/screens/Demo.h"
#include "../GameHarness.h"

namespace {

using gametest::GameFixture;
using platform::ScreenVertex;

constexpr int kEnterKey = 28;

class LoadingScreenTest : public GameFixture {
protected:
    // The screen drawn once more by itself, with the device's log of it.
    std::vector<const platform::RecordedCall*> DrawScreen() {
        Device()->ClearLog();
        Loader()->Draw(mGame->mGraphics);
        return Device()->Draws();
    }

    // The draws made with a sprite's texture.
    std::vector<const platform::RecordedCall*> DrawsOf(const Sprite* sprite) {
        std::vector<const platform::RecordedCall*> found;
        if (!sprite || !sprite->GetTexture()) return found;
        for (const platform::RecordedCall* call : Device()->Draws())
            if (call->texture == sprite->GetTexture()->Handle()) found.push_back(call);
        return found;
    }

    bool TextDrawn() {
        // The text draws in the game's font 22; its glyphs live on its pages.
        Font* font = mGame->Font22();
        for (const platform::RecordedCall* call : Device()->Draws())
            for (Texture* page : font->mPages)
                if (page && call->texture == page->Handle()) return true;
        return false;
    }
};

class LoadingBarTest : public LoadingScreenTest, public ::testing::WithParamInterface<float> {};

// The coloured bar rises from y 514: at progress p it covers the texture
// rows 1 - p to 1, drawn from 514 - h p down to 514, over the grey bar.
TEST_P(LoadingBarTest, ColourRisesFromTheBottomWithTheProgress) {
    const float p = GetParam();
    Sprite* bar = Loader()->mBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->mHeight, 0);
    Loader()->mProgress = p;
    DrawScreen();
    const auto draws = DrawsOf(bar);
    ASSERT_EQ(draws.size(), 1u);
    const float h = float(bar->mHeight);
    const ScreenVertex top = draws[0]->VertexAt<ScreenVertex>(0);
    const ScreenVertex bottom = draws[0]->VertexAt<ScreenVertex>(3);
    EXPECT_FLOAT_EQ(top.x, 336.0f);
    EXPECT_FLOAT_EQ(bottom.x, 336.0f + float(bar->mWidth));
    EXPECT_FLOAT_EQ(top.y, 514.0f - h * p);
    EXPECT_FLOAT_EQ(bottom.y, 514.0f);
    EXPECT_FLOAT_EQ(top.v, 1.0f - p);
    EXPECT_FLOAT_EQ(bottom.v, 1.0f);
    EXPECT_FLOAT_EQ(top.u, 0.0f);
    EXPECT_FLOAT_EQ(bottom.u, 1.0f);
    // The grey bar sits at (336, 386) whatever the progress.
    const auto grey = DrawsOf(Loader()->mGreyBar.get());
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_FLOAT_EQ(grey[0]->VertexAt<ScreenVertex>(0).x, 336.0f);
    EXPECT_FLOAT_EQ(grey[0]->VertexAt<ScreenVertex>(0).y, 386.0f);
}

INSTANTIATE_TEST_SUITE_P(Progress, LoadingBarTest, ::testing::Values(0.0f, 0.25f, 0.5f, 1.0f));

// In the running game the bar drawn matches the share of the queue loaded.
TEST_F(LoadingScreenTest, TheBarFollowsTheLoadingAsItGoes) {
    ASSERT_TRUE(RunUntil([this] { return Loader()->mNext >= 102; }, 60000, 20));
    const float p = Loader()->mProgress;
    EXPECT_NEAR(p, 0.5f, 0.02f);
    DrawScreen();
    const auto draws = DrawsOf(Loader()->mBar);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0]->VertexAt<ScreenVertex>(0).y, 514.0f - float(Loader()->mBar->mHeight) * p);
}

TEST_F(LoadingScreenTest, TheSwirlTurnsUntilLoadedThenTheTextShows) {
    ASSERT_TRUE(RunUntil([this] { return Loader()->mNext >= 10; }));
    DrawScreen();
    EXPECT_EQ(DrawsOf(Loader()->mSwirl.get()).size(), 1u);
    EXPECT_FALSE(TextDrawn());
    const float before = Loader()->mSwirlAngle;
    RunFor(1000);
    EXPECT_FLOAT_EQ(Loader()->mSwirlAngle, float(platform::Ticks() / 200));
    EXPECT_NE(Loader()->mSwirlAngle, before);

    LoadEverything();
    DrawScreen();
    EXPECT_TRUE(DrawsOf(Loader()->mSwirl.get()).empty());
    EXPECT_TRUE(TextDrawn());
}

TEST_F(LoadingScreenTest, TheTextDarkensUnderThePointer) {
    LoadEverything();
    auto underlineColour = [this]() -> uint32_t {
        // The underline is the one untextured fill, 3 units high at y 585.
        for (const platform::RecordedCall* call : DrawScreen()) {
            if (call->texture != 0 || call->VertexCount() < 3) continue;
            const ScreenVertex v = call->VertexAt<ScreenVertex>(0);
            if (v.y == 585.0f) return v.color;
        }
        return 0;
    };
    EXPECT_EQ(underlineColour(), 0xFF0000FFu);
    platform::windowscript::MoveMouse(400, 575);
    RunFor(20);
    EXPECT_EQ(underlineColour(), 0xFF00007Fu);
    platform::windowscript::MoveMouse(100, 100);
    RunFor(20);
    EXPECT_EQ(underlineColour(), 0xFF0000FFu);
}

TEST_F(LoadingScreenTest, AClickBeforeLoadingIsDoneDoesNothing) {
    ASSERT_TRUE(RunUntil([this] { return Loader()->mNext >= 20; }));
    Click(400, 575);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 0);
}

TEST_F(LoadingScreenTest, AClickOnTheTextGoesOn) {
    LoadEverything();
    Click(400, 575);
    EXPECT_EQ(Loader(), nullptr);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 1);
}

TEST_F(LoadingScreenTest, AClickBesideTheTextDoesNothing) {
    LoadEverything();
    Click(200, 575);
    Click(400, 540);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 0);
}

// With another gadget on the screen a key is not the loading screen's, but
// a click on its text still is.
TEST_F(LoadingScreenTest, WithAnotherGadgetPresentOnlyAClickGoesOn) {
    LoadEverything();
    mGame->mGadgetManager->Add(new Gadget(mGame.get()));
    TapKey(kEnterKey);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 0);
    Click(400, 575);
    EXPECT_EQ(Loader(), nullptr);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 1);
}

// Two clicks taken in one go must not open the title twice.
TEST_F(LoadingScreenTest, GoesOnOnlyOnce) {
    LoadEverything();
    for (int i = 0; i < 2; ++i) {
        platform::windowscript::MoveMouse(400, 575);
        platform::windowscript::PressButton(platform::kMouseLeft, 400, 575);
        platform::windowscript::ReleaseButton(platform::kMouseLeft, 400, 575);
    }
    RunFor(50);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 1);
}

TEST_F(LoadingScreenTest, AClickOnTheLogoOpensTheMakersPageAndLoadingGoesOn) {
    ASSERT_TRUE(RunUntil([this] { return Loader()->mNext >= 10; }));
    Click(736, 536);
    ASSERT_EQ(platform::urlscript::Requested().size(), 1u);
    EXPECT_EQ(platform::urlscript::Requested()[0], LoadingScreenGadget::kMakerAddress);
    const int32_t next = Loader()->mNext;
    RunFor(200);
    EXPECT_GT(Loader()->mNext, next);
}

TEST_F(LoadingScreenTest, PlaysTheLoadingSongAndFadesItOutWhenItGoes) {
    MusicModule* music = mGame->mMenuMusic;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Player()->IsPlaying());
    RunFor(3000);
    EXPECT_FLOAT_EQ(music->mLevel, 1.0f);
    LoadEverything();
    TapKey(kEnterKey);
    EXPECT_TRUE(music->mFadingOut);
    RunFor(2000);
    EXPECT_FALSE(music->Player()->IsPlaying());
}

TEST_F(LoadingScreenTest, KeepsTheBarAndBackdropForTheMenus) {
    LoadEverything();
    Sprite* bar = Loader()->mBar;
    Sprite* backdrop = Loader()->mBackdrop;
    EXPECT_EQ(bar, mGame->mSpriteLoader);
    EXPECT_EQ(backdrop, mGame->mSpriteLoaderbkg);
    TapKey(kEnterKey);
    ASSERT_EQ(Loader(), nullptr);
    EXPECT_EQ(mGame->mSpriteLoader, bar);
    EXPECT_GT(mGame->mSpriteLoader->mWidth, 0);
    EXPECT_GT(mGame->mSpriteLoaderbkg->mWidth, 0);
}

}  // namespace
