#pragma once
// A tournament player's time ran out: the races finished, the nemesis (the
// course that won), the final score and the rank. A press drops the panel
// away and the high-score screens follow.

#include <memory>

#include "framework/util/CycleTimer.h"
#include "game/screens/BoardOverlay.h"

class Sprite;

class TimeUpOverlay : public BoardOverlay {
public:
    static constexpr int32_t kDuration = 100;

    TimeUpOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game);
    ~TimeUpOverlay() override;

    void Update() override;
    void Draw(Graphics* graphics) override;

    int mRank = 0;
    std::unique_ptr<Sprite> mRankPicture;
    const char* mCaption;
    CycleTimer mTimer;
    float mPanelAlpha = 0.0f;
    float mFlash = 1.0f;
    int32_t mBarSlide = 800;
    int32_t mRacesSlide = 800;
    int32_t mNemesisSlide = -800;
    int32_t mScoreSlide = 800;
    int32_t mRankSlide = 800;
    int32_t mDrop = 0;
    bool mWaiting = false;
    bool mLeaving = false;
};
