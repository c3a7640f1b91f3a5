/*
 * Draws the dust sprite as a black billboard and multiplies the fade rate set by Particle by 1.5.
 */
#include "game/core/SmokeParticle.h"

#include "framework/graphics/Color.h"
#include "game/core/GameApp.h"

SmokeParticle::SmokeParticle(GameApp* app) : Particle(app) { mFadeRate *= kFadeFactor; }

void SmokeParticle::Draw(Graphics& graphics) {
    const Color black(0.0f, 0.0f, 0.0f, DrawAlpha());
    DrawBillboard(graphics, mApp ? mApp->mSpriteDust : nullptr, black, black, black);
}
