#pragma once
// The end of a time trial: the race time, the best time and the weasel's
// time count up, then the broken and dizzied balls and the medal times; the
// medals the time earns (and has not earned before) are awarded with a
// sparkle ring and a pop. A new best time is kept at once.

#include <memory>

#include "framework/util/CycleTimer.h"
#include "framework/util/ObjectList.h"
#include "game/core/Effect.h"
#include "game/screens/BoardOverlay.h"

class Sprite;

class GoalReachedOverlay : public BoardOverlay {
public:
    static constexpr const char* kCaption = "GOAL REACHED!";
    static constexpr int32_t kDuration = 3001010;
    static constexpr int kFastSteps = 51;
    static constexpr int32_t kEndTick = 1010;

    GoalReachedOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game);
    ~GoalReachedOverlay() override;

    void Update() override;
    void Draw(Graphics* graphics) override;

    int32_t BestTime() const;

    std::unique_ptr<Sprite> mWeaselPicture;
    CycleTimer mTimer;
    // The award rings' sparkles, on the screen.
    ObjectList<Effect> mSparkles;
    float mPanelAlpha = 0.0f;
    int32_t mBarSlide = 800;
    float mPictureSlide = 800.0f;
    int32_t mShownTime = 0;
    int32_t mShownBest = 0;
    int32_t mShownTop = 0;
    bool mFastForward = false;
    bool mPressed = false;
    bool mReady = false;
    bool mWaiting = false;
    bool mLeaving = false;
    int32_t mSinceButton = 0;

private:
    void SubStep();
    void Award(uint8_t& medal);
    void AddRing(float cx, float cy, float radius);
};
