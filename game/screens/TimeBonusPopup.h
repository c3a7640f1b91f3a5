#pragma once
// The panel that moves a player's pending time into the race time: "RACE
// TIME:" at the start of a tournament race, "EXTRA TIME:" when a course
// gives time. It releases the board's pending count 250 steps in (or 100
// steps after the transfer, when that ends sooner) and ends 100 steps after
// the transfer.

#include <string>

#include "game/screens/BoardOverlay.h"

class TimeBonusPopup : public BoardOverlay {
public:
    static constexpr int32_t kDuration = 200000;
    static constexpr int32_t kStartTick = 200;
    static constexpr int32_t kRacePace = 25;
    static constexpr int32_t kExtraTimePace = 5;

    TimeBonusPopup(OverlayHost* board, PlayerRecord* record, GameApp* game, const char* caption);

    // The extra-time events' slower transfer, starting 100 steps after
    // construction instead of 200.
    void SetExtraTimePace();

    void Update() override;
    void Draw(Graphics* graphics) override;

    int32_t mStartTick = kStartTick;
    float mX = 50.0f;
    float mY = 200.0f;
    bool mTransferFinished = false;
    bool mReleased = false;
    bool mExtraTimePace = false;
    std::string mCaption;
};
