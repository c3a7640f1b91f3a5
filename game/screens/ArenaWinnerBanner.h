#pragma once
// The arena fight's winner: a flash, the blue bar with the winner's wumbler
// in the winner's colour between two winner pictures; after 500 steps every
// player is done. The winner's party win count goes up when it is deleted.

#include "game/screens/BoardOverlay.h"

class ArenaWinnerBanner : public BoardOverlay {
public:
    static constexpr int32_t kDuration = 500;
    static constexpr int kFastSteps = 11;
    static constexpr int32_t kWinCount = 4;

    ArenaWinnerBanner(OverlayHost* board, PlayerRecord* record, GameApp* game);
    ~ArenaWinnerBanner() override;

    void Update() override;
    void Draw(Graphics* graphics) override;

    // The colour a player's ball and wumbler are shown in.
    static Color PlayerColour(int index);

    int32_t mSlide = 800;
    float mFlash = 1.0f;
    bool mFastForward = false;
};
