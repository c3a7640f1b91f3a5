/*
 * Draws the burner sprite with the alpha from DrawAlpha; mColor's own alpha is ignored.
 */
#include "game/core/ColorParticle.h"

#include "game/core/GameApp.h"

ColorParticle::ColorParticle(GameApp* app) : Particle(app) {}

void ColorParticle::Draw(Graphics& graphics) {
    const float a = DrawAlpha();
    const Color dark(0.0f, 0.0f, 0.0f, a);
    DrawBillboard(graphics, mApp ? mApp->mSpriteBallburner : nullptr, Color(mColor.r, mColor.g, mColor.b, a),
                  dark, dark);
}
