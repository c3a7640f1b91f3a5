// Every way from the menus into a game, played in the running game with the
// keyboard: a new tournament, a saved one continued, a damaged save, the
// time trials, the party race and the arena fight. Each ends on a screen
// the player can go on from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Texture.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/ContinueTourneyDialog.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/GameMenu.h"
#include "game/screens/MPMenu.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/QuitDialog.h"
#include "game/screens/RumbleMenu.h"
#include "game/screens/TimeTrialMenu.h"
#include "game/screens/TourneyMenu.h"
#include "../screens/MenuHarness.h"

namespace {

constexpr int kScanDown = 208;
constexpr int kScanEnter = 28;

class ModePlayTest : public gametest::MenuFixture {
protected:
    // Moves down to the entry and confirms it, as a player would.
    void Choose(const char* id) {
        SimpleMenu* menu = FocusedMenu();
        ASSERT_NE(menu, nullptr) << "no menu to choose " << id << " from";
        for (int i = 0; i < 20 && Selected(menu) != id; ++i) TapKey(kScanDown);
        ASSERT_EQ(Selected(menu), id);
        TapKey(kScanEnter);
    }

    SimpleMenu* FocusedMenu() const { return dynamic_cast<SimpleMenu*>(mGame->mGadgetManager->mFocused); }

    void TypeKey(int virtualKey) {
        platform::windowscript::PressKey(virtualKey);
        platform::windowscript::ReleaseKey(virtualKey);
        RunFor(50);
    }

    // Something live takes the player's input: a race or a menu.
    bool WayOn() const { return Find<Board>() != nullptr || Find<SimpleMenu>() != nullptr; }

    void WriteSave(const std::vector<uint8_t>& bytes) {
        const std::string path = platform::PathResolver::Instance().ResolveWrite(Tournament::kSaveFile);
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(platform::WriteFileAtomic(path, bytes.data(), bytes.size()));
        platform::PathResolver::Instance().InvalidateCache();
    }

    // Main menu, PLAY, TOURNAMENT.
    void ChooseTournament() {
        ToMainMenu();
        Choose("PLAY");
        ASSERT_NE(Find<GameMenu>(), nullptr);
        Choose("1PT");
    }
};

TEST_F(ModePlayTest, ChoosingADifficultyStartsATournamentWhoseFirstRaceIsBuilt) {
    ChooseTournament();
    ASSERT_NE(Find<DifficultyMenu>(), nullptr);
    Choose("EASY");
    ASSERT_NE(mGame->mRun, nullptr);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kPipsqueak);
    EXPECT_FALSE(mGame->mRun->mTimeTrial);
    EXPECT_FALSE(mGame->Record(0)->mInactive);
    EXPECT_TRUE(mGame->Record(1)->mInactive);
    // The hub of the first race.
    EXPECT_EQ(mGame->mRun->mRaceNumber, 0);
    EXPECT_NE(Find<TourneyMenu>(), nullptr);

    // Its PLAY builds race 1.
    mGame->mRun->NextRace(false);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 1);
    if (mGame->mRun->mBoard) {
        EXPECT_EQ(Find<Board>(), mGame->mRun->mBoard);
        const int32_t allowance = mGame->mRun->mBoard->mRaceData.mTime + 1000;
        EXPECT_EQ(mGame->Record(0)->mTime, allowance);
        EXPECT_EQ(mGame->Record(0)->mRaceLabel, mGame->mRun->mBoard->mTitle);
        RunFor(2000);
        EXPECT_NE(Find<Board>(), nullptr);
    } else {
        EXPECT_EQ(mGame->mRun->mUnbuiltRace, 1);
    }
    EXPECT_TRUE(WayOn());
}

TEST_F(ModePlayTest, YesToTheContinueQuestionReopensTheSavedRun) {
    Tournament::SavedRun saved;
    saved.raceNumber = 4;
    saved.timeAfter[4] = 3100;
    saved.scoreAfter[4] = 5200;
    saved.difficulty = GameApp::kFrenzied;
    saved.playerTime = 3100;
    saved.playerScore = 5200.5f;
    saved.playerFalls = 3;
    WriteSave(Tournament::EncodeSave(saved));
    ChooseTournament();
    ASSERT_NE(Find<ContinueTourneyDialog>(), nullptr);
    TypeKey(QuitDialog::kKeyYes);

    ASSERT_NE(mGame->mRun, nullptr);
    EXPECT_NE(Find<TourneyMenu>(), nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 4);
    EXPECT_EQ(mGame->mRun->mTimeAfter[4], 3100);
    EXPECT_EQ(mGame->mRun->mScoreAfter[4], 5200);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kFrenzied);
    EXPECT_EQ(mGame->Record(0)->mTime, 3100);
    EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, 5200.5f);
    EXPECT_EQ(mGame->Record(0)->mFalls, 3);
}

TEST_F(ModePlayTest, ADamagedSaveLeadsToTheDifficultyMenu) {
    std::vector<uint8_t> bytes = Tournament::EncodeSave(Tournament::SavedRun{});
    bytes[0] = 40;  // race 40
    WriteSave(bytes);
    ChooseTournament();
    // The game menu may know the save for damaged before it asks; if it
    // asks, continuing leads to the same place.
    if (Find<ContinueTourneyDialog>()) TypeKey(QuitDialog::kKeyYes);
    EXPECT_EQ(Find<ContinueTourneyDialog>(), nullptr);
    EXPECT_EQ(mGame->mRun, nullptr);
    EXPECT_NE(Find<DifficultyMenu>(), nullptr);
    // From there a new tournament starts as usual.
    Choose("NORMAL");
    ASSERT_NE(mGame->mRun, nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 0);
    EXPECT_NE(Find<TourneyMenu>(), nullptr);
}

struct PickerPath {
    const char* what;
    std::vector<const char*> choices;  // from the main menu's PLAY on
    bool twoPlayer;
    bool rumble;
};

class PickerTest : public ModePlayTest, public ::testing::WithParamInterface<PickerPath> {};

// The first entry of each picker starts its mode on its first course.
TEST_P(PickerTest, ThePickersFirstCourseStartsItsMode) {
    const PickerPath& path = GetParam();
    ToMainMenu();
    for (const char* id : path.choices) ASSERT_NO_FATAL_FAILURE(Choose(id)) << path.what;
    SimpleMenu* picker = FocusedMenu();
    ASSERT_NE(picker, nullptr) << path.what;
    // The first course of every picker is open from the start.
    TapKey(kScanEnter);

    EXPECT_EQ(mGame->mTwoPlayer, path.twoPlayer) << path.what;
    EXPECT_EQ(mGame->mRumble, path.rumble) << path.what;
    EXPECT_FALSE(mGame->Record(0)->mInactive);
    EXPECT_EQ(mGame->Record(1)->mInactive, !path.twoPlayer) << path.what;
    if (Tournament* run = mGame->mRun) {
        EXPECT_TRUE(run->mTimeTrial);
        EXPECT_EQ(run->mRaceNumber, 1) << path.what;
        EXPECT_NE(run->mBoard, nullptr) << path.what;
        if (!path.rumble) {
            EXPECT_EQ(mGame->mDifficulty, GameApp::kNormal);
        }
        RunFor(1000);
    } else {
        // Its course could not be built: the menus are back.
        EXPECT_NE(mGame->mTitleBackdrop, nullptr) << path.what;
        EXPECT_NE(Main(), nullptr) << path.what;
    }
    EXPECT_TRUE(WayOn()) << path.what;
}

INSTANTIATE_TEST_SUITE_P(Modes, PickerTest,
                         ::testing::Values(PickerPath{"time trial", {"PLAY", "1PTT"}, false, false},
                                           PickerPath{"party race", {"PLAY", "PARTY", "2PRACE"}, true, false},
                                           PickerPath{"arena", {"PLAY", "PARTY", "RUMBLE"}, true, true}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// The course meshes show the sign and the arrow by name; a mirrored course
// shows their mirrored pictures so the writing reads right, and the next
// normal game shows the plain ones again.
class MirrorTest : public ModePlayTest {
protected:
    bool Mirrored() const {
        const bool sign = mGame->mTextureSignBewarethetar->Handle() ==
                          mGame->mTextureSignBewarethetarMirrored->Handle();
        const bool arrow = mGame->mTextureArrow1->Handle() == mGame->mTextureArrow1Mirrored->Handle();
        EXPECT_EQ(sign, arrow);
        EXPECT_EQ(mGame->mGraphics->mMirror, sign);
        return sign;
    }
    bool Plain() const {
        return mGame->mTextureSignBewarethetar->Handle() == mGame->mTextureSignBewarethetarNormal->Handle() &&
               mGame->mTextureArrow1->Handle() == mGame->mTextureArrow1Normal->Handle() && !mGame->mGraphics->mMirror;
    }
};

TEST_F(MirrorTest, AMirrorTournamentMirrorsTheSignsAndTheNextGameDoesNot) {
    LoadEverything();
    ASSERT_NE(mGame->mTextureSignBewarethetarMirrored->Handle(), mGame->mTextureSignBewarethetarNormal->Handle());
    mGame->mMirror = true;
    mGame->StartTournament();
    EXPECT_TRUE(Mirrored());
    mGame->EndGame(true);
    EXPECT_TRUE(Plain());
    mGame->StartTournament();
    EXPECT_TRUE(Mirrored());
    mGame->mMirror = false;
    mGame->StartTournament();
    EXPECT_TRUE(Plain());
}

TEST_F(MirrorTest, OnlyAPartyRaceFollowsTheMirrorSetting) {
    LoadEverything();
    mGame->mMirror = true;
    mGame->mTwoPlayer = false;
    mGame->StartTimeTrial(0);
    EXPECT_TRUE(Plain());
    mGame->mTwoPlayer = true;
    mGame->StartTimeTrial(0);
    EXPECT_TRUE(Mirrored());
    mGame->StartRumble(1);
    EXPECT_TRUE(Plain());
}

}  // namespace
