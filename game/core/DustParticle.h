#pragma once
// A puff of dust: a white cloud that fades half as fast again as a spark.

#include "game/core/Particle.h"

class DustParticle : public Particle {
public:
    static constexpr float kFadeFactor = 1.5f;

    explicit DustParticle(GameApp* app);

    void Draw(Graphics& graphics) override;
};
