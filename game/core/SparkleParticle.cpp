/*
 * Draws a white star straight onto the screen with the particle's alpha, or nothing when the
 * sprite is missing.
 */
#include "game/core/SparkleParticle.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"

SparkleParticle::SparkleParticle(GameApp* app) : Particle(app) {}

void SparkleParticle::Draw(Graphics&) {
    Sprite* star = mApp ? mApp->mSpriteStar : nullptr;
    if (!star) return;
    star->Draw(mPosition.x, mPosition.y, Color(1.0f, 1.0f, 1.0f, DrawAlpha()));
}
