/*
 * Moves and fades a spark once per update and draws it as a billboard whose material carries the
 * remaining alpha. Update returns false once the alpha is used up, which tells the caller that the
 * particle is finished.
 */
#include "game/core/Particle.h"

#include <algorithm>

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/Random.h"
#include "game/core/GameApp.h"

Particle::Particle(GameApp* app) : mApp(app), mFadeRate(kFadeRates[gRandom.Next(3, false)]) {}

bool Particle::Update() {
    mPosition += mVelocity;
    // From an alpha of 1, a rate of 0.02 lasts about 50 updates and 0.04 about 25.
    mAlpha -= mFadeRate;
    return mAlpha > 0.0f;
}

// An alpha set above 1 delays the visible fade: 1.5 still draws as 1.0.
float Particle::DrawAlpha() const { return std::min(mAlpha, 1.0f); }

void Particle::DrawBillboard(Graphics& graphics, Sprite* sprite, const Color& ambient,
                             const Color& diffuse, const Color& emissive) const {
    if (!sprite) return;
    Material material;
    material.mAmbient = ambient;
    material.mDiffuse = diffuse;
    material.mEmissive = emissive;
    material.mTranslucent = diffuse.a != 1.0f;
    // A puff never hides what lies behind it in the depth buffer.
    graphics.SetDepthWrite(false);
    sprite->DrawBillboard(mPosition.x, mPosition.y, mPosition.z, kBillboardSize, &material);
    graphics.SetDepthWrite(true);
}

void Particle::Draw(Graphics& graphics) {
    const Color white(1.0f, 1.0f, 1.0f, DrawAlpha());
    DrawBillboard(graphics, mApp ? mApp->mSpriteStar : nullptr, white, white, white);
}
