// The high-score screens in the running game: the name entry takes typed
// keys into a bounded name and puts the score into the table and its file,
// and the list shows the table's places in order and leads back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/util/HighScoreTable.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/HighScoreEntry.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/TourneyMenu.h"
#include "../GameHarness.h"

namespace {

// Each test drives the running game through a fixture that loads it to the main menu, hands a name
// entry to the gadget manager and feeds it scripted keys or clicks. Results are read back from the
// game's table, from the saved file's bytes and from the gadgets still alive. The entry keeps
// pointing at the fixture's record, so a test sets the score there, before or after the entry
// opens. A few tests instead build a screen directly, outside the manager, and call its methods
// without running frames.
constexpr int kScanEnter = 28;
constexpr int kScanEscape = 1;

class HighScoreTest : public gametest::GameFixture {
protected:
    // An ASSERT here ends only this helper, not the test that called it.
    void ToMainMenu() {
        LoadEverything();
        TapKey(kScanEnter);
        ASSERT_NE(dynamic_cast<MainMenu*>(mGame->mMenu), nullptr);
    }

    // The name entry as the end of a run opens it.
    HighScoreEntry* OpenEntry(float score) {
        // The score is set before the entry exists, and the entry gets the record's address. The
        // returned pointer is good only while the entry is open, so tests look for a closed one
        // with Find instead of touching it.
        mRecord.mScore = score;
        auto* entry = new HighScoreEntry(mGame.get(), &mRecord);
        mGame->mGadgetManager->Add(entry);
        RunFor(25);
        return entry;
    }

    // A key as the window delivers it: the virtual key to the focused
    // gadget, and for Enter and Escape also the keyboard state the menus poll.
    void Type(int virtualKey, int scanCode = 0) {
        // The scan code goes down before the window key and stays down while the frames run, so a
        // screen opened by this press sees the key still held. It is released afterwards, with 50
        // ms more for the menus to notice.
        if (scanCode) platform::inputscript::SetKey(scanCode, true);
        platform::windowscript::PressKey(virtualKey);
        platform::windowscript::ReleaseKey(virtualKey);
        RunFor(25);
        if (scanCode) {
            platform::inputscript::SetKey(scanCode, false);
            RunFor(50);
        }
    }

    // The keys are queued together and handled in one short run, so this also shows that no typed
    // character is lost when several arrive at once.
    void TypeAll(const char* keys) {
        for (const char* c = keys; *c; ++c) {
            platform::windowscript::PressKey(*c);
            platform::windowscript::ReleaseKey(*c);
        }
        RunFor(25);
    }

    // Returns a copy, so a test can keep the table from before an action and compare it
    // afterwards.
    std::vector<std::pair<std::string, int32_t>> Table() const {
        std::vector<std::pair<std::string, int32_t>> places;
        for (int32_t i = 0; i < mGame->mHighScores->Count(); ++i)
            places.emplace_back(mGame->mHighScores->NameAt(i), mGame->mHighScores->ScoreAt(i));
        return places;
    }

    // The finished run's player; it outlives the game, as the game's own do.
    PlayerRecord mRecord{0};

    // A missing or unreadable file comes back as no bytes, which is how the cancel tests tell that
    // nothing was written.
    std::vector<uint8_t> SavedFile() const {
        const std::string path = UserFile("DATA\\HS.CFG");
        std::vector<uint8_t> bytes;
        if (path.empty() || !platform::ReadWholeFile(path, bytes)) return {};
        return bytes;
    }
};

TEST_F(HighScoreTest, TheEntryTakesTheFocusAndBoundsTheNameToTwelveCharacters) {
    ToMainMenu();
    HighScoreEntry* entry = OpenEntry(50000.0f);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, entry);
    Type(HighScoreEntry::kKeyBackspace);
    EXPECT_EQ(entry->mName, "") << "Backspace on an empty name";
    // Fourteen letters are typed and the last two, M and N, are dropped.
    TypeAll("ABCDEFGHIJKLMN");
    EXPECT_EQ(entry->mName, "ABCDEFGHIJKL");
    Type(HighScoreEntry::kKeyBackspace);
    EXPECT_EQ(entry->mName, "ABCDEFGHIJK");
    // After the Backspace eleven characters are left, so Z fills the twelfth place and 9 is
    // refused.
    TypeAll("Z9");
    EXPECT_EQ(entry->mName, "ABCDEFGHIJKZ");
}

TEST_F(HighScoreTest, KeysWithoutAGlyphOrOutsideTheCodeRangeAreNotTyped) {
    ToMainMenu();
    HighScoreEntry* entry = OpenEntry(50000.0f);
    // KeyDown is called directly because these codes lie outside what a typed character can give;
    // each must leave the name as it was.
    for (int code : {0, 256, 1037, -5}) entry->KeyDown(code);
    EXPECT_EQ(entry->mName, "");
    entry->KeyDown('A');
    entry->KeyDown(' ');
    entry->KeyDown('7');
    EXPECT_EQ(entry->mName, "A 7");
}

TEST_F(HighScoreTest, EnterInsertsTheTruncatedScoreSavesTheFileAndTheListStaysUp) {
    ToMainMenu();
    HighScoreEntry* entry = OpenEntry(45322.9f);
    TypeAll("WIZ");
    ASSERT_EQ(entry->mName, "WIZ");
    // Enter is also the keyboard's action key, held while the list opens.
    Type(13, kScanEnter);
    // 45322.9 is cut to 45322, which ties with NUTMEG and so takes third place. BISCUIT and PEBBLE
    // move down one and the former fifth place falls off.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"ROLLO", 70045}, {"NUTMEG", 45322}, {"WIZ", 45322}, {"BISCUIT", 26424}, {"PEBBLE", 16877}};
    EXPECT_EQ(Table(), expected) << "a tie goes behind, the table keeps five";
    EXPECT_EQ(SavedFile(), mGame->mHighScores->ToBytes());
    EXPECT_EQ(Find<HighScoreEntry>(), nullptr);
    HighScoreMenu* list = Find<HighScoreMenu>();
    ASSERT_NE(list, nullptr) << "the press that saved the name must not close the list";
    EXPECT_TRUE(list->mAfterRun);
    EXPECT_STREQ(list->SelectedId(), "BACK2TOURNAMENT");
}

TEST_F(HighScoreTest, EnterWithAnEmptyNameInsertsTheScoreNameless) {
    ToMainMenu();
    OpenEntry(80000.0f);
    // No scan code is given, so only the entry's own key handling sees this Enter.
    Type(13);
    EXPECT_EQ(Table().front(), std::make_pair(std::string(), int32_t(80000)));
}

TEST_F(HighScoreTest, AScoreThatEarnsNoPlaceIsNotInserted) {
    ToMainMenu();
    const auto before = Table();
    // The table is full and its lowest score is above 10, so the name is typed in vain, yet
    // confirming still leads on to the list.
    OpenEntry(10.0f);
    TypeAll("LOW");
    Type(13);
    EXPECT_EQ(Table(), before);
    EXPECT_NE(Find<HighScoreMenu>(), nullptr);
}

TEST_F(HighScoreTest, EscapeShowsTheListAndLeavesTableAndFileAlone) {
    ToMainMenu();
    const auto before = Table();
    OpenEntry(99999.0f);
    TypeAll("NOPE");
    Type(HighScoreEntry::kKeyEscape, kScanEscape);
    EXPECT_EQ(Table(), before);
    EXPECT_TRUE(SavedFile().empty());
    EXPECT_EQ(Find<HighScoreEntry>(), nullptr);
    EXPECT_NE(Find<HighScoreMenu>(), nullptr);
}

TEST_F(HighScoreTest, OnlyClicksOnTheButtonsAnswer) {
    ToMainMenu();
    const auto before = Table();
    HighScoreEntry* entry = OpenEntry(99999.0f);
    // The points are the empty screen, the gap halfway between the buttons clicked at x 325 and
    // 495, and a spot 30 units below the first one.
    for (auto [x, y] : {std::pair{100, 100}, std::pair{410, 515}, std::pair{325, 545}}) Click(x, y);
    EXPECT_EQ(Find<HighScoreEntry>(), entry);
    EXPECT_EQ(Table(), before);
    // Nothing was typed, so a click here saves a nameless score just as Enter does.
    Click(325, 515);
    EXPECT_EQ(Find<HighScoreEntry>(), nullptr);
    EXPECT_EQ(Table().front().second, 99999);
    EXPECT_EQ(SavedFile(), mGame->mHighScores->ToBytes());
}

TEST_F(HighScoreTest, CancelByClickSavesNothing) {
    ToMainMenu();
    const auto before = Table();
    OpenEntry(99999.0f);
    Click(495, 515);
    EXPECT_EQ(Find<HighScoreEntry>(), nullptr);
    EXPECT_NE(Find<HighScoreMenu>(), nullptr);
    EXPECT_EQ(Table(), before);
    EXPECT_TRUE(SavedFile().empty());
}

TEST_F(HighScoreTest, TheTableTakesTheRecordsScoreTruncatedAndBounded) {
    ToMainMenu();
    // This entry lives on the stack and never joins the manager; TableScore reads the record on
    // each call, so one entry serves all the cases.
    HighScoreEntry entry(mGame.get(), &mRecord);
    const struct {
        float score;
        // Converting a float outside the int32_t range, or a NaN, is undefined in C++, so the
        // bounds must be applied before the cast. 1.0e12 stops at 2000000000, NaN gives 0, and
        // -3.7 is cut towards zero to -3.
        int32_t taken;
    } cases[] = {{1.0e12f, 2000000000}, {-3.7f, -3}, {45322.9f, 45322}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        mRecord.mScore = c.score;
        EXPECT_EQ(entry.TableScore(), c.taken) << c.score;
    }
    HighScoreEntry orphan(mGame.get(), nullptr);
    EXPECT_EQ(orphan.TableScore(), 0);
}

// The entry shows the record, not a copy: a score still counting in when
// the entry opens is entered as it ends.
TEST_F(HighScoreTest, TheScoreEnteredIsTheRecordsWhenTheNameIsConfirmed) {
    ToMainMenu();
    OpenEntry(1000.0f);
    // The record changes while the entry is already open; an entry that had copied the score would
    // insert 1000.
    mRecord.mScore = 90000.5f;
    Type(13);
    EXPECT_EQ(Table().front().second, 90000);
}

// A tournament lost on time: player 1's record goes into the table and
// the file, and DONE takes the player back to the run's hub to try again.
TEST_F(HighScoreTest, ALostRunsScoreIsSavedAndDoneReturnsToTheHubToRetry) {
    ToMainMenu();
    mGame->EndGame(true);
    RunFor(50);
    // The run has to be in place before the list opens, since DONE leads back to its hub.
    mGame->mRun = new Tournament(mGame.get(), false);
    mGame->mRun->mRaceNumber = 4;
    mGame->Record(0)->mScore = 88888.9f;
    mGame->mGadgetManager->Add(new HighScoreEntry(mGame.get(), mGame->Record(0)));
    RunFor(50);
    TypeAll("ACE");
    Type(13, kScanEnter);

    // A separate table loaded from disk proves that the file can be read back, not just that the
    // game's own table changed.
    HighScoreTable onDisk(GameApp::kHighScorePlaces);
    ASSERT_EQ(onDisk.Load(GameApp::kHighScoreFile), GameApp::kHighScorePlaces);
    EXPECT_STREQ(onDisk.NameAt(0), "ACE");
    EXPECT_EQ(onDisk.ScoreAt(0), 88888);

    HighScoreMenu* list = Find<HighScoreMenu>();
    ASSERT_NE(list, nullptr);
    ASSERT_STREQ(list->SelectedId(), "BACK2TOURNAMENT");
    Type(13, kScanEnter);
    EXPECT_EQ(Find<HighScoreMenu>(), nullptr);
    // The hub need not be up within the frames that Type runs, so the test waits for it.
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; })) << "the hub to try again";
    EXPECT_TRUE(mGame->mRun->mLost);
    // The race number set to 4 above has gone back by one.
    EXPECT_EQ(mGame->mRun->mRaceNumber, 3);
}

TEST_F(HighScoreTest, TheListShowsThePlacesInOrder) {
    ToMainMenu();
    // 30000 falls between NUTMEG and BISCUIT, so the new name is third and the old fifth place
    // drops out.
    mGame->mHighScores->Insert("ZED", 30000);
    HighScoreMenu list(mGame.get(), false);
    const char* labels[] = {"1. ROLLO", "2. NUTMEG", "3. ZED", "4. BISCUIT", "5. PEBBLE"};
    const char* scores[] = {"70045", "45322", "30000", "26424", "16877"};
    for (int row = 0; row < HighScoreMenu::kRows; ++row) {
        EXPECT_EQ(list.RowLabel(row), labels[row]);
        EXPECT_EQ(list.RowScore(row), scores[row]);
    }
}

TEST_F(HighScoreTest, TheRowsSlideInAlternatelyOneAfterAnother) {
    ToMainMenu();
    HighScoreMenu list(mGame.get(), false);
    // One Update has been made by hand, which is why the loop below starts counting at step 2.
    list.Update();
    EXPECT_GT(list.RowLeft(0), 100.0f) << "even rows come from the right";
    EXPECT_LT(list.RowLeft(1), 100.0f) << "odd rows come from the left";
    // Row 0 arrives at step 72 and each later row 8 steps after the one before it. The offset must
    // be exactly zero from that step on and not a step sooner, so a change to the slide's speed or
    // delay fails here.
    const int arrival[] = {72, 80, 88, 96, 104};
    for (int step = 2; step <= 104; ++step) {
        list.Update();
        for (int row = 0; row < HighScoreMenu::kRows; ++row)
            EXPECT_EQ(list.mRowOffsets[row] == 0.0f, step >= arrival[row]) << "row " << row << " step " << step;
    }
    // By step 104 all rows are at rest, spanning x 100 to 700 whichever side they came from.
    EXPECT_FLOAT_EQ(list.RowLeft(3), 100.0f);
    EXPECT_FLOAT_EQ(list.RowRight(4), 700.0f);
    EXPECT_FLOAT_EQ(list.mCurtain, 100.0f);
    EXPECT_FLOAT_EQ(list.mFade, 0.75f);
}

TEST_F(HighScoreTest, DoneFromTheMainMenuReturnsToANewMainMenu) {
    ToMainMenu();
    MainMenu* old = dynamic_cast<MainMenu*>(mGame->mMenu);
    // The old main menu is killed first, so the menu found at the end can only be one that the
    // list opened.
    old->Kill();
    mGame->mGadgetManager->Add(new HighScoreMenu(mGame.get(), false));
    RunFor(50);
    HighScoreMenu* list = Find<HighScoreMenu>();
    ASSERT_NE(list, nullptr);
    // Opened outside a run, the list offers BACK in place of BACK2TOURNAMENT.
    EXPECT_STREQ(list->SelectedId(), "BACK");
    TapKey(kScanEnter);
    EXPECT_EQ(Find<HighScoreMenu>(), nullptr);
    MainMenu* menu = dynamic_cast<MainMenu*>(mGame->mMenu);
    // The game's menu pointer and the manager's gadgets are checked separately, since setting one
    // does not by itself prove the other.
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(Find<MainMenu>(), nullptr);
}

}  // namespace
