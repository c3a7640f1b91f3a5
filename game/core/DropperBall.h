#pragma once
// A chrome ball dropped in a shower: a simple physics step, no wumbler, and
// a fade-out instead of pieces when it breaks.

#include "game/core/Ball.h"

class DropperBall : public Ball {
public:
    // Dropped through the course for its first ticks.
    static constexpr int32_t kDropThroughTicks = 50;
    // A resting dropper keeps rolling at this speed.
    static constexpr float kMinimumRoll = 3.0f;
    static constexpr float kFadeStep = 0.02f;
    static constexpr float kGravityLevel = 5.0f;

    explicit DropperBall(Board* board);

    void Initialize() override;
    void Update() override;
    void Draw() override;
    void DrawShadow() override;
    void Break() override;

    // The floor height the dropped balls draw their shadows at.
    static constexpr const char* kShadowPoint = "CHROMESHADOW";

    // 1 while in play, falling towards 0 once broken.
    float mFade = 1.0f;
    float mShadowHeight = 0.0f;
    bool mHasShadow = false;
    bool mShadowLooked = false;
};
