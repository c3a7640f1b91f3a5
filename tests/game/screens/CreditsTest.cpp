// The credits in the running game: the lines are laid out from the middle
// of the screen, scroll up without end, and a link line opens its address.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/app/UrlGadget.h"
#include "framework/graphics/Font.h"
#include "game/screens/CreditsGadget.h"
#include "game/screens/MainMenu.h"
#include "../GameHarness.h"

namespace {

// Drives the real game through the harness to the credits and checks their layout arithmetic,
// scrolling and mouse handling. The tests rely on mLines and mLineRegions running in parallel, so
// one index gives both a line's text and its place on the screen. Because the credits keep moving
// while the game runs, the helpers read a region's position at the moment of use, and the layout
// test takes the scroll back out. The scrolling test steps a separate screen by hand to get exact
// counts.
constexpr int kScanEnter = 28;
using Kind = CreditsGadget::LineKind;

class CreditsTest : public gametest::GameFixture {
protected:
    // The credits as the main menu opens them.
    CreditsGadget* OpenCredits() {
        LoadEverything();
        TapKey(kScanEnter);
        MainMenu* menu = dynamic_cast<MainMenu*>(mGame->mMenu);
        // An ASSERT macro can't be used in a function that returns a value, so a failure is
        // recorded here and null is returned; each caller asserts on that before going on.
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        menu->Kill();
        auto* credits = new CreditsGadget(mGame.get());
        mGame->mGadgetManager->Add(credits);
        RunFor(25);
        return credits;
    }

    template <class T>
    T* Find() const {
        for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i) {
            Gadget* gadget = mGame->mGadgetManager->Get(i);
            // A killed gadget can still be in the manager's list, so it is passed over and counts
            // as gone.
            if (T* found = dynamic_cast<T*>(gadget); found && !gadget->mKill) return found;
        }
        return nullptr;
    }

    // nth counts from zero and drops only on lines of the right kind: with nth 1 the first match
    // lowers it to 0 and the second is returned. The result is -1 when there are too few.
    static int IndexOf(const CreditsGadget* credits, Kind kind, int nth = 0) {
        for (size_t i = 0; i < credits->mLines.size(); ++i)
            if (CreditsGadget::KindOf(credits->mLines[i]) == kind && nth-- == 0) return int(i);
        return -1;
    }

    // A click in the middle of a line, wherever the scrolling has put it.
    void ClickLine(CreditsGadget* credits, int index) {
        const RectRegion& r = *credits->mLineRegions[size_t(index)];
        Click(int(r.x + r.w / 2), int(r.y + r.h / 2));
    }

    // Lets the credits scroll on until a line's middle is on the screen.
    void ScrollIntoView(CreditsGadget* credits, int index) {
        // The bound of 600 rounds ends the wait even if the line never comes into view.
        for (int i = 0; i < 600; ++i) {
            const RectRegion& r = *credits->mLineRegions[size_t(index)];
            const float middle = r.y + r.h / 2;
            if (middle > 0.0f && middle < 600.0f) return;
            RunFor(100);
        }
    }

    int RegionsInList(CreditsGadget* credits) const {
        int count = 0;
        const int32_t c = credits->mRegions.NewCursor();
        for (Region* region = credits->mRegions.First(c); region; region = credits->mRegions.Next(c)) ++count;
        return count;
    }
};

TEST_F(CreditsTest, TheLinesStartAtTheMiddleAndStepByTheirFontsLineHeight) {
    CreditsGadget* credits = OpenCredits();
    ASSERT_NE(credits, nullptr);
    ASSERT_EQ(credits->mLines.size(), 44u);
    ASSERT_EQ(credits->mLineRegions.size(), 44u);
    // Rebuild the expected places from the fonts, undoing the scroll so far.
    const int32_t scrolled = credits->mTickCounter / 3;
    // y follows the unscrolled places. The scroll is whole units, one per three ticks, so 8 ticks
    // count as 2.
    float y = 300.0f;
    for (size_t i = 0; i < credits->mLines.size(); ++i) {
        const Kind kind = CreditsGadget::KindOf(credits->mLines[i]);
        Font* font = kind == Kind::Heading ? mGame->mFontShowcardgothic16
                     : kind == Kind::Link  ? mGame->mFontShowcardgothic14
                                           : mGame->mFontShowcardgothic28;
        // The extra gap comes before the comparison and stays in y, so it also pushes down the
        // lines that follow.
        if (kind == Kind::Link) y += 3.0f;
        const RectRegion& r = *credits->mLineRegions[i];
        EXPECT_FLOAT_EQ(r.y + float(scrolled), y) << "line " << i;
        EXPECT_EQ(r.mEnabled, kind == Kind::Link) << "line " << i;
        EXPECT_NEAR(r.x + r.w / 2.0f, 400.0f, 1.0f) << "line " << i;
        // The fraction is dropped at every line, not once at the end: from 300, a line height of
        // 30 gives 325.5, which becomes 325.
        y = float(int(y + 0.85f * float(font->mLineHeight)));
    }
    // y is now the place after the last line.
    EXPECT_EQ(credits->mWrapY, int32_t(y) - 200);
    EXPECT_FLOAT_EQ(mGame->mFontShowcardgothic14->mScale, 1.0f) << "the link font is left at its own size";
}

TEST_F(CreditsTest, TheLinesScrollAThirdOfAUnitAStepAndWrapBelowTheTop) {
    CreditsGadget* credits = OpenCredits();
    ASSERT_NE(credits, nullptr);
    // A fresh screen, updated by hand so the steps are counted exactly.
    CreditsGadget fresh(mGame.get());
    // This call is step 1, which is why the loop below starts at 2.
    fresh.Update();
    ASSERT_FALSE(fresh.mLineRegions.empty());
    RectRegion& first = *fresh.mLineRegions.front();
    for (int step = 2; step <= 900; ++step) fresh.Update();
    // 900 steps at a third of a unit are 300 units, from 300 down to 0.
    EXPECT_FLOAT_EQ(first.y, 0.0f) << "the first line reaches the top after 900 steps";
    for (int step = 0; step < 300; ++step) fresh.Update();
    EXPECT_FLOAT_EQ(first.y, -100.0f);
    // Three more steps would make -101, but -100 is the last place before the line jumps to
    // mWrapY.
    for (int step = 0; step < 3; ++step) fresh.Update();
    EXPECT_FLOAT_EQ(first.y, float(fresh.mWrapY));
    EXPECT_FLOAT_EQ(fresh.mDarkness, 0.75f) << "the veil stops at 0.75";
}

TEST_F(CreditsTest, ALaidOutAgainScreenKeepsOneRegionPerLine) {
    CreditsGadget* credits = OpenCredits();
    ASSERT_NE(credits, nullptr);
    const int before = RegionsInList(credits);
    const float y = credits->mLineRegions.front()->y;
    // No game time passes around this call, so the first line must land exactly where it was,
    // scroll included.
    credits->Layout();
    EXPECT_EQ(credits->mLineRegions.size(), 44u);
    EXPECT_EQ(RegionsInList(credits), before);
    EXPECT_FLOAT_EQ(credits->mLineRegions.front()->y, y);
}

TEST_F(CreditsTest, ALinkLineOpensItsAddressOncePerClick) {
    CreditsGadget* credits = OpenCredits();
    ASSERT_NE(credits, nullptr);
    const int link = IndexOf(credits, Kind::Link);
    ASSERT_GE(link, 0);
    // The first character of a link line is not part of the address.
    const std::string address = credits->mLines[size_t(link)] + 1;
    ScrollIntoView(credits, link);
    ClickLine(credits, link);
    ASSERT_EQ(platform::urlscript::Requested(), std::vector<std::string>{address});
    EXPECT_NE(Find<UrlGadget>(), nullptr);
    EXPECT_EQ(Find<CreditsGadget>(), credits) << "the credits stay up";
    // The region is read again here, so the click still lands if the line has moved since the
    // first one.
    ClickLine(credits, link);
    EXPECT_EQ(platform::urlscript::Requested(), (std::vector<std::string>{address, address}));
}

TEST_F(CreditsTest, HeadingsAndNamesOpenNothing) {
    CreditsGadget* credits = OpenCredits();
    ASSERT_NE(credits, nullptr);
    for (Kind kind : {Kind::Heading, Kind::Plain}) ClickLine(credits, IndexOf(credits, kind, 1));
    EXPECT_TRUE(platform::urlscript::Requested().empty());
    EXPECT_EQ(Find<UrlGadget>(), nullptr);
    EXPECT_EQ(Find<CreditsGadget>(), credits);
}

TEST_F(CreditsTest, DoneReturnsToTheMainMenuAndOpensNoAddress) {
    CreditsGadget* credits = OpenCredits();
    ASSERT_NE(credits, nullptr);
    const Rect done = credits->GetItemRect("BACK");
    // A rectangle without width would give no real button to click.
    ASSERT_GT(done.w, 0.0f);
    Click(int(done.x + done.w / 2), int(done.y + done.h / 2));
    EXPECT_EQ(Find<CreditsGadget>(), nullptr);
    EXPECT_NE(dynamic_cast<MainMenu*>(mGame->mMenu), nullptr);
    EXPECT_NE(Find<MainMenu>(), nullptr);
    EXPECT_TRUE(platform::urlscript::Requested().empty());
}

}  // namespace
