/*
 * Raises the inherited fade rate once, at construction, then draws the dust sprite in white with
 * fading alpha.
 */
#include "game/core/DustParticle.h"

#include "framework/graphics/Color.h"
#include "game/core/GameApp.h"

DustParticle::DustParticle(GameApp* app) : Particle(app) { mFadeRate *= kFadeFactor; }

void DustParticle::Draw(Graphics& graphics) {
    const Color white(1.0f, 1.0f, 1.0f, DrawAlpha());
    DrawBillboard(graphics, mApp ? mApp->mSpriteDust : nullptr, white, white, white);
}
