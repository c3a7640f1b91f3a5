/*
 * Resets a player's fields at two levels, a whole run or a single board, and drops the pointer to
 * a ball that is going away.
 */
#include "game/core/PlayerRecord.h"

PlayerRecord::PlayerRecord(int32_t index) : mIndex(index) {}

void PlayerRecord::ResetForNewRun() {
    mTime = 0;
    mPendingTime = 0;
    mScore = 0.0f;
    mRaceIndex = 0;
    mRaceLabel.clear();
}

void PlayerRecord::ResetForNewBoard(bool keepFalls) {
    mFinished = false;
    mWonRace = false;
    mBonks = 0;
    if (!keepFalls) mFalls = 0;
    // Only players taking part race, so only their finish sequence restarts.
    if (!mInactive) mFinishState = kRacing;
}

bool PlayerRecord::FallsCarryOver(bool tournamentRun, int32_t raceNumber) {
    // Race 1 of a tournament clears the falls; race 2 onwards keeps them.
    return tournamentRun && raceNumber != 1;
}

void PlayerRecord::ForgetBall(const Ball* ball) {
    // A record that already points to another ball keeps it.
    if (ball && mBall == ball) mBall = nullptr;
}
