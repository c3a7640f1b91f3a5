// The party games menu: each player's device, computer or nobody, and the
// two party games it refuses until enough players take part.
#include <gtest/gtest.h>

#include <string>

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/input/Controller.h"
#include "game/screens/GameMenu.h"
#include "game/screens/MPMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/RumbleMenu.h"
#include "game/screens/TimeTrialMenu.h"
#include "../GameHarness.h"

namespace {

// The fixture puts an MPMenu into a running game, and the tests press its entries by id through
// OnButton, without going through the keyboard. They then read back the controller codes in the
// game, the labels and colours of the entries, and which screens are live. Codes that matter to a
// test are set before the menu is added, because labels and colours are checked straight after
// that. The refusal cases run as a table, and the last test alone walks the real menus with
// scripted keys.
constexpr int kScanDown = 208;
constexpr int kScanEnter = 28;

class PartyMenuTest : public gametest::GameFixture {
protected:
    // A skip or a failed assertion in the base SetUp only returns from that function, so it has to
    // be checked here before mGame is used.
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadEverything();
        // Only the keyboard and the mouse are plugged in.
        ASSERT_STREQ(mGame->mControllers[2]->mName, "Not Connected");
        // The expected device order rests on these two slots being empty: with a joystick in slot
        // 2, the step after the mouse would no longer be the computer.
        ASSERT_STREQ(mGame->mControllers[3]->mName, "Not Connected");
    }

    // The manager holds the menu from here on and the returned pointer is only borrowed. After a
    // button that leaves the menu, look it up with Find instead of reading through it.
    MPMenu* AddMenu() {
        auto* menu = new MPMenu(mGame.get());
        mGame->mGadgetManager->Add(menu);
        return menu;
    }

    static const MenuItem* Item(const SimpleMenu* menu, const char* id) {
        for (const auto& item : menu->mEntries)
            if (item->id == id) return item.get();
        return nullptr;
    }

    // A missing entry gives a text that no label matches, so the comparison fails readably instead
    // of reading through null.
    static std::string Label(const SimpleMenu* menu, const char* id) {
        const MenuItem* item = Item(menu, id);
        return item ? item->label : "<none>";
    }

    // Exact comparison is enough here, since the expected components are 0, 0.5 and 1, which a
    // float holds without rounding.
    static bool SameColour(const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

TEST_F(PartyMenuTest, PlayerTwoGoesThroughTheConnectedDevicesTheComputerAndNobody) {
    mGame->mControllerCode[1] = 1;
    MPMenu* menu = AddMenu();
    EXPECT_EQ(Label(menu, "CONTROL2"), "PLAYER 2: Mouse/Trackball");
    const struct {
        int32_t code;
        const char* label;
    } steps[] = {
        {GameApp::kComputerPlayer, "PLAYER 2: COMPUTER"},  // slot 2 has no joystick
        {GameApp::kPlayerOff, "PLAYER 2: OFF"},
        {0, "PLAYER 2: Keyboard"},
        {1, "PLAYER 2: Mouse/Trackball"},
    };
    // The presses build on each other, so the table's order matters: from 1 to the computer, off,
    // 0 and back to 1, which closes the circle.
    for (const auto& step : steps) {
        menu->OnButton("CONTROL2");
        EXPECT_EQ(mGame->mControllerCode[1], step.code);
        EXPECT_EQ(Label(menu, "CONTROL2"), step.label);
    }
}

// Two presses lead from 0 to 1 and back to 0, with neither the computer nor OFF in between as
// there is for player 2.
TEST_F(PartyMenuTest, PlayerOneOnlyTogglesBetweenConnectedSlots) {
    mGame->mControllerCode[0] = 0;
    MPMenu* menu = AddMenu();
    EXPECT_EQ(Label(menu, "CONTROL1"), "PLAYER 1: Keyboard");
    menu->OnButton("CONTROL1");
    EXPECT_EQ(mGame->mControllerCode[0], 1);
    EXPECT_EQ(Label(menu, "CONTROL1"), "PLAYER 1: Mouse/Trackball");
    menu->OnButton("CONTROL1");
    EXPECT_EQ(mGame->mControllerCode[0], 0);
    EXPECT_EQ(Label(menu, "CONTROL1"), "PLAYER 1: Keyboard");
}

// Players 1 and 2 both hold code 1, the mouse, and that clash is what turns both entries red.
TEST_F(PartyMenuTest, LabelsAreColouredByWhoPlaysWithWhat) {
    mGame->mControllerCode[0] = 1;
    mGame->mControllerCode[1] = 1;
    mGame->mControllerCode[2] = GameApp::kComputerPlayer;
    mGame->mControllerCode[3] = GameApp::kPlayerOff;
    MPMenu* menu = AddMenu();
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(SameColour(Item(menu, "CONTROL1")->colour, red));
    EXPECT_TRUE(SameColour(Item(menu, "CONTROL2")->colour, red));
    EXPECT_TRUE(SameColour(Item(menu, "CONTROL3")->colour, Color(0.5f, 1.0f, 0.5f, 1.0f)));
    EXPECT_TRUE(SameColour(Item(menu, "CONTROL4")->colour, Color(0.5f, 1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(Label(menu, "CONTROL3"), "PLAYER 3: COMPUTER");
    EXPECT_EQ(Label(menu, "CONTROL4"), "PLAYER 4: OFF");
    // Player 2 moves off the mouse: both go white.
    menu->OnButton("CONTROL2");
    // Player 2 went on to the computer, so player 1 has the mouse alone. This entry must change
    // colour although its own button was not pressed.
    EXPECT_TRUE(SameColour(Item(menu, "CONTROL1")->colour, Color(1.0f, 1.0f, 1.0f, 1.0f)));
}

TEST_F(PartyMenuTest, TheBoxIsWideEnoughForTheLongestDeviceLabel) {
    MPMenu* menu = AddMenu();
    Font* font = mGame->mFontShowcardgothic16;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(menu->mMinimumWidth, font->TextWidth("Mouse/Trackball") + font->TextWidth("CONTROLLER 2:") + 20);
}

// One press of a party game entry. The text is null for accepted cases, as only the refused branch
// reads it.
struct RefusalCase {
    const char* id;
    int32_t codes[3];  // players 2 to 4
    bool refused;
    const char* text;
};

class PartyRefusalTest : public PartyMenuTest, public ::testing::WithParamInterface<RefusalCase> {};

// The wins start at 8 and mTwoPlayer at false so that a change shows: both outcomes must set the
// flag, but only an accepted game clears the wins.
TEST_P(PartyRefusalTest, APartyGameNeedsItsPlayers) {
    const RefusalCase& c = GetParam();
    for (int i = 0; i < 3; ++i) mGame->mControllerCode[i + 1] = c.codes[i];
    for (int32_t& wins : mGame->mPartyWins) wins = 8;
    MPMenu* menu = AddMenu();
    mGame->mTwoPlayer = false;
    menu->OnButton(c.id);
    EXPECT_TRUE(mGame->mTwoPlayer);
    OkayDialog* refusal = Find<OkayDialog>();
    if (c.refused) {
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->mTitle, "TWO PLAYERS!");
        std::string text = refusal->mText;
        // Line breaks become spaces, so the comparison does not depend on where the dialog wraps
        // its text.
        for (char& ch : text)
            if (ch == '\n') ch = ' ';
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(Find<MPMenu>(), menu);
        EXPECT_EQ(mGame->mPartyWins[0], 8);
        return;
    }
    EXPECT_EQ(refusal, nullptr);
    EXPECT_EQ(Find<MPMenu>(), nullptr);
    const bool race = std::string(c.id) == "2PRACE";
    EXPECT_EQ(Find<PartyRaceMenu>() != nullptr, race);
    EXPECT_EQ(Find<RumbleMenu>() != nullptr, !race);
    for (int32_t wins : mGame->mPartyWins) EXPECT_EQ(wins, 0);
}

constexpr int32_t kCpu = GameApp::kComputerPlayer;
constexpr int32_t kOff = GameApp::kPlayerOff;

// The race cases turn on player 2: devices for players 3 and 4 do not help while player 2 is off,
// and a computer as player 2 is refused too. Rumble is content with one computer, even as player
// 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyRefusalTest,
    ::testing::Values(RefusalCase{"2PRACE", {kCpu, kOff, kOff}, true, MPMenu::kRaceRefused},
                      RefusalCase{"2PRACE", {kOff, 0, 1}, true, MPMenu::kRaceRefused},
                      RefusalCase{"2PRACE", {0, kOff, kOff}, false, nullptr},
                      RefusalCase{"RUMBLE", {kOff, kOff, kOff}, true, MPMenu::kRumbleRefused},
                      RefusalCase{"RUMBLE", {kOff, kOff, kCpu}, false, nullptr},
                      RefusalCase{"RUMBLE", {0, kOff, kOff}, false, nullptr}));

TEST_F(PartyMenuTest, PreviousGoesBackToTheGameMenu) {
    MPMenu* menu = AddMenu();
    menu->OnButton("BACK");
    GameMenu* games = Find<GameMenu>();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(Find<MPMenu>(), nullptr);
    EXPECT_NE(mGame->mGadgetManager->mModal, games) << "only the title's way into the game menu makes it modal";
}

TEST_F(PartyMenuTest, TheGameMenuOpensThePartyMenuAndTheTimeTrials) {
    // Through the keys, as a player gets there: TIME TRIALS is the second
    // entry, PARTY GAMES the fourth.
    TapKey(kScanEnter);
    ASSERT_NE(mGame->mMenu, nullptr);
    TapKey(kScanEnter);
    ASSERT_NE(Find<GameMenu>(), nullptr);
    TapKey(kScanDown);
    TapKey(kScanEnter);
    TimeTrialMenu* trials = Find<TimeTrialMenu>();
    ASSERT_NE(trials, nullptr);
    EXPECT_EQ(Find<GameMenu>(), nullptr);
    trials->OnButton("BACK");
    RunFor(50);
    ASSERT_NE(Find<GameMenu>(), nullptr);
    // The reopened game menu starts at its first entry again, so three steps down reach the
    // fourth.
    for (int i = 0; i < 3; ++i) TapKey(kScanDown);
    TapKey(kScanEnter);
    MPMenu* party = Find<MPMenu>();
    ASSERT_NE(party, nullptr);
    EXPECT_STREQ(party->mDebugName, "MP Menu");
    EXPECT_EQ(party->mTitle, "PARTY GAMES!");
    EXPECT_EQ(Find<GameMenu>(), nullptr);
}

}  // namespace
