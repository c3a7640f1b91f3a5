#pragma once
// A bubble coming up through tar: it rises from 40 units below its point to
// 15 below it, rests a while, and pops with a blub.

#include "framework/geometry/Vec3.h"
#include "framework/util/List.h"
#include "game/core/Effect.h"

class GameApp;
struct NamedPoint;

class TarBubble : public Effect {
public:
    static constexpr float kStartRise = 25.0f;
    static constexpr float kRiseDecay = 0.95f;
    // Below this the rise counts as done.
    static constexpr float kRiseDone = 0.5f;
    static constexpr float kRestDepth = 15.0f;
    static constexpr float kMeshScale = 0.35f;
    static constexpr float kPopVolume = 0.25f;

    // At one of the points, picked at random. With no points there is no
    // bubble to make: it ends in its first update, unseen and unheard.
    TarBubble(GameApp* app, const TypedList<NamedPoint>& points);
    TarBubble(GameApp* app, float x, float y, float z);

    bool Update() override;
    void Draw(Graphics& graphics) override;

    // False for a bubble asked for with no points.
    bool HasPlace() const { return mHasPlace; }

    GameApp* mApp;
    Vec3 mPosition;
    float mRise = kStartRise;
    float mWait;  // ticks to rest once risen, 25..49

private:
    bool mHasPlace = true;
};
