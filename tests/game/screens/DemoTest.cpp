// The title backdrop: the picture it draws and the title song it plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

struct Quad {
    float left, top, right, bottom;
    bool operator==(const Quad&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Quad& q) {
    return out << "(" << q.left << ", " << q.top << ") - (" << q.right << ", " << q.bottom << ")";
}

class DemoTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped()) return;
        LoadEverything();
        TapKey(kEnterKey);
        ASSERT_NE(mGame->mTitleBackdrop, nullptr);
    }

    int32_t SongOrder(const char* name) const {
        for (const Song& song : mGame->mTitleMusic->Songs())
            if (song.mName == name) return song.mOrder;
        return -1;
    }

    // Where the backdrop drew a sprite, drawn once more by itself.
    std::vector<Quad> QuadsOf(const Sprite* sprite) {
        Device()->ClearLog();
        mGame->mTitleBackdrop->Draw(mGame->mGraphics);
        std::vector<Quad> quads;
        for (const platform::RecordedCall* call : Device()->Draws()) {
            if (call->texture != sprite->GetTexture()->Handle()) continue;
            const ScreenVertex tl = call->VertexAt<ScreenVertex>(0);
            const ScreenVertex br = call->VertexAt<ScreenVertex>(3);
            quads.push_back({tl.x, tl.y, br.x, br.y});
        }
        return quads;
    }
};

// The four quadrants meet at x 400 and y 300: together they cover the
// screen once, with no gap and no overlap.
TEST_F(DemoTest, TheTitleQuadrantsTileTheScreen) {
    Sprite* quadrants[4] = {mGame->mSpriteTitle1, mGame->mSpriteTitle2, mGame->mSpriteTitle3,
                            mGame->mSpriteTitle4};
    const Quad expected[4] = {{0, 0, 400, 300}, {400, 0, 800, 300}, {0, 300, 400, 600}, {400, 300, 800, 600}};
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const std::vector<Quad> quads = QuadsOf(quadrants[i]);
        ASSERT_EQ(quads.size(), 1u) << "title" << i + 1;
        EXPECT_EQ(quads[0], expected[i]) << "title" << i + 1;
        area += (quads[0].right - quads[0].left) * (quads[0].bottom - quads[0].top);
    }
    EXPECT_FLOAT_EQ(area, 800.0f * 600.0f);
}

TEST_F(DemoTest, TheTitleHalvesOverlapByOneUnitAndTheRightSitsLower) {
    const std::vector<Quad> left = QuadsOf(mGame->mSpriteTitletextLeft);
    const std::vector<Quad> right = QuadsOf(mGame->mSpriteTitletextRight);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(left[0], (Quad{130, 45, 386, 301}));
    EXPECT_EQ(right[0], (Quad{385, 48, 641, 304}));
}

// Under everything: a dark blue fill; over it the version in green with a
// black shadow three units down and right.
TEST_F(DemoTest, DrawsTheVersionOverADarkBlueFill) {
    Device()->ClearLog();
    mGame->mTitleBackdrop->Draw(mGame->mGraphics);
    const auto draws = Device()->Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0]->texture, 0u);
    EXPECT_EQ(draws[0]->VertexAt<ScreenVertex>(0).color, 0xFF00003Fu);
    std::vector<uint32_t> textColours;
    Font* font = mGame->Font22();
    for (const platform::RecordedCall* call : draws)
        for (Texture* page : font->mPages)
            if (page && call->texture == page->Handle()) textColours.push_back(call->VertexAt<ScreenVertex>(0).color);
    const size_t glyphs = std::string("V3.6.b").size();
    ASSERT_EQ(textColours.size(), glyphs * 2) << "each glyph drawn twice";
    for (size_t i = 0; i < glyphs; ++i) EXPECT_EQ(textColours[i], 0xFF000000u);
    for (size_t i = glyphs; i < textColours.size(); ++i) EXPECT_EQ(textColours[i], 0xFF00FF00u);
}

TEST_F(DemoTest, PlaysTheMainThemeFromItsIntroduction) {
    MusicModule* title = mGame->mTitleMusic;
    ASSERT_GE(SongOrder("Main Theme"), 0);
    EXPECT_TRUE(title->Player()->IsPlaying());
    EXPECT_EQ(title->Player()->Volume(), 100);
    EXPECT_FALSE(title->mFadingIn);
}

TEST_F(DemoTest, WithoutTheIntroTheOtherSongFadesIn) {
    mGame->mTitleBackdrop->Kill();
    mGame->mTitleBackdrop = nullptr;
    RunFor(2000);
    mGame->ShowTitle(false);
    MusicModule* title = mGame->mTitleMusic;
    ASSERT_GE(SongOrder("Main Theme - No Intro"), 0);
    EXPECT_TRUE(title->mFadingIn);
    EXPECT_EQ(title->Player()->CurrentOrder(), SongOrder("Main Theme - No Intro"));
    RunFor(3500);
    EXPECT_FLOAT_EQ(title->mLevel, 1.0f);
    EXPECT_TRUE(title->Player()->IsPlaying());
}

TEST_F(DemoTest, KillingTheBackdropFadesTheTitleSongOut) {
    mGame->mTitleBackdrop->Kill();
    RunFor(20);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 0);
    EXPECT_EQ(mGame->mTitleBackdrop, nullptr);
    EXPECT_TRUE(mGame->mTitleMusic->mFadingOut);
    RunFor(2000);
    EXPECT_FALSE(mGame->mTitleMusic->Player()->IsPlaying());
}

// Opening the title again restarts its song and leaves one backdrop; the
// old one going must not fade out the new one's song.
TEST_F(DemoTest, OpeningTheTitleAgainRestartsTheSongAndKeepsOneBackdrop) {
    RunFor(3000);
    mGame->ShowTitle(true);
    RunFor(1500);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 1);
    EXPECT_FALSE(mGame->mTitleMusic->mFadingOut);
    EXPECT_TRUE(mGame->mTitleMusic->Player()->IsPlaying());
    EXPECT_FLOAT_EQ(mGame->mTitleMusic->mLevel, 1.0f);
}

// Ending a game closes the backdrop; opening the title in the same step
// brings a new one whose song keeps playing.
TEST_F(DemoTest, EndingAGameAndOpeningTheTitleKeepsTheSong) {
    mGame->EndGame(true);
    mGame->ShowTitle(false);
    RunFor(3500);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 1);
    EXPECT_TRUE(mGame->mTitleMusic->Player()->IsPlaying());
    EXPECT_FLOAT_EQ(mGame->mTitleMusic->mLevel, 1.0f);
}

}  // namespace
