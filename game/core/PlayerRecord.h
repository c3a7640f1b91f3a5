#pragma once
// One player's state across the races of a run. The game keeps four of
// them, players 1 to 4, for the life of the program; boards, overlays and
// runs read and write the fields directly. A board lists the records of the
// players taking part and never owns them.

#include <cstdint>
#include <string>

class Ball;

class PlayerRecord {
public:
    static constexpr int32_t kPlayerCount = 4;

    // Where a player's finish sequence stands.
    enum FinishState : int32_t {
        kRacing = 0,
        kJustFinished = 1,  // the goal was reached
        kWaiting = 2,       // mFinishDelay counts down
        kOpenResult = 3,    // the mode's result overlay is due
        kResultShowing = 4, // waits until the board has no pending overlay
        kDone = 5,
    };
    // Ticks between reaching the goal and the result overlay.
    static constexpr int32_t kFinishDelay = 150;

    // Not taking part, no score, no time, no race.
    explicit PlayerRecord(int32_t index = 0);
    virtual ~PlayerRecord() = default;

    // The four records live at fixed places; a copy would share a ball.
    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;

    // A new run starts with no score, no time and no race.
    void ResetForNewRun();
    // A new board starts nobody finished, nobody dizzied; the broken-ball
    // count carries over only between the races of one tournament.
    void ResetForNewBoard(bool keepFalls);
    // Falls accumulate over a tournament from its first race; every time
    // trial, party race and arena board counts afresh.
    static bool FallsCarryOver(bool tournamentRun, int32_t raceNumber);
    // A ball about to be deleted is forgotten, so nothing reads it later.
    void ForgetBall(const Ball* ball);

    bool mFinished = false;  // the race is over: no time counted, not steered
    bool mInactive = true;   // not taking part in the current game
    Ball* mBall = nullptr;   // owned by the board
    int32_t mIndex = 0;      // player number 0..3
    float mScore = 0.0f;     // every bonus has passed through the difficulty's score scale
    // Ticks; counts down in a tournament, up in a time trial or party race.
    int32_t mTime = 0;
    // Time waiting to be moved into mTime by the time-bonus popup.
    int32_t mPendingTime = 0;
    bool mWonRace = false;
    int32_t mFalls = 0;  // balls put back at a safe spot (broken balls)
    int32_t mBonks = 0;  // hits that made the ball dizzy
    int32_t mFinishState = kRacing;
    int32_t mFinishDelay = 0;
    int32_t mRaceIndex = 0;    // race number minus one
    std::string mRaceLabel;    // the banner title of the current race
    // Set by whatever takes the ball out of the player's hands; such a
    // player is skipped when the board steers the balls.
    bool mControlDisabled = false;
};
