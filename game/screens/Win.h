#pragma once
// The screen after the last race of a tournament: the title bar slides in,
// a super bonus and a survival bonus (fewer broken balls, more points) count
// into player 1's score, the final rank slides in, and a press hands over to
// the high-score screens. Winning at Normal or Frenzied unlocks the mirror
// tournament; the save of the finished run is deleted.

#include <cstdint>
#include <memory>

#include "framework/app/Gadget.h"

class GameApp;
class OverlayHost;
class Sprite;

class Win : public Gadget {
public:
    static constexpr const char* kDebugName = "Win";
    static constexpr const char* kSaveFile = "DATA\\tournament.sav";
    static constexpr const char* kSong = "Main Theme - No Intro";
    static constexpr int kScheduleLength = 15;
    // The screen's clock: T1 .. T15.
    static constexpr int32_t kSchedule[kScheduleLength] = {25,     75,     175,    275,    325,
                                                           100324, 100374, 100424, 100449, 100549,
                                                           100624, 200623, 200633, 200658, 200758};
    static constexpr int32_t T(int n) { return kSchedule[n - 1]; }
    static constexpr int32_t kSuperBonus = 100000;
    static constexpr int32_t kSuperBonusPace = 77;
    static constexpr int32_t kSurvivalBonusPace = 38;
    static constexpr int32_t kSurvivalFalls = 20;

    // Only a tournament's last race ends on this screen; a time trial or a
    // party race of the last course does not.
    static bool EndsRun(const GameApp* game, bool lastCourse);

    // Opened by the last race's board, which stays (paused) beneath it and
    // opens the high-score screens when the player leaves.
    explicit Win(GameApp* game, OverlayHost* board = nullptr);
    ~Win() override;

    void Update() override;
    void Draw(Graphics* graphics) override;

    GameApp* mGame;
    // The last race's board; without one the run's board is asked.
    OverlayHost* mBoard;
    int32_t mSlide = 1200;
    float mFade = 0.0f;
    bool mLeaving = false;
    int32_t mFrames = 0;
    int32_t mRank = 0;
    std::unique_ptr<Sprite> mRankPicture;
    int32_t mSuperBonus = 0;
    int32_t mSurvivalBonus = 0;
    float mPanelSlide = 800.0f;
    int32_t mTick = 0;
    // The high-score screens have been asked for once.
    bool mHandedOver = false;

private:
    void CountBonuses();
    void DrawBonuses(float alpha) const;
    void DrawRanking(Graphics* graphics, float alpha) const;
};
