// A whole tournament at Normal as a player plays it: from the title
// through the menus, all fifteen races in order, each steered to its goal
// with the time left carried from race to race, the tally and the hub with
// its save between races; then the winner screen, the mirror tournament
// unlocked, a name typed into the high-score table, and the table and the
// settings on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/util/HighScoreTable.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/GameMenu.h"
#include "game/screens/HighScoreEntry.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/QuitDialog.h"
#include "game/screens/ScoreTallyOverlay.h"
#include "game/screens/TimeUpOverlay.h"
#include "game/screens/TourneyMenu.h"
#include "game/screens/Win.h"
#include "platform/SettingsStore.h"
#include "tests/game/play/PlayHarness.h"

namespace gametest {
namespace {

constexpr int kKeyYes = 89;
constexpr const char* kPlayerName = "WHISKERS";

// The banner of each race, in tournament order.
constexpr const char* kRaceTitles[Tournament::kRaceCount] = {
    "WARM-UP RACE", "BEGINNER RACE", "INTERMEDIATE RACE", "DIZZY RACE",  "TOWER RACE",
    "UP RACE",      "NEON RACE",     "EXPERT RACE",       "ODD RACE",    "TOOB RACE",
    "WOBBLY RACE",  "GLASS RACE",    "SKY RACE",          "MASTER RACE", "IMPOSSIBLE RACE",
};

class WholeTournamentTest : public PlayFixture {
protected:
    // A machine that has never run the game: no settings yet.
    void SetUp() override {
        std::remove(platform::SettingsStore::DefaultFilePath().c_str());
        PlayFixture::SetUp();
    }
    // The unlock written here is not left for the next test of the program.
    void TearDown() override {
        CourseDriver::TearDown();
        std::remove(platform::SettingsStore::DefaultFilePath().c_str());
    }

    // The texts of one frame drawn now.
    std::vector<std::string> TextsOfAFrame() {
        platform::HeadlessRenderDevice* device = Device();
        device->SetRecording(true);
        device->ClearLog();
        mGame->BeginDraw();
        mGame->Draw();
        mGame->EndDraw();
        std::vector<std::string> texts = DrawnTexts();
        device->ClearLog();
        RecordDraws(mRecordDraws);
        return texts;
    }

    // A score as the hub writes it, six digits at the least.
    static std::string ScoreText(float score) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6d", int(score));
        return text;
    }

    static std::vector<std::string> Ids(const SimpleMenu* menu) {
        std::vector<std::string> ids;
        if (menu)
            for (const auto& entry : menu->mEntries)
                if (!entry->IsSpacer()) ids.push_back(entry->id);
        return ids;
    }

    bool HaveSave() const { return !UserFile(Tournament::kSaveFile).empty(); }

    Tournament::SavedRun SavedFile() const {
        Tournament::SavedRun saved;
        const std::string path = UserFile(Tournament::kSaveFile);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(Tournament::DecodeSave(bytes.data(), bytes.size(), saved)) << "the save at '" << path << "'";
        return saved;
    }

    // Presses on through the race-end panels until the condition holds.
    bool OnPastThePanels(const std::function<bool()>& until) { return PastThePanels(until, 120000, 200); }

    // Plays race `race` from the hub to its goal and through its tally;
    // player 1's time and score at the goal come back.
    void PlayRace(int race, int32_t& timeAtGoal) {
        Tournament* run = mGame->mRun;
        PlayerRecord* player = mGame->Record(0);
        TourneyMenu* hub = Find<TourneyMenu>();
        ASSERT_NE(hub, nullptr) << "race " << race;
        EXPECT_EQ(run->mRaceNumber, race - 1);
        EXPECT_STREQ(run->RaceTitle(), kRaceTitles[race - 1]);
        Choose(hub, "PLAY");
        ASSERT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000)) << "race " << race;
        Board* board = LiveBoard();
        EXPECT_EQ(run->mRaceNumber, race);
        EXPECT_EQ(board->mTitle, kRaceTitles[race - 1]);
        EXPECT_EQ(mGame->mDifficulty, GameApp::kNormal);

        // The race's allowance at Normal, with half a second more each race;
        // from the third race on it comes on top of the time left.
        const int32_t carried = race <= 2 ? 0 : run->mTimeAfter[race - 1];
        EXPECT_EQ(player->mTime + player->mPendingTime, carried + board->mRaceData.mTime + 500) << "race " << race;

        ASSERT_TRUE(RunUntil([board] { return board->mStarted; }, 20000)) << "race " << race;
        bool timeRanOut = false;
        const bool finished = RollToGoal(300000, [&] {
            timeRanOut = timeRanOut || (player->mTime <= 0 && player->mPendingTime <= 0);
        });
        ASSERT_TRUE(finished) << "race " << race << ": " << mRoute.Where();
        ASSERT_FALSE(timeRanOut) << "race " << race;
        EXPECT_TRUE(board->mGoalReached);
        EXPECT_TRUE(player->mWonRace);
        timeAtGoal = player->mTime;
        EXPECT_GT(timeAtGoal, 0) << "race " << race;

        // The heads-up display shows the clock stopped at the time left.
        const std::vector<std::string> hud = TextsOfAFrame();
        EXPECT_TRUE(Shows(hud, std::to_string(timeAtGoal / 100))) << "race " << race << " at " << timeAtGoal;

        // The tally counts the time left into the score, with the par bonus
        // when the time left reached the par.
        const float scoreBefore = player->mScore;
        auto tallying = [board] {
            for (int32_t k = 0; k < board->mOverlays.Count(); ++k)
                if (dynamic_cast<ScoreTallyOverlay*>(board->mOverlays.Get(k))) return true;
            return false;
        };
        ASSERT_TRUE(RunUntil(tallying, 10000)) << "race " << race;
        if (race < Tournament::kRaceCount) {
            ASSERT_TRUE(OnPastThePanels([this] { return Find<TourneyMenu>() && !LiveBoard(); })) << "race " << race;
        } else {
            ASSERT_TRUE(OnPastThePanels([this] { return Find<Win>() != nullptr; })) << "the winner screen";
        }
        EXPECT_GT(player->mScore, scoreBefore) << "race " << race;
        EXPECT_LE(player->mScore - scoreBefore, float(timeAtGoal / 10 * 10 + 1000)) << "race " << race;
    }
};

TEST_F(WholeTournamentTest, ANormalTournamentIsWonFromTheTitleThroughAllFifteenRacesToTheHighScoreTable) {
    ToMainMenu();
    Choose(Main(), "PLAY");
    // The mirror tournament is locked on a new machine.
    EXPECT_EQ(Ids(Find<GameMenu>()), (std::vector<std::string>{"1PT", "1PTT", "LOCKED", "PARTY", "BACK"}));
    Choose(Find<GameMenu>(), "1PT");
    Choose(Find<DifficultyMenu>(), "NORMAL");
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 10000));
    Tournament* run = mGame->mRun;
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->mTimeTrial);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kNormal);
    EXPECT_FALSE(mGame->mMirror);
    PlayerRecord* player = mGame->Record(0);
    // The frames nobody reads are drawn but not kept.
    RecordDraws(false);

    for (int race = 1; race <= Tournament::kRaceCount; ++race) {
        int32_t timeAtGoal = 0;
        PlayRace(race, timeAtGoal);
        if (HasFatalFailure()) return;
        if (race == Tournament::kRaceCount) break;
        // The hub of the next race keeps the time and score after this one,
        // and its save holds the run as it stands.
        EXPECT_EQ(run->mTimeAfter[race], player->mTime);
        EXPECT_EQ(run->mScoreAfter[race], int32_t(player->mScore));
        EXPECT_GE(player->mTime, timeAtGoal) << "the time left is kept for the next race";
        const Tournament::SavedRun saved = SavedFile();
        EXPECT_EQ(saved.raceNumber, race);
        EXPECT_EQ(saved.difficulty, GameApp::kNormal);
        EXPECT_FALSE(saved.mirror);
        EXPECT_FALSE(saved.lost);
        EXPECT_EQ(saved.timeAfter[race], run->mTimeAfter[race]);
        EXPECT_EQ(saved.scoreAfter[race], run->mScoreAfter[race]);
        EXPECT_EQ(saved.playerTime, player->mTime);
        EXPECT_FLOAT_EQ(saved.playerScore, player->mScore);
        EXPECT_EQ(saved.playerFalls, player->mFalls);
        // The hub shows the race to come, the score and the time pool (none
        // after the warm-up race: the next race starts a clock of its own).
        const int32_t pool = race >= 2 ? player->mTime : 0;
        const std::vector<std::string> hub = TextsOfAFrame();
        EXPECT_TRUE(Shows(hub, "NEXT UP:")) << "after race " << race;
        EXPECT_TRUE(Shows(hub, kRaceTitles[race])) << "after race " << race;
        EXPECT_TRUE(Shows(hub, ScoreText(player->mScore))) << "after race " << race;
        EXPECT_TRUE(Shows(hub, "TIME POOL:")) << "after race " << race;
        EXPECT_TRUE(Shows(hub, std::to_string(pool / 100))) << "after race " << race;
    }

    // The winner screen: the mirror tournament is unlocked, the finished
    // run's save is gone, and the bonuses count into the score shown.
    Win* win = Find<Win>();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(run->mWon);
    EXPECT_TRUE(mGame->mUnlockFlags[0]);
    EXPECT_FALSE(HaveSave());
    const float scoreOfTheRaces = player->mScore;
    ASSERT_TRUE(RunUntil([win] { return win->mTick > Win::T(15); }, 90000, 200));
    EXPECT_EQ(player->mScore, scoreOfTheRaces + float(Win::kSuperBonus) +
                                  float(std::max(0, Win::kSurvivalFalls - player->mFalls) * 1000));
    const int32_t finalScore = int32_t(player->mScore);
    const std::vector<std::string> winTexts = TextsOfAFrame();
    EXPECT_TRUE(Shows(winTexts, "TOURNAMENT WINNER!"));
    EXPECT_TRUE(Shows(winTexts, "YOUR SCORE"));
    EXPECT_TRUE(Shows(winTexts, std::to_string(finalScore))) << finalScore;
    EXPECT_TRUE(Shows(winTexts, "CLICK TO CONTINUE!"));

    // On to the name entry: the name typed with the keys goes into the
    // table, which is saved in the player's folder.
    TapKey(kScanEnter);
    ASSERT_TRUE(RunUntil([this] { return Find<HighScoreEntry>() != nullptr || Find<HighScoreMenu>() != nullptr; },
                         10000));
    HighScoreEntry* entry = Find<HighScoreEntry>();
    ASSERT_NE(entry, nullptr) << "a won tournament earns a place";
    RunFor(200);
    for (const char* c = kPlayerName; *c; ++c) {
        platform::windowscript::PressKey(*c);
        platform::windowscript::ReleaseKey(*c);
    }
    RunFor(50);
    EXPECT_EQ(entry->mName, kPlayerName);
    platform::windowscript::PressKey(HighScoreEntry::kKeyEnter);
    platform::windowscript::ReleaseKey(HighScoreEntry::kKeyEnter);
    ASSERT_TRUE(RunUntil([this] { return Find<HighScoreMenu>() != nullptr; }, 5000));
    ASSERT_FALSE(UserFile(GameApp::kHighScoreFile).empty()) << "no " << GameApp::kHighScoreFile << " in "
                                                            << mUserRoot;
    HighScoreTable onDisk(GameApp::kHighScorePlaces);
    ASSERT_EQ(onDisk.Load(GameApp::kHighScoreFile), GameApp::kHighScorePlaces);
    int32_t place = -1;
    for (int32_t k = 0; k < onDisk.Count(); ++k)
        if (std::string(onDisk.NameAt(k)) == kPlayerName) place = k;
    ASSERT_GE(place, 0) << "the name is not in the table on disk";
    EXPECT_EQ(onDisk.ScoreAt(place), finalScore);
    RunFor(2000);
    // The list shows the name at its place, and the score.
    const std::vector<std::string> listTexts = TextsOfAFrame();
    EXPECT_TRUE(Shows(listTexts, std::to_string(place + 1) + ". " + kPlayerName));
    EXPECT_TRUE(Shows(listTexts, std::to_string(finalScore)));

    // Done: the won run's hub, then the main menu; the run cannot be
    // continued, and the mirror tournament can be played.
    TapKey(kScanEnter);
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 5000));
    EXPECT_EQ(Ids(Find<TourneyMenu>()), std::vector<std::string>{"BACK"});
    RunFor(200);
    const std::vector<std::string> wonHub = TextsOfAFrame();
    EXPECT_TRUE(Shows(wonHub, "FINAL RANKING BY SCORE:"));
    EXPECT_TRUE(Shows(wonHub, ScoreText(float(finalScore))));
    EXPECT_FALSE(Shows(wonHub, "NEXT UP:"));
    Choose(Find<TourneyMenu>(), "BACK");
    ASSERT_TRUE(RunUntil([this] { return Main() != nullptr && Find<TourneyMenu>() == nullptr; }, 10000));
    EXPECT_FALSE(HaveSave());
    RunFor(500);
    Choose(Main(), "PLAY");
    EXPECT_EQ(Ids(Find<GameMenu>()), (std::vector<std::string>{"1PT", "1PTT", "1PMT", "PARTY", "BACK"}));
    Choose(Find<GameMenu>(), "BACK");

    // Leaving the game keeps the unlock in the settings file.
    RunFor(500);
    Choose(Main(), "EXIT");
    ASSERT_TRUE(RunUntil([this] { return Find<QuitDialog>() != nullptr; }, 5000));
    mGame->KeyDown(kKeyYes);
    platform::SettingsStore settings;
    ASSERT_TRUE(settings.Load()) << settings.FilePath();
    const platform::SettingsStore::Value* mirror =
        settings.Find("SOFTWARE\\" + mGame->mRegistrySubKey, "MirrorTournament");
    ASSERT_NE(mirror, nullptr) << settings.FilePath();
    EXPECT_EQ(mirror->bytes, std::vector<uint8_t>{1});
}

}  // namespace
}  // namespace gametest
