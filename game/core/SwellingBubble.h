#pragma once
// A bubble left in tar by a rolling ball: it sits for 200-299 ticks, then
// sinks 5 to 10 units and is gone.

#include "framework/geometry/Vec3.h"
#include "game/core/Effect.h"

class GameApp;

class SwellingBubble : public Effect {
public:
    static constexpr float kSinkPerTick = 0.1f;
    // It sinks this many times its size before it is gone.
    static constexpr float kSinkDepthPerSize = 10.0f;
    static constexpr float kMeshScale = 0.35f;

    SwellingBubble(GameApp* app, float x, float y, float z);

    bool Update() override;
    void Draw(Graphics& graphics) override;

    GameApp* mApp;
    Vec3 mPosition;
    float mSinkDepth = 0.0f;
    float mWait;  // ticks before it sinks, 200..299
    float mSize;  // 0.50..0.99
};
