// The menus in the running game: the title leads on to the main menu, the
// keyboard and the mouse move the selection and choose, the menus lead one
// to another, and a press that opened a screen is not taken again by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "game/core/PlayerRecord.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/GameMenu.h"
#include "game/screens/CreditsGadget.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/SimpleMenu.h"
#include "MenuHarness.h"

namespace {

constexpr int kScanUp = 200;
constexpr int kScanDown = 208;
constexpr int kScanEnter = 28;

// Counts the steps it is updated and the moves the controllers make.
class CountingMenu : public SimpleMenu {
public:
    explicit CountingMenu(GameApp* game, bool withEntries = true) : SimpleMenu(game) {
        if (!withEntries) return;
        for (const char* id : {"A", "B", "C", "D", "E", "F", "G", "H"}) AddItem(id, id, Color(1.0f, 1.0f, 1.0f));
    }
    void Update() override {
        ++steps;
        SimpleMenu::Update();
    }
    void KeyDown(int code) override {
        if (code == kKeyDown) ++moves;
        SimpleMenu::KeyDown(code);
    }
    void OnButton(const char* id) override { chosen.push_back(id); }
    int steps = 0;
    int moves = 0;
    std::vector<std::string> chosen;
};

class MenuTest : public gametest::MenuFixture {
protected:
    // The pointer over an entry, as the player moves it there.
    void PointAt(SimpleMenu* menu, const char* id) {
        const Rect r = menu->GetItemRect(id);
        ASSERT_GT(r.w, 0.0f) << id;
        platform::windowscript::MoveMouse(int(r.x + r.w / 2), int(r.y + r.h / 2) + menu->mScrollOffset);
        RunFor(25);
    }

    std::vector<std::string> Labels(const SimpleMenu* menu) const {
        std::vector<std::string> labels;
        for (const auto& item : menu->mEntries) labels.push_back(item->IsSpacer() ? "-" : item->label);
        return labels;
    }
};

TEST_F(MenuTest, ContinuingFromTheLoadingScreenShowsTheMainMenuOverTheTitle) {
    ToMainMenu();
    MainMenu* menu = Main();
    EXPECT_EQ(Find<MainMenu>(), menu);
    EXPECT_EQ(CountGadgets("Demo"), 1);
    EXPECT_EQ(CountGadgets(MainMenu::kDebugName), 1);
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"LET'S PLAY!", "-", "HIGH SCORES", "OPTIONS", "CREDITS", "-",
                                                      "EXIT TO DESKTOP"}));
    EXPECT_EQ(Selected(menu), "PLAY");
    EXPECT_EQ(mGame->mGadgetManager->mFocused, menu);
    // The key that left the loading screen is still latched: the menu did
    // not take it as a confirm.
    EXPECT_EQ(Find<GameMenu>(), nullptr);
}

TEST_F(MenuTest, KeysMoveTheSelectionOverSpacersAndRoundTheEnds) {
    ToMainMenu();
    MainMenu* menu = Main();
    const std::vector<std::pair<int, const char*>> steps = {
        {kScanDown, "HS"}, {kScanDown, "OP"}, {kScanDown, "CR"}, {kScanDown, "EXIT"},
        {kScanDown, "PLAY"}, {kScanUp, "EXIT"}, {kScanUp, "CR"},
    };
    for (const auto& [key, expected] : steps) {
        TapKey(key);
        EXPECT_EQ(Selected(menu), expected);
    }
}

TEST_F(MenuTest, EnterOnPlayOpensTheGameMenuWhichDoesNotTakeTheSamePress) {
    ToMainMenu();
    // Held long after the menu changed: a second confirm would open the
    // difficulty page.
    Hold(kScanEnter, 400);
    GameMenu* games = Find<GameMenu>();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(Find<MainMenu>(), nullptr);
    EXPECT_EQ(mGame->mMenu, nullptr);
    EXPECT_EQ(mGame->mGadgetManager->mModal, games);
    EXPECT_EQ(games->mTitle, "CHOOSE A GAME!");
    EXPECT_EQ(Find<DifficultyMenu>(), nullptr);
}

TEST_F(MenuTest, TheMirrorEntryIsLockedUntilUnlockedWhenTheMenuIsBuilt) {
    ToMainMenu();
    TapKey(kScanEnter);
    GameMenu* games = Find<GameMenu>();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(Labels(games), (std::vector<std::string>{"TOURNAMENT", "TIME TRIALS", "MIRROR TOURNAMENT", "-",
                                                       "PARTY GAMES", "PREVIOUS"}));
    EXPECT_GT(games->GetItemRect("LOCKED").w, 0.0f);
    EXPECT_EQ(games->GetItemRect("1PMT").w, 0.0f);
    EXPECT_EQ(games->mEntries[2]->image, mGame->mSpriteLock);

    mGame->mUnlockFlags[0] = true;
    GameMenu unlocked(mGame.get());
    EXPECT_EQ(unlocked.mEntries[2]->id, "1PMT");
    EXPECT_EQ(unlocked.mEntries[2]->image, nullptr);
}

TEST_F(MenuTest, HoveringSelectsAndAClickConfirmsTheSelection) {
    ToMainMenu();
    MainMenu* menu = Main();
    PointAt(menu, "CR");
    EXPECT_EQ(Selected(menu), "CR");
    PointAt(menu, "PLAY");
    EXPECT_EQ(Selected(menu), "PLAY");
    const Rect r = menu->GetItemRect("PLAY");
    Click(int(r.x + r.w / 2), int(r.y + r.h / 2));
    EXPECT_NE(Find<GameMenu>(), nullptr);
}

TEST_F(MenuTest, HighScoresOptionsAndCreditsOpenFromTheMainMenu) {
    ToMainMenu();
    struct Case {
        int downs;  // presses from LET'S PLAY! to the entry
        const char* id;
        std::function<Gadget*()> screen;
    };
    const Case cases[] = {
        {1, "HS", [this] { return static_cast<Gadget*>(Find<HighScoreMenu>()); }},
        {2, "OP", [this] { return static_cast<Gadget*>(Find<OptionsMenu>()); }},
        {3, "CR", [this] { return static_cast<Gadget*>(Find<CreditsGadget>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Main(), nullptr);
        for (int i = 0; i < c.downs; ++i) TapKey(kScanDown);
        ASSERT_EQ(Selected(Main()), c.id);
        TapKey(kScanEnter);
        Gadget* opened = c.screen();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(Find<MainMenu>(), nullptr);
        // Back to a fresh main menu for the next entry.
        opened->Kill();
        mGame->ShowMainMenu();
        RunFor(100);
    }
}

TEST_F(MenuTest, PreviousGoesBackOneLevelEachTime) {
    ToMainMenu();
    TapKey(kScanEnter);
    GameMenu* games = Find<GameMenu>();
    ASSERT_NE(games, nullptr);
    TapKey(kScanEnter);  // TOURNAMENT, no save: the difficulty page
    DifficultyMenu* difficulty = Find<DifficultyMenu>();
    ASSERT_NE(difficulty, nullptr);
    EXPECT_STREQ(difficulty->mDebugName, "Simple Menu");
    EXPECT_EQ(Find<GameMenu>(), nullptr);

    TapKey(kScanUp);
    EXPECT_EQ(Selected(difficulty), "BACK");
    TapKey(kScanEnter);
    games = Find<GameMenu>();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(Find<DifficultyMenu>(), nullptr);
    EXPECT_EQ(mGame->mGadgetManager->mModal, games);

    TapKey(kScanUp);
    EXPECT_EQ(Selected(games), "BACK");
    TapKey(kScanEnter);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Find<MainMenu>(), Main());
    EXPECT_EQ(Find<GameMenu>(), nullptr);
}

struct DifficultyCase {
    int downs;
    int32_t difficulty;
};

class DifficultyChoiceTest : public MenuTest, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyChoiceTest, EachEntrySetsItsDifficulty) {
    ToMainMenu();
    TapKey(kScanEnter);
    TapKey(kScanEnter);
    ASSERT_NE(Find<DifficultyMenu>(), nullptr);
    mGame->mDifficulty = -1;
    for (int i = 0; i < GetParam().downs; ++i) TapKey(kScanDown);
    TapKey(kScanEnter);
    EXPECT_EQ(mGame->mDifficulty, GetParam().difficulty);
    EXPECT_EQ(Find<DifficultyMenu>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Entries, DifficultyChoiceTest,
                         ::testing::Values(DifficultyCase{0, 0}, DifficultyCase{1, 1}, DifficultyCase{2, 2}));

// Either tournament marks player 1 as playing and sets the mirror its way,
// whatever the game held before.
TEST_F(MenuTest, ATournamentChoiceMarksPlayerOneAndSetsTheMirror) {
    ToMainMenu();
    mGame->mUnlockFlags[0] = true;
    TapKey(kScanEnter);
    GameMenu* games = Find<GameMenu>();
    ASSERT_NE(games, nullptr);
    for (auto [id, mirror] : {std::pair{"1PT", false}, std::pair{"1PMT", true}}) {
        mGame->Record(0)->mInactive = true;
        mGame->mMirror = !mirror;
        games->OnButton(id);
        EXPECT_FALSE(mGame->Record(0)->mInactive) << id;
        EXPECT_EQ(mGame->mMirror, mirror) << id;
    }
}

TEST_F(MenuTest, TheMirrorChoiceReachesTheDifficultyPage) {
    ToMainMenu();
    mGame->mUnlockFlags[0] = true;
    TapKey(kScanEnter);
    TapKey(kScanDown);
    TapKey(kScanDown);
    ASSERT_EQ(Selected(Find<GameMenu>()), "1PMT");
    TapKey(kScanEnter);
    ASSERT_NE(Find<DifficultyMenu>(), nullptr);
    EXPECT_TRUE(mGame->mMirror);
}

// --- the menu base on its own, inside the running game ---

class MenuBaseTest : public MenuTest {
protected:
    CountingMenu* AddCountingMenu() {
        auto* menu = new CountingMenu(mGame.get());
        mGame->mGadgetManager->Add(menu);
        return menu;
    }
};

TEST_F(MenuBaseTest, AHeldDirectionMovesAtOnceThenEveryFifteenSteps) {
    ToMainMenu();
    CountingMenu* menu = AddCountingMenu();
    RunFor(50);
    ASSERT_EQ(mGame->mGadgetManager->mFocused, menu);
    const int before = menu->steps;
    platform::inputscript::SetKey(kScanDown, true);
    RunFor(600);
    const int held = menu->steps - before;
    platform::inputscript::SetKey(kScanDown, false);
    ASSERT_GT(held, 31);
    EXPECT_EQ(menu->moves, 1 + (held - 1) / SimpleMenu::kRepeatDelay);
    // Let go and pushed again: it moves at once.
    RunFor(50);
    const int moves = menu->moves;
    platform::inputscript::SetKey(kScanDown, true);
    RunFor(25);
    EXPECT_EQ(menu->moves, moves + 1);
    platform::inputscript::SetKey(kScanDown, false);
}

TEST_F(MenuBaseTest, ADirectionHeldWhenTheMenuOpensWaits) {
    ToMainMenu();
    platform::inputscript::SetKey(kScanDown, true);
    RunFor(50);
    CountingMenu* menu = AddCountingMenu();
    RunFor(1200);
    platform::inputscript::SetKey(kScanDown, false);
    const int held = menu->steps;
    ASSERT_GT(held, SimpleMenu::kOpeningDelay + 15);
    EXPECT_EQ(menu->moves, 1 + (held - SimpleMenu::kOpeningDelay) / SimpleMenu::kRepeatDelay);
}

TEST_F(MenuBaseTest, AConfirmWhileAnotherGadgetHasTheFocusDoesNothing) {
    ToMainMenu();
    CountingMenu* menu = AddCountingMenu();
    RunFor(50);
    // The dialog comes later in the update pass than the menu, so a menu
    // that did not look at the focus would take the press first.
    mGame->mGadgetManager->Add(new OkayDialog(mGame.get(), "T", "X", 600));
    RunFor(50);
    ASSERT_NE(mGame->mGadgetManager->mFocused, menu);
    TapKey(kScanEnter);
    EXPECT_EQ(Find<OkayDialog>(), nullptr);
    EXPECT_TRUE(menu->chosen.empty());
    EXPECT_EQ(mGame->mGadgetManager->mFocused, menu);
}

TEST_F(MenuBaseTest, LayoutAnchorsTheBoxToTheBottomRight) {
    ToMainMenu();
    CountingMenu menu(mGame.get(), false);
    menu.mApp = nullptr;  // not added to the game: it must not take the game's focus
    menu.mMinimumWidth = 350;
    menu.AddItem("A", "A", Color(1.0f, 1.0f, 1.0f));
    menu.AddSpacer(10);
    menu.AddItem("B", "B", Color(1.0f, 1.0f, 1.0f));
    const int line = mGame->mFontShowcardgothic28->mLineHeight;
    ASSERT_GT(line, 0);
    menu.mTotalHeight = 100;  // as if the entries took 100 units
    menu.Layout();
    const Rect a = menu.GetItemRect("A");
    EXPECT_FLOAT_EQ(a.x, 430.0f);  // 790 - (350 + 10)
    EXPECT_FLOAT_EQ(a.w, 350.0f);
    EXPECT_FLOAT_EQ(a.y, 475.0f + 0.23f * float(line));
    EXPECT_FLOAT_EQ(a.h, 0.75f * float(line));
    const Rect b = menu.GetItemRect("B");
    EXPECT_FLOAT_EQ(b.y, a.y + float(int(0.8f * float(line))) + 10.0f);
    EXPECT_EQ(menu.SelectedId(), std::string("A"));

    Device()->ClearLog();
    menu.Draw(mGame->mGraphics);
    const auto draws = Device()->Draws();
    ASSERT_FALSE(draws.empty());
    // The box first: 370 wide ending at 790, from y 470 to 590.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (size_t i = 0; i < draws[0]->VertexCount(); ++i) {
        const auto v = draws[0]->VertexAt<platform::ScreenVertex>(i);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    EXPECT_FLOAT_EQ(left, 420.0f);
    EXPECT_FLOAT_EQ(right, 790.0f);
    EXPECT_FLOAT_EQ(top, 470.0f);
    EXPECT_FLOAT_EQ(bottom, 590.0f);
}

TEST_F(MenuBaseTest, LookUpsIgnoreCaseAndMissingIdsChangeNothing) {
    ToMainMenu();
    CountingMenu menu(mGame.get());
    menu.mApp = nullptr;  // not added to the game: it must not take the game's focus
    menu.AddItem("TWIN", "twin", Color(1.0f, 1.0f, 1.0f));
    menu.AddItem("TWIN", "TWIN", Color(1.0f, 1.0f, 1.0f));
    menu.Layout();
    menu.SetItemText("NEW", "Twin");
    EXPECT_EQ(menu.mEntries[8]->label, "NEW");
    EXPECT_EQ(menu.mEntries[9]->label, "NEW");
    menu.SetItemText("GONE", "NOSUCH");
    for (const auto& item : menu.mEntries) EXPECT_NE(item->label, "GONE");
    const Rect none = menu.GetItemRect("NOSUCH");
    const Rect noText = menu.GetItemTextRect("NOSUCH");
    for (const Rect& r : {none, noText}) {
        EXPECT_EQ(r.x, 0.0f);
        EXPECT_EQ(r.y, 0.0f);
        EXPECT_EQ(r.w, 0.0f);
        EXPECT_EQ(r.h, 0.0f);
    }
    const Rect text = menu.GetItemTextRect("a");
    EXPECT_EQ(text.x, menu.GetItemRect("A").x);
    EXPECT_EQ(text.w, float(mGame->mFontShowcardgothic28->TextWidth("A")));
}

TEST_F(MenuBaseTest, ARegionThatIsNoEntryLeavesTheSelectionAlone) {
    ToMainMenu();
    CountingMenu menu(mGame.get());
    menu.mApp = nullptr;  // not added to the game: it must not take the game's focus
    menu.Layout();
    RectRegion link(0, 0, 100, 100);
    menu.AddRegion(&link);
    menu.MouseMove(50, 50);
    EXPECT_EQ(menu.mHoveredRegion, &link);
    EXPECT_EQ(menu.SelectedId(), std::string("A"));
    menu.MouseDown(50, 50, 0);
    EXPECT_TRUE(menu.chosen.empty());
    menu.mRegions.Remove(&link);
}

TEST_F(MenuBaseTest, AScrollOnceStartedRunsToItsLimit) {
    ToMainMenu();
    CountingMenu menu(mGame.get());
    menu.mApp = nullptr;  // not added to the game: it must not take the game's focus
    menu.mScrollable = true;
    menu.mMinimumScroll = -20;
    menu.mMaximumScroll = 0;
    menu.Layout();
    // Put the selection below the line where scrolling starts.
    menu.mSelection = menu.mEntries.back().get();
    menu.mSelection->region->y = 580.0f;
    std::vector<int32_t> offsets;
    std::vector<int32_t> scrolling;
    for (int i = 0; i < 6; ++i) {
        menu.Update();
        offsets.push_back(menu.mScrollOffset);
        scrolling.push_back(menu.mScrollingToMinimum);
        if (i == 0) {
            EXPECT_EQ(menu.mScrollingToMinimum, 1);
        }
        menu.mSelection->region->y = 100.0f;  // in view: the scroll goes on anyway
    }
    EXPECT_EQ(offsets, (std::vector<int32_t>{-5, -10, -15, -20, -20, -20}));
    // The scroll ends on the step after the limit is reached, so the arrow
    // that way stays hidden through the step that reaches it.
    EXPECT_EQ(scrolling, (std::vector<int32_t>{1, 1, 1, 1, 0, 0}));
}

// The lower arrow probes just below the screen; when that point falls on
// a spacer the next entry down is taken, so the list still scrolls.
TEST_F(MenuBaseTest, TheLowerArrowFindsTheEntryPastAGap) {
    ToMainMenu();
    CountingMenu menu(mGame.get(), false);
    menu.mApp = nullptr;  // not added to the game: it must not take the game's focus
    menu.AddItem("A", "A", Color(1.0f, 1.0f, 1.0f));
    menu.AddSpacer(300);
    menu.AddItem("Z", "Z", Color(1.0f, 1.0f, 1.0f));
    menu.mScrollable = true;
    menu.mScrollOffset = 120;
    menu.mMaximumScroll = 120;
    menu.Layout();
    // The arrow probes 650 less the scroll: above Z, in the gap.
    ASSERT_GT(menu.GetItemRect("Z").y, 650.0f - float(menu.mScrollOffset))
        << "the probe must fall in the gap for this case";
    const int ax = int(menu.mLowerArrow.x) + 5;
    const int ay = int(menu.mLowerArrow.y) + 5;
    menu.MouseMove(ax, ay);
    ASSERT_EQ(menu.mHoveredRegion, &menu.mLowerArrow);
    menu.MouseDown(ax, ay, 0);
    EXPECT_EQ(Selected(&menu), "Z");
    EXPECT_TRUE(menu.chosen.empty()) << "an arrow click chooses nothing";
    menu.Update();
    EXPECT_EQ(menu.mScrollingToMinimum, 1);
}

}  // namespace
