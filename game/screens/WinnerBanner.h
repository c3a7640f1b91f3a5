#pragma once
// The party race's winner: a blue bar with the winner picture on the
// winner's half of the screen; after 500 steps both players are done.

#include "game/screens/BoardOverlay.h"

class WinnerBanner : public BoardOverlay {
public:
    static constexpr int32_t kDuration = 500;
    static constexpr int kFastSteps = 11;

    WinnerBanner(OverlayHost* board, PlayerRecord* record, GameApp* game);

    void Update() override;
    void Draw(Graphics* graphics) override;

    int32_t mSlide = 800;
    bool mFastForward = false;
};
