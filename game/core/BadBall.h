#pragma once
// A black course enemy: it circles its home, chases the nearest player ball
// that comes near, and pays a bonus to the players around it when it is
// knocked out of play. In a race it sleeps until it has been in view.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "framework/graphics/Color.h"
#include "game/core/Ball.h"

class BadBall : public Ball {
public:
    static constexpr float kRadius = 35.0f;
    static constexpr float kPushForce = 0.2f;
    static constexpr float kPushSpeedCap = 6.0f;
    // What a "SIZE" node gives a small bad ball.
    static constexpr float kSizedPushSpeedCap = 3.0f;
    static constexpr float kChaseRange = 600.0f;
    static constexpr float kHomeRange = 1200.0f;
    static constexpr float kSpinDistance = 50.0f;
    // Closer than this to home it circles.
    static constexpr float kCircleRange = 220.0f;
    static constexpr float kSpinStep = 2.0f;  // degrees a tick
    // Owned balls closer than this share the knock-out bonus.
    static constexpr int32_t kBonusRange = 3000;
    static constexpr float kKnockOutBonus = 2000.0f;
    // In view it is awake if it is in a sphere of this radius.
    static constexpr float kViewRadius = 200.0f;

    explicit BadBall(Board* board);
    ~BadBall() override;

    void Initialize() override;
    void Update() override;
    void Accelerate(float x, float y, float z, float force) override;
    void Draw() override;
    void Break() override;

    Vec3 mHome;
    float mChaseRange = kChaseRange;
    float mHomeRange = kHomeRange;
    int32_t mAwakeTicks = 0;
    float mSpinAngle = 0.0f;
    float mSpinDistance = kSpinDistance;
    bool mGlow = false;
    Color mGlowColor{1.0f, 1.0f, 0.0f, 1.0f};

private:
    // The nearest player ball it may chase, or null.
    Ball* FindTarget() const;
    void PayKnockOutBonus();
};
