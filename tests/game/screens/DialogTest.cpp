// The message box and the yes/no questions in the running game: they take
// all input while they are up, their answers reach the screen that asked,
// and the press that closed one is not taken again by the screen beneath.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/util/Registry.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/ContinueTourneyDialog.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/GameMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/QuitDialog.h"
#include "game/screens/RollbackDialog.h"
#include "game/screens/TourneyMenu.h"
#include "MenuHarness.h"

namespace {

constexpr int kScanUp = 200;
constexpr int kScanDown = 208;
constexpr int kScanLeft = 203;
constexpr int kScanRight = 205;
constexpr int kScanEnter = 28;

// The quit question's input handling, with the answers counted instead of
// ending the game.
// The counts outlive the dialog, which the game deletes once it closes.
struct Answers {
    int yes = 0;
    int no = 0;
};

class CountingQuitDialog : public QuitDialog {
public:
    CountingQuitDialog(GameApp* game, Answers* answers) : QuitDialog(game), mAnswers(answers) {}
    void OnYes() override {
        ++mAnswers->yes;
        Kill();
    }
    void OnNo() override {
        ++mAnswers->no;
        QuitDialog::OnNo();
    }
    Answers* mAnswers;
};

class DialogTest : public gametest::MenuFixture {
protected:
    // A key event as the window sends it.
    void TypeKey(int virtualKey) {
        platform::windowscript::PressKey(virtualKey);
        platform::windowscript::ReleaseKey(virtualKey);
        RunFor(50);
    }

    // A saved tournament in the game's DATA folder, written behind the
    // game's back: race 3 of a mirrored Frenzied run.
    void WriteDataFile(const char* name, bool damaged = false) {
        const std::string folder = UserFile("DATA");
        ASSERT_FALSE(folder.empty());
        const std::string path = folder + "/" + name;
        Tournament::SavedRun run;
        run.raceNumber = 3;
        run.mirror = true;
        run.difficulty = GameApp::kFrenzied;
        run.playerTime = 4321;
        run.playerScore = 12345.0f;
        std::vector<uint8_t> bytes = Tournament::EncodeSave(run);
        if (damaged) bytes.resize(bytes.size() - 1);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
        platform::PathResolver::Instance().InvalidateCache();
    }

    bool SaveExists() const { return !UserFile(GameMenu::kSaveFile).empty(); }

    // Main menu, PLAY, then TOURNAMENT.
    void ChooseTournament() {
        ToMainMenu();
        TapKey(kScanEnter);
        ASSERT_NE(Find<GameMenu>(), nullptr);
        TapKey(kScanEnter);
    }

    // Main menu, PLAY, then down to the locked mirror entry and confirm.
    OkayDialog* OpenLockedMessage() {
        ToMainMenu();
        TapKey(kScanEnter);
        TapKey(kScanDown);
        TapKey(kScanDown);
        EXPECT_EQ(Selected(Find<GameMenu>()), "LOCKED");
        TapKey(kScanEnter);
        return Find<OkayDialog>();
    }
};

TEST_F(DialogTest, TheQuitQuestionTakesAllInputUntilAnswered) {
    ToMainMenu();
    MainMenu* menu = Main();
    TapKey(kScanUp);
    ASSERT_EQ(Selected(menu), "EXIT");
    TapKey(kScanEnter);
    QuitDialog* dialog = Find<QuitDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(mGame->mGadgetManager->mModal, dialog);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, dialog);
    EXPECT_EQ(Find<MainMenu>(), menu);

    // Neither the keys nor the pointer reach the menu beneath.
    TapKey(kScanDown);
    EXPECT_EQ(Selected(menu), "EXIT");
    const Rect play = menu->GetItemRect("PLAY");
    platform::windowscript::MoveMouse(int(play.x + play.w / 2), int(play.y + play.h / 2));
    RunFor(25);
    Click(int(play.x + play.w / 2), int(play.y + play.h / 2));
    EXPECT_EQ(Selected(menu), "EXIT");
    EXPECT_EQ(Find<GameMenu>(), nullptr);

    TypeKey(QuitDialog::kKeyNo);
    EXPECT_EQ(Find<QuitDialog>(), nullptr);
    EXPECT_EQ(mGame->mGadgetManager->mModal, nullptr);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, menu);
    // The menu takes the keys again.
    const std::string before = Selected(menu);
    TapKey(kScanDown);
    EXPECT_NE(Selected(menu), before);
}

TEST_F(DialogTest, YesOnTheQuitQuestionEndsTheGame) {
    ToMainMenu();
    QuitDialog dialog(mGame.get());
    mGame->mQuit = false;
    dialog.KeyDown(QuitDialog::kKeyYes);
    EXPECT_TRUE(mGame->mQuit);
    mGame->mQuit = false;
    mGame->mGadgetManager->mModal = nullptr;
}

// The entry function quits the game once more after the main loop ends:
// that second quit must not save the settings again over the first.
TEST_F(DialogTest, QuittingThroughTheQuestionSavesTheSettingsOnce) {
    ToMainMenu();
    QuitDialog dialog(mGame.get());
    mGame->mMouseSensitivity = 0.25f;
    dialog.KeyDown(QuitDialog::kKeyYes);
    ASSERT_TRUE(mGame->mQuit);
    mGame->mMouseSensitivity = 0.75f;
    mGame->Quit();
    mGame->mRegistry->Open();
    EXPECT_FLOAT_EQ(mGame->mRegistry->ReadFloat("MouseSensitivity"), 0.25f);
    mGame->mRegistry->Close();
    mGame->mQuit = false;
    mGame->mGadgetManager->mModal = nullptr;
}

struct QuitCase {
    const char* name;
    std::function<void(DialogTest*)> act;
    int yes;
    int no;
};

class QuitAnswerTest : public DialogTest, public ::testing::WithParamInterface<QuitCase> {
public:
    void Tap(int scanCode) { TapKey(scanCode); }
    void Type(int virtualKey) { TypeKey(virtualKey); }
    void ClickAt(int x, int y) { Click(x, y); }
    void MoveTo(int x, int y) {
        platform::windowscript::MoveMouse(x, y);
        RunFor(25);
    }
};

TEST_P(QuitAnswerTest, EachWayOfAnsweringGivesItsAnswerOnce) {
    ToMainMenu();
    Answers answers;
    mGame->mGadgetManager->Add(new CountingQuitDialog(mGame.get(), &answers));
    RunFor(50);
    GetParam().act(static_cast<QuitAnswerTest*>(this));
    RunFor(50);
    EXPECT_EQ(answers.yes, GetParam().yes);
    EXPECT_EQ(answers.no, GetParam().no);
    // Both answers close it.
    EXPECT_EQ(Find<QuitDialog>(), nullptr);
}

// The boxes' centres on the screen: the dialog at (113, 150), the regions
// at (144, 182) and (342, 182), 96 x 55.
constexpr int kYesX = 305;
constexpr int kNoX = 503;
constexpr int kButtonY = 359;

INSTANTIATE_TEST_SUITE_P(
    Ways, QuitAnswerTest,
    ::testing::Values(
        QuitCase{"ConfirmWithNoChoice", [](DialogTest* t) { static_cast<QuitAnswerTest*>(t)->Tap(kScanEnter); }, 1, 0},
        QuitCase{"LeftThenConfirm",
                 [](DialogTest* t) {
                     auto* q = static_cast<QuitAnswerTest*>(t);
                     q->Tap(kScanLeft);
                     q->Tap(kScanEnter);
                 },
                 1, 0},
        QuitCase{"RightThenConfirm",
                 [](DialogTest* t) {
                     auto* q = static_cast<QuitAnswerTest*>(t);
                     q->Tap(kScanRight);
                     q->Tap(kScanEnter);
                 },
                 0, 1},
        QuitCase{"RightThenPointerCancelsTheChoice",
                 [](DialogTest* t) {
                     auto* q = static_cast<QuitAnswerTest*>(t);
                     q->Tap(kScanRight);
                     q->MoveTo(kYesX, kButtonY);
                     q->MoveTo(700, 590);
                     q->Tap(kScanEnter);
                 },
                 1, 0},
        QuitCase{"KeyY", [](DialogTest* t) { static_cast<QuitAnswerTest*>(t)->Type(QuitDialog::kKeyYes); }, 1, 0},
        QuitCase{"KeyN", [](DialogTest* t) { static_cast<QuitAnswerTest*>(t)->Type(QuitDialog::kKeyNo); }, 0, 1},
        QuitCase{"Escape", [](DialogTest* t) { static_cast<QuitAnswerTest*>(t)->Type(QuitDialog::kKeyEscape); }, 0,
                 1},
        QuitCase{"ClickYes", [](DialogTest* t) { static_cast<QuitAnswerTest*>(t)->ClickAt(kYesX, kButtonY); }, 1, 0},
        QuitCase{"ClickNo", [](DialogTest* t) { static_cast<QuitAnswerTest*>(t)->ClickAt(kNoX, kButtonY); }, 0, 1},
        // Two keys before the dialog is gone: only the first answers.
        QuitCase{"YesThenNoInOneFrame",
                 [](DialogTest* t) {
                     platform::windowscript::PressKey(QuitDialog::kKeyYes);
                     platform::windowscript::PressKey(QuitDialog::kKeyNo);
                     static_cast<QuitAnswerTest*>(t)->MoveTo(700, 590);
                 },
                 1, 0}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, WithASaveTheTournamentAsksAndNoDeletesItWhateverItsCase) {
    LoadEverything();
    WriteDataFile("tournament.SAV");
    ASSERT_TRUE(SaveExists());
    ChooseTournament();
    auto* dialog = Find<ContinueTourneyDialog>();
    ASSERT_NE(dialog, nullptr);
    // The game menu stays visible beneath the question.
    EXPECT_NE(Find<GameMenu>(), nullptr);
    EXPECT_EQ(mGame->mGadgetManager->mModal, dialog);

    TypeKey(QuitDialog::kKeyEscape);
    EXPECT_FALSE(SaveExists());
    EXPECT_EQ(Find<ContinueTourneyDialog>(), nullptr);
    EXPECT_EQ(Find<GameMenu>(), nullptr);
    EXPECT_NE(Find<DifficultyMenu>(), nullptr);
}

TEST_F(DialogTest, YesToContinueResumesTheSavedTournamentAndKeepsTheSave) {
    LoadEverything();
    WriteDataFile("TOURNAMENT.SAV");
    ChooseTournament();
    ASSERT_NE(Find<ContinueTourneyDialog>(), nullptr);
    TypeKey(QuitDialog::kKeyYes);
    EXPECT_TRUE(SaveExists());
    EXPECT_EQ(Find<ContinueTourneyDialog>(), nullptr);
    EXPECT_EQ(Find<GameMenu>(), nullptr);
    EXPECT_EQ(Find<DifficultyMenu>(), nullptr);
    ASSERT_NE(mGame->mRun, nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 3);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kFrenzied);
    EXPECT_TRUE(mGame->mMirror);
    EXPECT_EQ(mGame->Record(0)->mTime, 4321);
}

// From the title to the continued run's hub, then its ROLLBACK question:
// no leaves the hub as it was, yes opens one new hub a race earlier.
TEST_F(DialogTest, TheHubsRollbackQuestionAnswersBothWays) {
    LoadEverything();
    WriteDataFile("TOURNAMENT.SAV");
    ChooseTournament();
    TypeKey(QuitDialog::kKeyYes);
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }));
    TourneyMenu* hub = Find<TourneyMenu>();
    RunFor(1000);  // past the latch the hub sets when it opens
    TapKey(kScanDown);
    ASSERT_EQ(Selected(hub), "ROLL");
    TapKey(kScanEnter);
    ASSERT_NE(Find<RollbackDialog>(), nullptr);
    TypeKey(QuitDialog::kKeyNo);
    EXPECT_EQ(Find<RollbackDialog>(), nullptr);
    EXPECT_EQ(Find<TourneyMenu>(), hub);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, hub);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 3);

    TapKey(kScanEnter);
    ASSERT_NE(Find<RollbackDialog>(), nullptr);
    Click(305, 436);  // YES
    EXPECT_EQ(Find<RollbackDialog>(), nullptr);
    EXPECT_EQ(CountGadgets(TourneyMenu::kDebugName), 1);
    EXPECT_NE(Find<TourneyMenu>(), nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 2);
    EXPECT_TRUE(mGame->mRun->mDisqualified);
    EXPECT_EQ(mGame->Record(0)->mScore, 0.0f);
}

TEST_F(DialogTest, ADamagedSaveIsNotOfferedAndTheTournamentStartsAfresh) {
    LoadEverything();
    WriteDataFile("TOURNAMENT.SAV", true);
    ChooseTournament();
    EXPECT_EQ(Find<ContinueTourneyDialog>(), nullptr);
    EXPECT_NE(Find<DifficultyMenu>(), nullptr);
}

TEST_F(DialogTest, WithoutASaveTheTournamentGoesStraightToTheDifficulty) {
    ChooseTournament();
    EXPECT_EQ(Find<ContinueTourneyDialog>(), nullptr);
    EXPECT_NE(Find<DifficultyMenu>(), nullptr);
}

TEST_F(DialogTest, TheLockedMessageIsCentredWithItsButtonAtTheBottom) {
    OkayDialog* dialog = OpenLockedMessage();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mTitle, "NOT UNLOCKED!");
    EXPECT_EQ(mGame->mGadgetManager->mModal, dialog);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, dialog);
    EXPECT_FLOAT_EQ(dialog->x + dialog->w / 2, 400.0f);
    EXPECT_FLOAT_EQ(dialog->y + dialog->h / 2, 300.0f);
    const float line = float(mGame->mFontShowcardgothic28->mLineHeight);
    EXPECT_NEAR(dialog->mButton.x + dialog->mButton.w / 2, dialog->w / 2, 1.0f);
    EXPECT_FLOAT_EQ(dialog->mButton.y, dialog->h - 30.0f - line);
    // The text is wrapped to the width asked for.
    EXPECT_NE(dialog->mText.find('\n'), std::string::npos);
    EXPECT_LE(mGame->mFontShowcardgothic28->Extents(dialog->mText.c_str()).width, 600);
}

TEST_F(DialogTest, TheMessageIgnoresTheHeldPressThatOpenedItAndKeyEvents) {
    ToMainMenu();
    TapKey(kScanEnter);
    TapKey(kScanDown);
    TapKey(kScanDown);
    Hold(kScanEnter, 400);
    ASSERT_NE(Find<OkayDialog>(), nullptr);
    EXPECT_FALSE(Find<OkayDialog>()->mDeaf);
    TypeKey(13);
    TypeKey(QuitDialog::kKeyEscape);
    EXPECT_NE(Find<OkayDialog>(), nullptr);
}

TEST_F(DialogTest, AKeyClosesTheMessageAndTheMenuDoesNotTakeThatPress) {
    OkayDialog* dialog = OpenLockedMessage();
    ASSERT_NE(dialog, nullptr);
    GameMenu* games = Find<GameMenu>();
    // Held long after it closed: the game menu, on LOCKED, would open the
    // message again if it took it.
    Hold(kScanEnter, 400);
    EXPECT_EQ(Find<OkayDialog>(), nullptr);
    EXPECT_EQ(Find<GameMenu>(), games);
    EXPECT_EQ(Selected(games), "LOCKED");
    EXPECT_EQ(mGame->mGadgetManager->mFocused, games);
    // Let go, the next press is the menu's again.
    TapKey(kScanEnter);
    EXPECT_NE(Find<OkayDialog>(), nullptr);
}

TEST_F(DialogTest, AClickOnOkayClosesTheMessageAndBlocksEveryController) {
    OkayDialog* dialog = OpenLockedMessage();
    ASSERT_NE(dialog, nullptr);
    const int cx = int(dialog->x + dialog->mButton.x + dialog->mButton.w / 2);
    const int cy = int(dialog->y + dialog->mButton.y + dialog->mButton.h / 2);
    // A click beside the button does nothing.
    Click(int(dialog->x) + 5, cy);
    ASSERT_EQ(Find<OkayDialog>(), dialog);
    platform::windowscript::MoveMouse(cx, cy);
    platform::windowscript::PressButton(platform::kMouseLeft, cx, cy);
    RunFor(12);
    // Closed, whether only killed or already deleted: don't touch it again.
    EXPECT_EQ(Find<OkayDialog>(), nullptr);
    platform::windowscript::ReleaseButton(platform::kMouseLeft, cx, cy);
    RunFor(50);
    EXPECT_EQ(Find<OkayDialog>(), nullptr);
    EXPECT_NE(Find<GameMenu>(), nullptr);
}

TEST_F(DialogTest, OkaySetsTheLatchOfEveryController) {
    ToMainMenu();
    OkayDialog dialog(mGame.get(), "T", "X", 600);
    for (int32_t& latch : mGame->mPauseLatch) latch = 0;
    dialog.OnOkay();
    EXPECT_TRUE(dialog.mKill);
    for (int32_t latch : mGame->mPauseLatch) EXPECT_EQ(latch, GameApp::kPauseLatch);
}

}  // namespace
