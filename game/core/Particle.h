#pragma once
// A star spark: a camera-facing sprite that drifts with its velocity and
// fades out. Its kinds (dust, smoke, coloured flames, screen sparkles) share
// its update and differ in picture, colour and how fast they fade.
//
// The maker sets the position and the velocity (and a kind's colour) and
// hands it to the board's effect list.

#include "framework/geometry/Vec3.h"
#include "game/core/Effect.h"

class Color;
class GameApp;
class Sprite;

class Particle : public Effect {
public:
    // How much alpha a particle loses a tick, picked at random from these.
    static constexpr float kFadeRates[3] = {0.02f, 0.03f, 0.04f};
    static constexpr float kBillboardSize = 1.0f;

    explicit Particle(GameApp* app);

    // Moves by the velocity and fades; true while any alpha is left.
    bool Update() override;
    // The star at the position, white.
    void Draw(Graphics& graphics) override;

    GameApp* mApp;
    Vec3 mPosition;
    Vec3 mVelocity;  // units per tick
    float mAlpha = 1.0f;
    float mFadeRate;

protected:
    // The alpha a draw uses: the fade, never above 1.
    float DrawAlpha() const;
    // The sprite as a billboard of size 1 at the position in a material of
    // these colours (their alpha is the draw alpha), without writing depth.
    void DrawBillboard(Graphics& graphics, Sprite* sprite, const Color& ambient, const Color& diffuse,
                       const Color& emissive) const;
};
