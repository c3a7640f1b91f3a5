#pragma once
// The end of a time trial: the race time, the best time and the weasel's
// time count up, then the broken and dizzied balls and the medal times; the
// medals the time earns (and has not earned before) are awarded with a
// sparkle ring and a pop. A new best time is kept at once.

#include <memory>

#include "framework/util/CycleTimer.h"
#include "framework/util/ObjectList.h"
#include "game/screens/BoardOverlay.h"

class Sprite;

// One spark of an award ring: a small star that drifts and fades on the
// screen.
class AwardSparkle {
public:
    AwardSparkle(Sprite* sprite, float x, float y, float vx, float vy);
    virtual ~AwardSparkle() = default;
    bool Update();
    void Draw(Graphics* graphics);

    Sprite* mSprite;
    float mX, mY, mVx, mVy;
    float mLife = 1.0f;
};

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
    ObjectList<AwardSparkle> mSparkles;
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
    void Award(uint8_t& medal, int32_t target, float cx, float cy, float radius);
};
