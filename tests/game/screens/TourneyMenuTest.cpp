// The tournament hub: its entries by the run's state, the saves it writes,
// the unlocks it grants, its scrolling, and the presses it must not take.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/util/DebugLog.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/GameMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/RaceDescriptions.h"
#include "game/screens/RollbackDialog.h"
#include "game/screens/SaveTourneyDialog.h"
#include "game/screens/TourneyMenu.h"
#include "../core/HudTextReader.h"
#include "MenuHarness.h"

namespace {

// Global because the log listener is a plain function with no access to the fixture. SetUp empties
// it, so lines from one test don't count in the next.
std::vector<std::string> gLogLines;
void KeepLogLine(const char* line) { gLogLines.emplace_back(line); }

class TourneyMenuTest : public gametest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (IsSkipped()) return;
        ToMainMenu();
        gLogLines.clear();
    }
    void TearDown() override {
        // Taken off before the fixture is torn down, so the log no longer calls into this file
        // once the test is over.
        gDebugLog.SetListener(nullptr);
        MenuFixture::TearDown();
    }

    // A run at this race, as the hub finds it between races.
    Tournament* NewRun(int32_t raceNumber, int difficulty = GameApp::kNormal) {
        while (TourneyMenu* old = Find<TourneyMenu>()) old->Kill();
        // The old hubs are killed before the game ends, so none is left pointing at a run that is
        // going away. The returned run belongs to the game, and a pointer kept from an earlier
        // call must not be used after this one.
        mGame->EndGame(true);
        mGame->mDifficulty = difficulty;
        mGame->mRun = new Tournament(mGame.get(), false);
        mGame->mRun->mRaceNumber = raceNumber;
        return mGame->mRun;
    }
    // Opening goes through the manager and lets some frames pass, then looks the hub up again. The
    // result is null if no hub is there after that, so callers check it first.
    TourneyMenu* OpenHub(bool startMusic = true) {
        auto* hub = new TourneyMenu(mGame.get(), startMusic);
        mGame->mGadgetManager->Add(hub);
        RunFor(50);
        return Find<TourneyMenu>();
    }
    // Leaves the spacers out, so these lists show which entries exist but not how they are
    // grouped.
    static std::vector<std::string> Ids(const SimpleMenu* menu) {
        std::vector<std::string> ids;
        for (const auto& entry : menu->mEntries)
            if (!entry->IsSpacer()) ids.push_back(entry->id);
        return ids;
    }
    // The texts of one frame.
    std::vector<std::string> TextsOfAFrame() {
        // The device logs every draw. Emptying the log first limits what is read back to this one
        // frame.
        Device()->ClearLog();
        mGame->BeginDraw();
        mGame->Draw();
        mGame->EndDraw();
        boardtest::HudTextReader reader;
        reader.AddFont(mGame->mFontShowcardgothic28);
        reader.AddFont(mGame->mFontShowcardgothic16);
        reader.AddFont(mGame->mFontShowcardgothic14);
        return reader.Strings(*Device());
    }
    // Counts whole texts only, so "32" does not match inside a longer number.
    static int Times(const std::vector<std::string>& texts, const std::string& text) {
        return int(std::count(texts.begin(), texts.end(), text));
    }
    // A missing file gives an empty vector, which fails the size checks without a separate test
    // for its existence.
    std::vector<uint8_t> SaveFileBytes() const {
        const std::string path = UserFile(TourneyMenu::kSaveFile);
        if (path.empty()) return {};
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(TourneyMenuTest, TheEntriesFollowTheRunsState) {
    // RXLL is the id the rollback entry has when there is nothing to undo. Losing race 0 already
    // makes it ROLL, since the lost race itself can be taken back, and a won run has nothing left
    // but BACK.
    const struct {
        int32_t raceNumber;
        bool lost;
        bool won;
        std::vector<std::string> ids;
    } cases[] = {
        {0, false, false, {"PLAY", "RXLL", "BACK"}},  // nothing to roll back yet
        {1, false, false, {"PLAY", "ROLL", "BACK"}},
        {0, true, false, {"PLAY", "ROLL", "BACK"}},
        {14, false, true, {"BACK"}},
    };
    for (const auto& c : cases) {
        Tournament* run = NewRun(c.raceNumber);
        run->mLost = c.lost;
        run->mWon = c.won;
        TourneyMenu* hub = OpenHub();
        ASSERT_NE(hub, nullptr);
        EXPECT_STREQ(hub->mDebugName, "Tourney Menu");
        EXPECT_EQ(Ids(hub), c.ids) << "race " << c.raceNumber << (c.lost ? " lost" : "") << (c.won ? " won" : "");
        if (!c.won) {
            const MenuItem& play = *hub->mEntries[0];
            EXPECT_FLOAT_EQ(play.colour.r, 0.75f);
            // Red is 0.75 in both states. Green drops from 1.0 to 0.75 when the run is lost, which
            // takes the green tint out of PLAY.
            EXPECT_FLOAT_EQ(play.colour.g, c.lost ? 0.75f : 1.0f);
        }
    }
}

TEST_F(TourneyMenuTest, TheDescriptionIsTheNextRacesWrappedToTheColumn) {
    const char* firstSentences[15] = {
        "TAKE YOUR TIME ON THE WARM-UP RACE!",
        "NOW LET'S TRY SOMETHING A LITTLE MORE INTERESTING.",
        "OKAY, YOU'RE READY FOR THE INTERMEDIATE RACE.",
        "ROUND AND ROUND SHE GOES.",
        "IT'S NOT A MEDIEVAL TORTURE DEVICE... IT'S THE TOWER RACE!",
        "UP, UP AND AWAY!",
        "IT'S THE BIG BLACKOUT!",
        "OKAY, YOU'VE PASSED THE KIDDIE RACES.",
        "IT'S CALLED THE 'ODD RACE' BECAUSE 'THE GRAVITY-FLIPPING COURSE OF MADNESS' DOESN'T REALLY ROLL OFF "
        "THE TONGUE.",
        "TOOBS AND WUMBLERS GO TOGETHER LIKE PEANUT BUTTER AND JELLY.",
        "CREAK TO THE LEFT.... CREAK TO THE RIGHT... AND ALL THE WUMBLERS FALL DOWN.",
        "FROM THE DERANGED MIND OF A MAD GLASSBLOWER WITH HICCUPS COMES... THE GLASS RACE!",
        "UP HERE IN THE SKY, YOUR BIGGEST PROBLEM IS BEING CLOSE TO THE SUN... ESPECIALLY WHEN A GIANT MAGNIFYING "
        "GLASS IS OUT TO GET YOU!",
        "ARE YOU READY FOR THE MASTER'S CHALLENGE?",
        "THE IMPOSSIBLE RACE.",
    };
    Font* font = mGame->mFontShowcardgothic14;
    ASSERT_NE(font, nullptr);
    for (int n = 0; n < kRaceDescriptionCount; ++n) {
        const std::string text = RaceDescriptions[n];
        // rfind with position 0 can only match at the very start, so this asks whether the text
        // begins with the sentence and does not search the rest.
        EXPECT_EQ(text.rfind(firstSentences[n], 0), 0u) << n;
        EXPECT_GE(text.size(), 260u) << n;
        EXPECT_LE(text.size(), 450u) << n;
        EXPECT_EQ(text.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << n;
    }
    // The first, a middle and the last race stand for all of them. The hub must wrap with the same
    // font and width as used here, and the result must really fit the column.
    for (int n : {0, 6, 14}) {
        NewRun(n, GameApp::kPipsqueak);
        TourneyMenu* hub = OpenHub();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->mDescription, font->WordWrap(RaceDescriptions[n], TourneyMenu::kDescriptionWidth));
        EXPECT_LE(font->Extents(hub->mDescription.c_str()).width, TourneyMenu::kDescriptionWidth);
    }
    // Past the table (a hub at race 15 never reads beyond it).
    EXPECT_STREQ(RaceDescription(15), "");
    // An index below the table gives an empty text as well, not just one past its end.
    EXPECT_STREQ(RaceDescription(-1), "");
}

TEST_F(TourneyMenuTest, TheColumnMarksTheRacesDoneWithTheTimeLeftAfterEach) {
    const struct {
        int32_t raceNumber;
        int dones;             // "DONE!" on the first row once it is raced
        std::vector<std::string> times;  // the later rows' time left
        std::string pool;      // whole seconds of the time pool
    } cases[] = {
        {0, 0, {}, "0"},
        {1, 1, {}, "0"},  // the pool only counts from the second race on
        {3, 1, {"45", ".5", "32", ".1"}, "32"},
    };
    for (const auto& c : cases) {
        Tournament* run = NewRun(c.raceNumber);
        // Times are in hundredths of a second: 4550 is drawn as "45" and ".5", 3210 as "32" and
        // ".1". The first slot's 7770 would read "77", which the checks below rule out for every
        // case.
        run->mTimeAfter[1] = 7770;
        run->mTimeAfter[2] = 4550;
        run->mTimeAfter[3] = 3210;
        // Up to race 1 the clock holds 5550, which would read "55". The pool must still show "0"
        // there, while at race 3 it shows the 32 whole seconds of 3210.
        mGame->Record(0)->mTime = c.raceNumber > 1 ? 3210 : 5550;
        mGame->Record(0)->mScore = 12345.0f;
        ASSERT_NE(OpenHub(false), nullptr);
        const std::vector<std::string> texts = TextsOfAFrame();
        ASSERT_FALSE(texts.empty());
        // Each text comes twice: its shadow, then itself.
        EXPECT_EQ(Times(texts, "DONE!"), 2 * c.dones) << c.raceNumber;
        // At least two and not exactly two, because "32" appears both in the row of the third race
        // and in the pool.
        for (const std::string& t : c.times) EXPECT_GE(Times(texts, t), 2) << c.raceNumber << " " << t;
        EXPECT_EQ(Times(texts, "77"), 0) << "the first race's time is not shown";
        EXPECT_GE(Times(texts, c.pool), 2) << c.raceNumber;
        EXPECT_EQ(Times(texts, "55"), 0) << "the clock of race 1 is not yet a pool";
        // The score is padded with zeros to six digits.
        EXPECT_EQ(Times(texts, "012345"), 2);
        EXPECT_EQ(Times(texts, "NEXTUP:"), 2);
    }
}

TEST_F(TourneyMenuTest, OpeningTheHubSavesTheRunAsItStands) {
    // Every field set here gets a value of its own, so one that is left out or swapped with
    // another changes the bytes.
    Tournament* run = NewRun(3, GameApp::kFrenzied);
    mGame->mMirror = true;
    run->mBonus = 1500.0f;
    run->mTimeAfter[1] = 4100;
    run->mTimeAfter[2] = 3900;
    run->mTimeAfter[3] = 2500;
    run->mScoreAfter[3] = 17000;
    run->mHubScroll = 40;
    run->mDisqualified = true;
    PlayerRecord* player = mGame->Record(0);
    player->mTime = 2500;
    // The half point shows that the player's score is saved as a fraction, whereas the score kept
    // per race is a whole number.
    player->mScore = 17000.5f;
    player->mFalls = 7;
    ASSERT_NE(OpenHub(), nullptr);

    // Fields not named here keep the defaults of SavedRun, and the run must hold the same values
    // for the bytes to agree.
    Tournament::SavedRun expected;
    expected.raceNumber = 3;
    expected.bonus = 1500.0f;
    expected.timeAfter[1] = 4100;
    expected.timeAfter[2] = 3900;
    expected.timeAfter[3] = 2500;
    expected.scoreAfter[3] = 17000;
    expected.hubScroll = 40;
    expected.disqualified = true;
    expected.mirror = true;
    expected.difficulty = GameApp::kFrenzied;
    expected.playerTime = 2500;
    expected.playerScore = 17000.5f;
    expected.playerFalls = 7;
    const std::vector<uint8_t> bytes = SaveFileBytes();
    ASSERT_EQ(bytes.size(), Tournament::kSaveSize);
    EXPECT_EQ(bytes, Tournament::EncodeSave(expected));
    // The comparison above goes through the encoder on one side, so a misplaced field could slip
    // by if the hub uses it too. These three bytes are pinned by position: race 3, frenzied as 2,
    // mirrored as 1.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[Tournament::SaveLayout::kDifficulty], 2);
    EXPECT_EQ(bytes[Tournament::SaveLayout::kMirror], 1);
}

TEST_F(TourneyMenuTest, ASaveThatFailsIsLoggedAndTheRunGoesOn) {
    // A folder where the save should go: the file cannot be put in place.
    const std::string data = mUserRoot + "/DATA";
    // The result is not checked because the folder may already be there, and that is just as good.
    mkdir(data.c_str(), 0755);
    ASSERT_EQ(mkdir((data + "/TOURNAMENT.SAV").c_str(), 0755), 0);
    // The inner folder keeps the outer one from being empty, so a plain remove can't clear it out
    // of the way of the save.
    ASSERT_EQ(mkdir((data + "/TOURNAMENT.SAV/keep").c_str(), 0755), 0);
    // The folders were made behind the resolver's back, so what it remembers about these paths has
    // to be dropped.
    platform::PathResolver::Instance().InvalidateCache();
    // Set before the hub opens, because opening is what writes the save and logs the failure.
    gDebugLog.SetListener(KeepLogLine);
    NewRun(2);
    TourneyMenu* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->mSaveFailed);
    bool logged = false;
    for (const std::string& line : gLogLines) logged |= line.find("TOURNAMENT.SAV") != std::string::npos;
    EXPECT_TRUE(logged);
    hub->OnButton("PLAY");
    EXPECT_TRUE(hub->mPlaying);
}

TEST_F(TourneyMenuTest, ReachingARaceAtNormalUnlocksItsTimeTrialOnce) {
    // A -1 marks the three races that are open from the start. The flags do not rise with the
    // race: race 6 has 19 and race 7 has 4, so the mapping needs a table and not a formula.
    const int expected[15] = {-1, -1, -1, 1, 2, 3, 19, 4, 5, 6, 7, 20, 8, 9, 21};
    for (int n = 0; n < 15; ++n) EXPECT_EQ(TourneyMenu::UnlockFlagOfRace(n), expected[n]) << n;
    EXPECT_EQ(TourneyMenu::UnlockFlagOfRace(15), -1);

    // The flag must be down for the hub to have something to grant. If it were already set, no
    // unlock would be shown.
    mGame->mUnlockFlags[19] = false;
    NewRun(6, GameApp::kNormal);
    TourneyMenu* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(mGame->mUnlockFlags[19]);
    // It grows, holds for 250 steps and shrinks away.
    int steps = 0;
    // Calls Update directly to count steps without drawing, and gives up at 1000 so that a notice
    // that never ends fails the test instead of hanging it.
    while (hub->mUnlockShown && steps < 1000) {
        hub->Update();
        ++steps;
    }
    EXPECT_FALSE(hub->mUnlockShown);
    EXPECT_EQ(hub->mUnlockPhase, TourneyMenu::kUnlockDone);
    // The steps that passed while OpenHub ran its frames are not in this count. The hold alone
    // lasts 250, which leaves fewer than 50 for the growing and shrinking still to come.
    EXPECT_GT(steps, 250);
    EXPECT_LT(steps, 300);

    // The same race again: nothing new.
    hub->Kill();
    // The same run at the same race, but its flag is set by now.
    TourneyMenu* again = OpenHub();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->mUnlockShown);
}

TEST_F(TourneyMenuTest, PipsqueakUnlocksNothing) {
    // These races do have a flag to grant, 1, 19 and 21, so it is the difficulty alone that holds
    // the unlock back.
    for (int n : {3, 6, 14}) {
        const int flag = TourneyMenu::UnlockFlagOfRace(n);
        mGame->mUnlockFlags[flag] = false;
        NewRun(n, GameApp::kPipsqueak);
        TourneyMenu* hub = OpenHub();
        ASSERT_NE(hub, nullptr);
        EXPECT_FALSE(mGame->mUnlockFlags[flag]) << n;
        EXPECT_FALSE(hub->mUnlockShown) << n;
    }
}

TEST_F(TourneyMenuTest, TheColumnScrollsThreeUnitsAStepUntilTheNextRaceIsInView) {
    // Covers both directions: from 0 the column has to move down to race 10, and from 900 back up
    // to race 0.
    const struct {
        int32_t raceNumber;
        int32_t scrollFrom;
    } cases[] = {{10, 0}, {0, 900}, {5, 500}, {14, 0}};
    for (const auto& c : cases) {
        Tournament* run = NewRun(c.raceNumber, GameApp::kPipsqueak);
        run->mHubScroll = c.scrollFrom;
        // Not given to the manager, so no frame updates it in between and each Update below is
        // exactly one step. That also makes the test its owner, hence the delete at the end.
        auto* hub = new TourneyMenu(mGame.get(), false);
        EXPECT_EQ(hub->mScroll, c.scrollFrom);
        int32_t previous = hub->mScroll;
        int steps = 0;
        for (; steps < 2000; ++steps) {
            hub->Update();
            const int32_t moved = hub->mScroll - previous;
            previous = hub->mScroll;
            // The first step without movement means the column has settled. The limit on the loop
            // only ends a column that would never come to rest.
            if (moved == 0) break;
            EXPECT_EQ(std::abs(moved), 3);
        }
        // The row's top is worked out from the final scroll and must lie between 22 and 325, the
        // range in which the next race counts as in view.
        const int top = TourneyMenu::RowTop(c.raceNumber, hub->mScroll);
        EXPECT_GE(top, 22) << c.raceNumber;
        EXPECT_LE(top, 325) << c.raceNumber;
        delete hub;
    }
}

TEST_F(TourneyMenuTest, EntriesChosenWhileTheHubFadesOutAreIgnored) {
    NewRun(0);
    TourneyMenu* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    TapKey(kScanEnterKey);  // PLAY is selected first
    ASSERT_TRUE(hub->mPlaying);
    // Down to MAIN MENU and confirm, and a rollback asked for directly.
    TapKey(208);
    TapKey(208);
    TapKey(kScanEnterKey);
    // These calls go past the keyboard, so ignoring key presses is not enough: OnButton itself has
    // to refuse once the hub is leaving.
    hub->OnButton("BACK");
    hub->OnButton("ROLL");
    EXPECT_EQ(Find<SaveTourneyDialog>(), nullptr);
    EXPECT_EQ(Find<RollbackDialog>(), nullptr);
    // The fade ends in the next race (or back at the menus when it cannot
    // be built), never with a dialog left over.
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() == nullptr; }, 3000));
    EXPECT_EQ(Find<SaveTourneyDialog>(), nullptr);
    EXPECT_EQ(Find<RollbackDialog>(), nullptr);
}

TEST_F(TourneyMenuTest, APressHeldFromTheScreenBeforeIsNotTaken) {
    NewRun(1);
    // The key goes down before the hub exists and stays down while it opens, as when a press on
    // one screen brings up the next.
    platform::inputscript::SetKey(kScanEnterKey, true);
    RunFor(50);
    TourneyMenu* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    RunFor(300);
    EXPECT_FALSE(hub->mPlaying);
    platform::inputscript::SetKey(kScanEnterKey, false);
    RunFor(50);
    // Only a press that follows a release counts, and this one shows that the hub was merely
    // waiting and not deaf to the key.
    TapKey(kScanEnterKey);
    EXPECT_TRUE(hub->mPlaying);
}

TEST_F(TourneyMenuTest, ALostRunRefusesToPlayUntilRolledBack) {
    Tournament* run = NewRun(4);
    run->mLost = true;
    TourneyMenu* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    hub->OnButton("play");  // ids are taken in any case
    EXPECT_FALSE(hub->mPlaying);
    OkayDialog* refusal = Find<OkayDialog>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->mTitle, "LOST TOURNAMENT");
    refusal->Kill();
    RunFor(50);

    // The entry only opens the question. The dialog is then closed unanswered and Rollback called
    // directly, so the test does not depend on the dialog's buttons.
    hub->OnButton("ROLL");
    EXPECT_NE(Find<RollbackDialog>(), nullptr);
    Find<RollbackDialog>()->Kill();
    hub->Rollback();
    RunFor(50);
    EXPECT_FALSE(run->mLost);
    // Losing had not moved the run on, so the rollback has no race to go back: it clears the loss,
    // keeps race 4 and marks the run as disqualified.
    EXPECT_EQ(run->mRaceNumber, 4);
    EXPECT_TRUE(run->mDisqualified);
    TourneyMenu* fresh = Find<TourneyMenu>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, hub);
}

TEST_F(TourneyMenuTest, RollingBackAfterTheFirstRaceStartsAfresh) {
    Tournament* run = NewRun(1);
    run->mTimeAfter[1] = 3300;
    run->mScoreAfter[1] = 900;
    mGame->Record(0)->mTime = 3300;
    mGame->Record(0)->mScore = 900.0f;
    TourneyMenu* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    hub->Rollback();
    // With the only race undone nothing lies behind the run, so time and score must be zero and
    // not the 3300 and 900 recorded after that race.
    hub->RestoreSnapshot(run->mRaceNumber - 1);
    RunFor(50);
    EXPECT_EQ(run->mRaceNumber, 0);
    EXPECT_TRUE(run->mDisqualified);
    EXPECT_EQ(mGame->Record(0)->mTime, 0);
    EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, 0.0f);
    TourneyMenu* fresh = Find<TourneyMenu>();
    ASSERT_NE(fresh, nullptr);
    // Back at race 0 the rollback entry has its inactive id again.
    EXPECT_EQ(Ids(fresh), (std::vector<std::string>{"PLAY", "RXLL", "BACK"}));
    // A snapshot after a later race restores its time and score.
    run->mTimeAfter[5] = 1234;
    run->mScoreAfter[5] = 5678;
    // Snapshot n is read from slot n + 1, so 4 restores the values stored at 5.
    TourneyMenu::RestoreSnapshot(mGame.get(), 4);
    EXPECT_EQ(mGame->Record(0)->mTime, 1234);
    EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, 5678.0f);
}

TEST_F(TourneyMenuTest, MainMenuSavesSaysSoAndReturnsToTheTitle) {
    NewRun(2);
    TourneyMenu* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    // Opening the hub has already written a save. It is removed, and the remembered path dropped,
    // so that the file found after BACK must have been written by BACK.
    std::remove(UserFile(TourneyMenu::kSaveFile).c_str());
    platform::PathResolver::Instance().InvalidateCache();
    hub->OnButton("BACK");
    EXPECT_EQ(SaveFileBytes().size(), Tournament::kSaveSize);
    SaveTourneyDialog* notice = Find<SaveTourneyDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ(notice->mDebugName, "SaveTourneyDialog");
    EXPECT_EQ(notice->mTitle, "TOURNAMENT");
    RunFor(50);
    // Its OKAY: the hub leaves, and the press does not reach the main menu.
    TapKey(kScanEnterKey);
    EXPECT_EQ(Find<SaveTourneyDialog>(), nullptr);
    EXPECT_EQ(Find<TourneyMenu>(), nullptr);
    ASSERT_NE(Main(), nullptr);
    // An open game menu would mean that the press on OKAY had gone through to the main menu and
    // chosen an entry there.
    EXPECT_EQ(Find<GameMenu>(), nullptr);
}

TEST_F(TourneyMenuTest, MainMenuOfAWonRunDeletesTheSave) {
    Tournament* run = NewRun(14);
    run->mWon = true;
    mGame->Record(0)->mScore = 200000.0f;
    TourneyMenu* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    // A score of 200000 at the end of a won run earns rank 13, and the hub then has a picture to
    // go with it.
    EXPECT_EQ(hub->mRank, 13);
    EXPECT_NE(hub->mRankPicture, nullptr);
    // Saved on opening, as every hub is.
    EXPECT_EQ(SaveFileBytes().size(), Tournament::kSaveSize);
    hub->OnButton("BACK");
    RunFor(50);
    // UserFile gives an empty path when the file is not there. A finished run can't be continued,
    // so its save goes and no notice about saving comes up.
    EXPECT_TRUE(UserFile(TourneyMenu::kSaveFile).empty());
    EXPECT_EQ(Find<SaveTourneyDialog>(), nullptr);
    EXPECT_EQ(Find<TourneyMenu>(), nullptr);
    EXPECT_NE(Main(), nullptr);
}

}  // namespace
