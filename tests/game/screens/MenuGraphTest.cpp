// The menu graph walked from the main menu with scripted input: every entry
// of every front-end screen leads where it should, by the keyboard and by
// the mouse, and the screen it reaches holds the focus, so no path ends on
// a screen with no way on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "game/screens/CreditsGadget.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/GameMenu.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/MPMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/QuitDialog.h"
#include "game/screens/RemapMenu.h"
#include "game/screens/RumbleMenu.h"
#include "game/screens/TimeTrialMenu.h"
#include "MenuHarness.h"

namespace {

// A table of edges drives one parameterised test, run once by keys and once by mouse for each
// edge. The test walks the edge's path from the main menu by keys, takes the last step with the
// input under test, and checks which gadget then holds the focus. Every step starts from the
// focused gadget and acts on it as a dialog or a menu, so a screen that fails to take the focus
// stops the walk at the next step. Scan codes feed the keyboard state that menus poll, while the
// key codes for Y, N and Escape go through the window.
constexpr int kScanUp = 200;
constexpr int kScanDown = 208;
constexpr int kScanEnter = 28;
constexpr int kKeyY = 89;
constexpr int kKeyN = 78;
constexpr int kKeyEscape = 27;

using ScreenTest = std::function<bool(const Gadget*)>;

// Compares the dynamic type, so a class derived from T does not match, as it would with
// dynamic_cast. Null is tested first because typeid on a dereferenced null pointer throws.
template <class T>
ScreenTest Is() {
    // The exact class: a picker is no practice menu, a main menu no menu.
    return [](const Gadget* g) { return g && typeid(*g) == typeid(T); };
}

struct Edge {
    // An empty path means that the step is taken on the main menu itself.
    const char* path;  // steps from the main menu, by keys, blank-separated
    // Only this step uses the input being tested; the path is walked by keys in both runs, so a
    // mouse failure points at this step.
    const char* step;  // the step under test
    ScreenTest reached;
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
};

// Steps are entry ids, or for dialogs "@Y", "@N", "@ESC" (keys the window
// sends) and "@OKAY" (the message's button); "@LOCKED" is the picker's
// first locked course.
const Edge kEdges[] = {
    {"", "PLAY", Is<GameMenu>(), "MainPlay"},
    {"", "HS", Is<HighScoreMenu>(), "MainHighScores"},
    {"", "OP", Is<OptionsMenu>(), "MainOptions"},
    {"", "CR", Is<CreditsGadget>(), "MainCredits"},
    {"", "EXIT", Is<QuitDialog>(), "MainExit"},
    {"EXIT", "@N", Is<MainMenu>(), "QuitNo"},
    {"EXIT", "@ESC", Is<MainMenu>(), "QuitEscape"},
    {"PLAY", "1PT", Is<DifficultyMenu>(), "GameTournament"},
    {"PLAY", "1PTT", Is<TimeTrialMenu>(), "GameTimeTrials"},
    {"PLAY", "LOCKED", Is<OkayDialog>(), "GameLockedMirror"},
    {"PLAY LOCKED", "@OKAY", Is<GameMenu>(), "LockedMirrorOkay"},
    {"PLAY", "PARTY", Is<MPMenu>(), "GameParty"},
    {"PLAY", "BACK", Is<MainMenu>(), "GameBack"},
    {"PLAY 1PT", "BACK", Is<GameMenu>(), "DifficultyBack"},
    {"PLAY 1PTT", "BACK", Is<GameMenu>(), "TimeTrialBack"},
    {"PLAY 1PTT", "@LOCKED", Is<OkayDialog>(), "TimeTrialLocked"},
    {"PLAY 1PTT @LOCKED", "@OKAY", Is<TimeTrialMenu>(), "TimeTrialLockedOkay"},
    {"PLAY PARTY", "2PRACE", Is<PartyRaceMenu>(), "PartyRaces"},
    {"PLAY PARTY", "RUMBLE", Is<RumbleMenu>(), "PartyRumble"},
    {"PLAY PARTY", "CONTROL2", Is<MPMenu>(), "PartyController"},
    {"PLAY PARTY", "BACK", Is<GameMenu>(), "PartyBack"},
    {"PLAY PARTY 2PRACE", "BACK", Is<MPMenu>(), "PartyRaceBack"},
    {"PLAY PARTY 2PRACE", "@LOCKED", Is<OkayDialog>(), "PartyRaceLocked"},
    {"PLAY PARTY RUMBLE", "BACK", Is<MPMenu>(), "RumbleBack"},
    {"PLAY PARTY RUMBLE", "@LOCKED", Is<OkayDialog>(), "RumbleLocked"},
    {"PLAY PARTY RUMBLE @LOCKED", "@OKAY", Is<RumbleMenu>(), "RumbleLockedOkay"},
    {"OP", "REMAP", Is<RemapMenu>(), "OptionsRemap"},
    {"OP", "BACK", Is<MainMenu>(), "OptionsBack"},
    {"OP REMAP", "BACK", Is<OptionsMenu>(), "RemapBack"},
    {"HS", "BACK", Is<MainMenu>(), "HighScoresDone"},
    {"CR", "BACK", Is<MainMenu>(), "CreditsDone"},
};

// Combined with every edge, so a new row in the table adds two tests.
enum class Input { kKeys, kMouse };

class MenuGraphTest : public gametest::MenuFixture,
                      public ::testing::WithParamInterface<std::tuple<Edge, Input>> {
protected:
    // Read afresh for each step, because the gadget of the step before may be gone by then.
    Gadget* Focused() const { return mGame->mGadgetManager->mFocused; }

    // Press and release are queued together, then 50 ms pass so that the dialog can close and the
    // next screen take the focus.
    void TypeKey(int virtualKey) {
        platform::windowscript::PressKey(virtualKey);
        platform::windowscript::ReleaseKey(virtualKey);
        RunFor(50);
    }

    void ClickAt(int x, int y) {
        // The pointer moves first and frames run before the click, so the menu has already seen it
        // over the target when the button goes down.
        platform::windowscript::MoveMouse(x, y);
        RunFor(25);
        Click(x, y);
    }

    // Spacers are left out so that a distance in this list equals the number of arrow presses
    // between two entries.
    static std::vector<std::string> Ids(const SimpleMenu* menu) {
        std::vector<std::string> ids;
        for (const auto& item : menu->mEntries)
            if (!item->IsSpacer()) ids.push_back(item->id);
        return ids;
    }

    // Keys: the shorter way round to the entry, then Enter.
    void ChooseByKeys(SimpleMenu* menu, const std::string& id) {
        const std::vector<std::string> ids = Ids(menu);
        const int n = int(ids.size());
        // -1 marks an entry not found, so a wrong id or an unknown selection fails before any key
        // is pressed.
        int from = -1, to = -1;
        for (int i = 0; i < n; ++i) {
            if (ids[size_t(i)] == Selected(menu)) from = i;
            if (ids[size_t(i)] == id) to = i;
        }
        ASSERT_GE(to, 0) << "no entry " << id;
        ASSERT_GE(from, 0);
        // Steps downwards with wrap-around; adding n keeps the remainder from going negative. With
        // five entries, from 3 to 1 gives (1 - 3 + 5) % 5 = 3 down, so the loop presses Up 5 - 3 =
        // 2 times instead. From an entry to itself gives 0 and no press.
        const int down = (to - from + n) % n;
        for (int i = 0; i < std::min(down, n - down); ++i) TapKey(down <= n - down ? kScanDown : kScanUp);
        // Checked before Enter, so a miscounted walk fails here instead of opening some other
        // screen.
        ASSERT_EQ(Selected(menu), id);
        TapKey(kScanEnter);
    }

    // The mouse: the scroll arrow until the entry is on screen, then a
    // click on it.
    void ChooseByMouse(SimpleMenu* menu, const std::string& id) {
        // The rectangle does not include the scrolling, so the offset is added wherever a screen
        // position is needed.
        Rect r = menu->GetItemRect(id.c_str());
        ASSERT_GT(r.w, 0.0f) << "no entry " << id;
        // Scrolls while the entry's lower edge is below y 570. An entry at y 600 and 40 high ends
        // at 640, so the arrow is clicked; once the offset is -100 it ends at 540 and the loop
        // stops. Ten tries keep a menu that does not scroll from hanging the test.
        for (int tries = 0; tries < 10 && r.y + r.h + float(menu->mScrollOffset) > 570.0f; ++tries) {
            ClickAt(int(menu->mLowerArrow.x + 20.0f), int(menu->mLowerArrow.y + 57.0f));
            // Gives the scrolling time to move before the offset is read again.
            RunFor(500);
        }
        const int x = int(r.x + r.w / 2.0f);
        // The offset is read after the loop, so the click lands where the entry is now.
        const int y = int(r.y + r.h / 2.0f) + menu->mScrollOffset;
        ASSERT_LT(y, 600) << id << " never scrolled into view";
        ClickAt(x, y);
    }

    // A failed ASSERT here returns only from Step, so the caller has to check for it before going
    // on.
    void Step(const std::string& step, Input input) {
        Gadget* focused = Focused();
        ASSERT_NE(focused, nullptr) << "nothing takes input before " << step;
        if (step == "@Y" || step == "@N" || step == "@ESC") {
            // Escape has no button to click, so it is sent as a key even in the mouse run.
            const bool mouse = input == Input::kMouse && step != "@ESC";
            auto* dialog = dynamic_cast<QuitDialog*>(focused);
            ASSERT_NE(dialog, nullptr);
            if (mouse) {
                const RectRegion& box = step == "@Y" ? dialog->mYes : dialog->mNo;
                // The box is placed relative to the dialog, so the dialog's position is added, and
                // half the size gives the middle of the button.
                ClickAt(int(dialog->x + box.x + box.w / 2), int(dialog->y + box.y + box.h / 2));
            } else {
                TypeKey(step == "@Y" ? kKeyY : step == "@N" ? kKeyN : kKeyEscape);
            }
            return;
        }
        if (step == "@OKAY") {
            auto* dialog = dynamic_cast<OkayDialog*>(focused);
            // A null here means that the step before did not bring up the message.
            ASSERT_NE(dialog, nullptr);
            if (input == Input::kMouse)
                ClickAt(int(dialog->x + dialog->mButton.x + dialog->mButton.w / 2),
                        int(dialog->y + dialog->mButton.y + dialog->mButton.h / 2));
            else
                TapKey(kScanEnter);
            return;
        }
        auto* menu = dynamic_cast<SimpleMenu*>(focused);
        ASSERT_NE(menu, nullptr) << "the focused screen is no menu before " << step;
        std::string id = step;
        if (step == "@LOCKED") {
            id.clear();
            // The first id that starts with LOCKED wins, so the step does not depend on which
            // course is locked.
            for (const std::string& candidate : Ids(menu))
                if (candidate.rfind("LOCKED", 0) == 0) {
                    id = candidate;
                    break;
                }
            ASSERT_FALSE(id.empty()) << "a fresh game has a locked course";
        }
        if (input == Input::kMouse)
            ChooseByMouse(menu, id);
        else
            ChooseByKeys(menu, id);
    }
};

TEST_P(MenuGraphTest, EachEntryLeadsToItsScreenWhichTakesTheInput) {
    // The name input is shared by both loops of the walk, but the path below passes kKeys
    // explicitly.
    const auto& [edge, input] = GetParam();
    ToMainMenu();
    std::istringstream path(edge.path);
    // Reading with >> splits at the blanks and yields nothing for an empty path, so the loop is
    // then skipped.
    for (std::string step; path >> step;) {
        Step(step, Input::kKeys);
        // Without this the walk would go on from the wrong screen and report a misleading later
        // failure.
        if (HasFatalFailure()) return;
    }
    Step(edge.step, input);
    if (HasFatalFailure()) return;
    // Lets the last screen finish opening and take the focus before it is judged.
    RunFor(50);
    Gadget* focused = Focused();
    ASSERT_NE(focused, nullptr) << "no screen takes the input";
    // A gadget marked for removal could still be focused and would pass the type check, though it
    // is about to go.
    EXPECT_FALSE(focused->mKill);
    EXPECT_TRUE(edge.reached(focused)) << "reached " << focused->mDebugName;
    // Applies to the ways back: besides holding the focus, the main menu reached must be the one
    // the game points to.
    if (auto* main = dynamic_cast<MainMenu*>(focused)) {
        EXPECT_EQ(mGame->mMenu, main) << "a main menu is the game's current menu";
    }
}

INSTANTIATE_TEST_SUITE_P(FromTheMainMenu, MenuGraphTest,
                         ::testing::Combine(::testing::ValuesIn(kEdges),
                                            ::testing::Values(Input::kKeys, Input::kMouse)),
                         [](const auto& info) {
                             // Gives names such as MainPlayByKeys and MainPlayByMouse, so a
                             // failure tells both the edge and the input.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Input::kKeys ? "ByKeys" : "ByMouse");
                         });

}  // namespace
