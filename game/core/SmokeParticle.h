#pragma once
// A puff of black smoke: the dust cloud drawn dark.

#include "game/core/Particle.h"

class SmokeParticle : public Particle {
public:
    static constexpr float kFadeFactor = 1.5f;

    explicit SmokeParticle(GameApp* app);

    void Draw(Graphics& graphics) override;
};
