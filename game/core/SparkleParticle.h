#pragma once
// A star on the screen rather than in the world: its position's x and y are
// a point of the 800x600 virtual screen (z is unused). The maker sets how
// fast it fades.

#include "game/core/Particle.h"

class SparkleParticle : public Particle {
public:
    explicit SparkleParticle(GameApp* app);

    void Draw(Graphics& graphics) override;
};
