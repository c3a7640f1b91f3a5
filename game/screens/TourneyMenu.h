#pragma once
// The tournament hub between races: the column of the fifteen course
// pictures with the races done marked by the time left after them, the next
// race's title and description, player 1's score and time pool, and the
// entries to play the next race, to roll back a race or to leave for the
// main menu. The hub saves the run every time it opens and unlocks the race
// it reaches for the time trials; after a won tournament it shows the final
// rank instead.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/util/CycleTimer.h"
#include "game/screens/SimpleMenu.h"

class Sprite;
class Tournament;

class TourneyMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Tourney Menu";
    static constexpr const char* kSaveFile = "DATA\\TOURNAMENT.SAV";
    static constexpr int32_t kBlinkPeriod = 25;
    static constexpr int32_t kUnlockHold = 250;
    static constexpr int kDescriptionWidth = 375;
    static constexpr int kRowPitch = 155;
    static constexpr int kRowTop = 22;

    enum UnlockPhase : int32_t { kGrow = 0, kHold = 1, kShrink = 2, kUnlockDone = 3 };

    // Opened by the run between races, by a loaded save, after a lost run
    // (without starting the music) and by the rollback.
    TourneyMenu(GameApp* game, bool startMusic);
    ~TourneyMenu() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void OnButton(const char* id) override;
    // Leaves for the title and the main menu.
    void OnAnswer(const char* id) override;

    // The yes of the rollback and abort questions: a lost run is taken up
    // again at the same race, any other goes back one race; the run can no
    // longer enter the high scores. A new hub replaces this one.
    void Rollback();
    // Player 1's time and score as they were after race index + 1 (index -1:
    // before the first race).
    void RestoreSnapshot(int index);
    // The two halves of the rollback, for the questions that change the run
    // before one hub opens on it.
    static void RollBackRun(Tournament& run);
    static void RestoreSnapshot(GameApp* game, int index);
    // Removes the saved tournament from the player's folder (never a content
    // file of that name); false when there was none or it stayed.
    static bool DeleteSave();

    // The time-trial unlock flag reached at this race number, or -1.
    static int UnlockFlagOfRace(int32_t raceNumber);
    // Top of row k (race k + 1) on the screen at this scroll.
    static int RowTop(int row, int32_t scroll) { return kRowTop - scroll + kRowPitch * row; }

    Tournament* Run() const;

    CycleTimer mBlink;
    float mFade = 0.0f;
    bool mPlaying = false;
    float mWumblerFrame = 0.0f;
    int32_t mScroll = 0;
    int32_t mRank = 0;
    std::unique_ptr<Sprite> mRankPicture;
    std::string mDescription;
    bool mUnlockShown = false;
    int32_t mUnlockPhase = kGrow;
    float mUnlockScale = 0.0f;
    float mUnlockAngle = 0.0f;
    int32_t mUnlockHold = 0;
    // The save could not be written (the run goes on; the log says why).
    bool mSaveFailed = false;

private:
    void AddEntries();
    void SaveRun();
    void UnlockReachedRace();
    void UpdateUnlock();
    void KeepNextRaceInView();
    void DrawColumn(Graphics* graphics) const;
    void DrawDoneMarks(int32_t next) const;
    void DrawNextRace() const;
    void DrawWonView() const;
    void DrawScorePanel(int32_t next) const;
};
