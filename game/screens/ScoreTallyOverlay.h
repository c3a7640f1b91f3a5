#pragma once
// The end of a tournament race: the time left and the par count up, the
// time bonus (and the par bonus when the time left reached the par) go into
// the player's score, and the rank of the new score slides in. A press
// fast-forwards; once the rank stands, a press ends the race.

#include <memory>

#include "framework/util/CycleTimer.h"
#include "game/screens/BoardOverlay.h"

class Sprite;

class ScoreTallyOverlay : public BoardOverlay {
public:
    static constexpr int32_t kDuration = 750;
    static constexpr int kCaptionCount = 5;
    static const char* const kCaptions[kCaptionCount];
    // Sub-steps of one update while fast-forwarding.
    static constexpr int kFastSteps = 51;
    static constexpr int32_t kScoreTick = 425;

    ScoreTallyOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game);
    ~ScoreTallyOverlay() override;

    void Update() override;
    void Draw(Graphics* graphics) override;

    const char* mCaption;
    float mPanelAlpha = 0.0f;
    int32_t mBarSlide = 800;
    float mPictureSlide = 800.0f;
    int32_t mRankSlide = 800;
    int32_t mShownTime = 0;
    int32_t mShownPar = 0;
    int32_t mBonus = 0;
    CycleTimer mTimer;
    Sprite* mWumbler = nullptr;  // the game's, not owned
    int mRank = 0;
    std::unique_ptr<Sprite> mRankPicture;
    bool mFastForward = false;
    bool mWaiting = false;
    bool mFirstPress = false;
    bool mSecondPress = false;
    int32_t mSinceFirstPress = 0;

private:
    void SubStep();
};
