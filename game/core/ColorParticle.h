#pragma once
// A coloured flame: the burner picture lit only by its own colour.

#include "framework/graphics/Color.h"
#include "game/core/Particle.h"

class ColorParticle : public Particle {
public:
    explicit ColorParticle(GameApp* app);

    void Draw(Graphics& graphics) override;

    // Set by the maker.
    Color mColor{0.5f, 0.5f, 0.5f, 1.0f};
};
