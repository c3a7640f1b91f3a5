// The pause menus over a paused course: each mode's entries, resuming the
// very board that paused, the options and back to a pause menu of the same
// mode, the abort question, and quitting to the mode's picker.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/AbortRaceDialog.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PauseRumbleMenu.h"
#include "game/screens/RollbackDialog.h"
#include "game/screens/RumbleMenu.h"
#include "game/screens/TimeTrialMenu.h"
#include "game/screens/TimeTrialPauseMenu.h"
#include "game/screens/TourneyMenu.h"
#include "platform/Paths.h"
#include "MenuHarness.h"

namespace {

// The tests put a FakeBoard in place of a race, mark it paused, add a pause menu over it and drive
// the screens with scripted keys and clicks. The calls build on each other: ToRace makes the
// board, Pause needs that board, and Choose needs the menu Pause returned. What differs between
// the modes is held as data in kKinds, so the same test bodies run for each of them. Screens
// replace one another along the way, so the tests search the gadget manager again after a change
// instead of relying on an earlier pointer.
constexpr int kScanUp = 200;
constexpr int kScanDown = 208;
constexpr int kScanEnter = 28;
// The letters are virtual key codes for TypeKey, while the constants above are scan codes for
// TapKey. The two sets cannot be swapped.
constexpr int kKeyY = 89;
constexpr int kKeyN = 78;

// Stands in for a race board: it counts the steps it runs, which stop
// while it is paused.
class FakeBoard : public Gadget {
public:
    explicit FakeBoard(App* app) : Gadget(app) {
        mDebugName = "Fake Board";
        w = 800.0f;
        h = 600.0f;
    }
    // The count is the tests' only measure of time on the board: it must stand still while mPaused
    // is set and grow again after a resume.
    void Update() override { ++steps; }
    int steps = 0;
};

// One mode's pause menu, with its type hidden behind make and is so that tests can handle the
// modes alike. Labels and ids run in parallel: a spacer takes a place in both, as "-" and as an
// empty id.
struct PauseKind {
    const char* name;
    std::function<SimpleMenu*(GameApp*, Gadget*)> make;
    std::function<bool(const Gadget*)> is;
    const char* debugName;
    std::vector<std::string> labels;  // "-" for a spacer
    std::vector<std::string> ids;
    // What the options menu must carry as mReturnId, so that its BACK leads to a pause menu of
    // this mode again.
    const char* optionsReturnId;
};

// T needs a constructor taking the game and the board, plus kDebugName and kOptionsReturnId. The
// lambdas capture nothing, so a PauseKind can be copied freely.
template <class T>
PauseKind Kind(const char* name, std::vector<std::string> labels, std::vector<std::string> ids) {
    return PauseKind{name,
                     [](GameApp* game, Gadget* board) -> SimpleMenu* { return new T(game, board); },
                     [](const Gadget* g) { return dynamic_cast<const T*>(g) != nullptr; },
                     T::kDebugName,
                     std::move(labels),
                     std::move(ids),
                     T::kOptionsReturnId};
}

// Other tests pick entries by position, kKinds[0] for the tournament and QuitCase::kind for the
// rest, so a new mode belongs at the end.
const PauseKind kKinds[] = {
    Kind<PauseMenu>("Tournament", {"RESUME", "OPTIONS", "-", "ABORT RACE"}, {"RESUME", "OP", "", "BACK"}),
    Kind<TimeTrialPauseMenu>("TimeTrial", {"RESUME", "RESTART RACE", "OPTIONS", "-", "QUIT THIS RACE"},
                             {"RESUME", "RESTART", "OP", "", "BACK"}),
    Kind<PauseRumbleMenu>("Rumble", {"RESUME", "OPTIONS", "-", "QUIT THIS FIGHT"}, {"RESUME", "OP", "", "BACK"}),
};

class PauseMenuTest : public gametest::MenuFixture {
protected:
    // The title gone and a board running, as in a race.
    void ToRace() {
        ToMainMenu();
        // A failed assertion inside ToMainMenu only leaves that helper, so without this check the
        // setup would carry on from the wrong screen.
        if (HasFatalFailure()) return;
        mGame->EndGame(true);
        mBoard = new FakeBoard(mGame.get());
        mGame->mGadgetManager->Add(mBoard);
        RunFor(50);
    }

    // What the board does when the player pauses.
    SimpleMenu* Pause(const PauseKind& kind) {
        // FakeBoard has no pause handling of its own, so the flag is set by hand, before the menu
        // that will have to clear it exists.
        mBoard->mPaused = true;
        SimpleMenu* menu = kind.make(mGame.get(), mBoard);
        mGame->mGadgetManager->Add(menu);
        RunFor(50);
        return menu;
    }

    // The live pause menu of that kind.
    SimpleMenu* PauseMenuOf(const PauseKind& kind) const {
        for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i) {
            Gadget* g = mGame->mGadgetManager->Get(i);
            // A gadget marked with mKill can still be in the list, so it is passed over. The
            // static_cast holds because kind.is has already matched the concrete type.
            if (!g->mKill && kind.is(g)) return static_cast<SimpleMenu*>(g);
        }
        return nullptr;
    }

    // Moves the selection to the entry and confirms it with Enter.
    void Choose(SimpleMenu* menu, const char* id) {
        // The number of entries bounds the search, so an id that is not in the menu ends in the
        // failed assertion below and not in an endless loop.
        for (size_t n = 0; n < menu->mEntries.size() && Selected(menu) != id; ++n) TapKey(kScanDown);
        ASSERT_EQ(Selected(menu), id);
        TapKey(kScanEnter);
    }

    void TypeKey(int virtualKey) {
        platform::windowscript::PressKey(virtualKey);
        platform::windowscript::ReleaseKey(virtualKey);
        RunFor(50);
    }

    // Whether the manager still holds this gadget (never read through the
    // pointer: a deleted one is only compared).
    bool Listed(const Gadget* gadget) const {
        // Unlike PauseMenuOf this ignores mKill, so a gadget that is marked but not yet removed
        // still counts as listed.
        for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i)
            if (mGame->mGadgetManager->Get(i) == gadget) return true;
        return false;
    }

    // Borrowed from the gadget manager, and null until ToRace has run.
    FakeBoard* mBoard = nullptr;
};

class PauseKindTest : public PauseMenuTest, public ::testing::WithParamInterface<PauseKind> {};

TEST_P(PauseKindTest, EntriesAndIdsInOrder) {
    ToRace();
    SimpleMenu* menu = Pause(GetParam());
    std::vector<std::string> labels, ids;
    for (const auto& item : menu->mEntries) {
        labels.push_back(item->IsSpacer() ? "-" : item->label);
        ids.push_back(item->id);
    }
    EXPECT_EQ(labels, GetParam().labels);
    EXPECT_EQ(ids, GetParam().ids);
    EXPECT_STREQ(menu->mDebugName, GetParam().debugName);
    EXPECT_TRUE(menu->mTitle.empty());
    EXPECT_EQ(Selected(menu), "RESUME");
    EXPECT_EQ(mGame->mGadgetManager->mFocused, menu);
}

// RESUME is selected when the menu opens, so Enter alone resumes. The count is taken after the
// menu is up, so steps run before the pause do not matter.
TEST_P(PauseKindTest, NoTimePassesWhilePausedAndResumeContinuesTheSameBoard) {
    ToRace();
    Pause(GetParam());
    const int frozen = mBoard->steps;
    RunFor(500);
    EXPECT_EQ(mBoard->steps, frozen);
    TapKey(kScanEnter);
    EXPECT_EQ(PauseMenuOf(GetParam()), nullptr);
    EXPECT_FALSE(mBoard->mPaused);
    RunFor(100);
    EXPECT_GT(mBoard->steps, frozen);
}

TEST_P(PauseKindTest, ResumeByMouseClick) {
    ToRace();
    SimpleMenu* menu = Pause(GetParam());
    const Rect r = menu->GetItemRect("RESUME");
    platform::windowscript::MoveMouse(int(r.x + r.w / 2), int(r.y + r.h / 2));
    // The game runs between the move and the click, so the pointer already rests on the entry when
    // the button goes down.
    RunFor(25);
    Click(int(r.x + r.w / 2), int(r.y + r.h / 2));
    EXPECT_EQ(PauseMenuOf(GetParam()), nullptr);
    EXPECT_FALSE(mBoard->mPaused);
}

TEST_P(PauseKindTest, OptionsThenBackReturnToAPauseMenuOfTheSameModeOverTheStillPausedBoard) {
    ToRace();
    const PauseKind& kind = GetParam();
    Choose(Pause(kind), "OP");
    OptionsMenu* options = Find<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(PauseMenuOf(kind), nullptr);
    EXPECT_STREQ(options->mReturnId, kind.optionsReturnId);
    EXPECT_TRUE(mBoard->mPaused);

    TapKey(kScanUp);  // from the first entry round to the last, BACK
    ASSERT_EQ(Selected(options), "BACK");
    TapKey(kScanEnter);
    EXPECT_EQ(Find<OptionsMenu>(), nullptr);
    SimpleMenu* again = PauseMenuOf(kind);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(mBoard->mPaused);
    // The new pause menu resumes the same board.
    TapKey(kScanEnter);
    EXPECT_FALSE(mBoard->mPaused);
}

// GoogleTest builds the test names from these, so each must be unique and free of spaces, as in
// "TimeTrial".
INSTANTIATE_TEST_SUITE_P(Modes, PauseKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseMenuTest, AbortRaceAsksFirstAndNoLeavesThePauseMenuUp) {
    ToRace();
    SimpleMenu* menu = Pause(kKinds[0]);
    Choose(menu, "BACK");
    AbortRaceDialog* question = Find<AbortRaceDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(PauseMenuOf(kKinds[0]), menu) << "the menu stays under the question";
    EXPECT_EQ(mGame->mGadgetManager->mModal, question);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, question);
    TypeKey(kKeyN);
    EXPECT_EQ(Find<AbortRaceDialog>(), nullptr);
    EXPECT_EQ(PauseMenuOf(kKinds[0]), menu);
    EXPECT_TRUE(mBoard->mPaused);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, menu) << "the menu takes its keys again";
    // The selection is still on BACK. The spacer cannot be selected, so the first step up lands on
    // OPTIONS and the second on RESUME.
    TapKey(kScanUp);
    TapKey(kScanUp);
    ASSERT_EQ(Selected(menu), "RESUME");
    TapKey(kScanEnter);
    EXPECT_FALSE(mBoard->mPaused);
}

TEST_F(PauseMenuTest, TheAbortQuestionsButtonsSitWhereThePlayerClicks) {
    ToRace();
    Choose(Pause(kKinds[0]), "BACK");
    ASSERT_NE(Find<AbortRaceDialog>(), nullptr);
    // This point must lie on the No button: the question closes and the pause menu is still there,
    // whereas a yes would remove both.
    Click(503, 436);
    EXPECT_EQ(Find<AbortRaceDialog>(), nullptr);
    EXPECT_NE(PauseMenuOf(kKinds[0]), nullptr);
}

// The run's state after a yes to the abort or the rollback question.
struct UndoCase {
    const char* name;
    bool abort;  // else the hub's rollback
    int32_t raceNumber;
    bool lost;
    int32_t raceAfter;
    int32_t timeAfter;  // player 1's time: the snapshot the question restores
};

class UndoRaceTest : public PauseMenuTest, public ::testing::WithParamInterface<UndoCase> {
protected:
    // A tournament at the case's race with a snapshot for every race: the
    // time after race n is 1000 n.
    void StartRun() {
        // The run is handed to the game through mRun, and the local pointer only serves to fill it
        // in.
        mGame->mRun = new Tournament(mGame.get(), false);
        Tournament* run = mGame->mRun;
        run->mRaceNumber = GetParam().raceNumber;
        run->mLost = GetParam().lost;
        // Index 0 is left as the constructor made it, and the case that rolls back after race 1
        // expects a time of 0 from there.
        for (int n = 1; n <= Tournament::kRaceCount; ++n) {
            run->mTimeAfter[n] = 1000 * n;
            run->mScoreAfter[n] = 5000 * n;
        }
        // Neither value equals a snapshot or zero, so the checks after the yes can only pass if
        // the undo really wrote the time and the score.
        mGame->Record(0)->mScore = 98765.0f;
        mGame->Record(0)->mTime = 77;
        mGame->mDifficulty = GameApp::kNormal;
    }

    Tournament::SavedRun Saved() const {
        const std::string path = UserFile(Tournament::kSaveFile);
        std::vector<uint8_t> bytes;
        Tournament::SavedRun saved;
        // Stays at -1 if the file is missing or cannot be read. No case expects that race, so a
        // hub that saved nothing fails the test.
        saved.raceNumber = -1;
        if (!path.empty() && platform::ReadWholeFile(path, bytes)) {
            EXPECT_TRUE(Tournament::DecodeSave(bytes.data(), bytes.size(), saved));
        }
        return saved;
    }
};

TEST_P(UndoRaceTest, YesUndoesTheRaceResetsTheScoreAndOpensOneHub) {
    const UndoCase& c = GetParam();
    ToRace();
    // Keep this after ToRace, which calls EndGame: a run set up earlier would have to survive that
    // call.
    StartRun();
    SimpleMenu* asker = nullptr;
    if (c.abort) {
        asker = Pause(kKinds[0]);
        Choose(asker, "BACK");
        ASSERT_NE(Find<AbortRaceDialog>(), nullptr);
    } else {
        // A plain menu plays the hub that asks. The dialog receives it because a yes must also
        // close the screen that asked.
        asker = new SimpleMenu(mGame.get());
        asker->AddItem("ROLLBACK", "ROLL", Color(1.0f, 1.0f, 1.0f));
        mGame->mGadgetManager->Add(asker);
        RunFor(50);
        mGame->mGadgetManager->Add(new RollbackDialog(mGame.get(), asker));
        RunFor(50);
    }
    TypeKey(kKeyY);
    const Tournament* run = mGame->mRun;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->mRaceNumber, c.raceAfter);
    EXPECT_FALSE(run->mLost);
    EXPECT_TRUE(run->mDisqualified);
    EXPECT_EQ(mGame->Record(0)->mTime, c.timeAfter);
    EXPECT_EQ(mGame->Record(0)->mScore, 0.0f);
    EXPECT_EQ(Find<AbortRaceDialog>(), nullptr);
    EXPECT_EQ(Find<RollbackDialog>(), nullptr);
    EXPECT_FALSE(Listed(asker)) << "the asking screen is gone";
    EXPECT_EQ(CountGadgets(TourneyMenu::kDebugName), 1) << "exactly one hub";
    // The hub saved the run as it stands after the undo.
    const Tournament::SavedRun saved = Saved();
    EXPECT_EQ(saved.raceNumber, c.raceAfter);
    EXPECT_TRUE(saved.disqualified);
    EXPECT_FALSE(saved.lost);
    EXPECT_EQ(saved.playerTime, c.timeAfter);
    EXPECT_EQ(saved.playerScore, 0.0f);
    // Only the race the run is back at may unlock: never the one undone.
    const int undone = TourneyMenu::UnlockFlagOfRace(c.raceNumber);
    // A lost run stays at its race, so nothing was undone there. A negative flag means the race
    // has none and must not be used as an index.
    if (c.raceAfter != c.raceNumber && undone >= 0) {
        EXPECT_FALSE(mGame->mUnlockFlags[undone]);
    }
    if (c.abort) {
        EXPECT_TRUE(Listed(mBoard));
        EXPECT_TRUE(mBoard->mPaused) << "the aborted board stays paused beneath the hub";
    }
}

// An abort in race n goes back to race n-1 but takes snapshot n: race 7 gives race 6 and 7000. A
// rollback uses n-1 for both, so race 5 gives race 4 and 4000. A lost run keeps its number, so 5
// stays 5 with 5000.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, UndoRaceTest,
    ::testing::Values(
        // An abort restores the time the aborted race began with.
        UndoCase{"AbortFirstRace", true, 1, false, 0, 1000},
        UndoCase{"AbortRaceSeven", true, 7, false, 6, 7000},
        UndoCase{"AbortLastRace", true, 15, false, 14, 15000},
        // A rollback restores the time after the last race kept.
        UndoCase{"RollBackAfterRaceOne", false, 1, false, 0, 0},
        UndoCase{"RollBackAfterRaceFive", false, 5, false, 4, 4000},
        UndoCase{"RollBackALostRun", false, 5, true, 5, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

// The kind is an index into kKinds. The picker check takes the base fixture because
// QuitToPickerTest is declared only after this struct, which it needs itself.
struct QuitCase {
    const char* name;
    int kind;
    bool twoPlayer;
    std::function<bool(PauseMenuTest*)> pickerShown;
};

class QuitToPickerTest : public PauseMenuTest, public ::testing::WithParamInterface<QuitCase> {
public:
    // A public way to Find for the lambdas in the case table, which are not members of the
    // fixture.
    template <class T>
    T* FindLive() const {
        return Find<T>();
    }
};

TEST_P(QuitToPickerTest, QuittingEndsTheGameAndReturnsToTheModesPicker) {
    ToRace();
    // Set before the quit, since this flag decides which picker the time trial's pause menu
    // returns to.
    mGame->mTwoPlayer = GetParam().twoPlayer;
    const PauseKind& kind = kKinds[GetParam().kind];
    Choose(Pause(kind), "BACK");
    EXPECT_EQ(PauseMenuOf(kind), nullptr);
    EXPECT_TRUE(GetParam().pickerShown(this));
    EXPECT_EQ(CountGadgets("Demo"), 1) << "the title is back behind the picker";
}

// The first two cases share kind 1 and differ only in twoPlayer: false must lead to the time trial
// picker, true to the party race picker.
INSTANTIATE_TEST_SUITE_P(
    Modes, QuitToPickerTest,
    ::testing::Values(
        QuitCase{"TimeTrial", 1, false,
                 [](PauseMenuTest* t) {
                     auto* self = static_cast<QuitToPickerTest*>(t);
                     // The party picker must be absent as well, because the same pause menu can
                     // lead to either one.
                     return self->FindLive<TimeTrialMenu>() && !self->FindLive<PartyRaceMenu>();
                 }},
        QuitCase{"PartyRace", 1, true,
                 [](PauseMenuTest* t) { return static_cast<QuitToPickerTest*>(t)->FindLive<PartyRaceMenu>() != nullptr; }},
        QuitCase{"Rumble", 2, true,
                 [](PauseMenuTest* t) { return static_cast<QuitToPickerTest*>(t)->FindLive<RumbleMenu>() != nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
