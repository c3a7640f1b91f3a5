#pragma once
// The surface a draw uses: four colours and a specular power (the device's
// material record), the texture (not owned: the loaders release textures),
// and two flags. Translucent surfaces are drawn with blending; a stencil
// surface writes 1 into the stencil buffer where it is drawn (the glass
// floor that balls are mirrored in).

#include "framework/graphics/Color.h"
#include "platform/RenderDevice.h"

class Texture;

class Material {
public:
    // All zero: black, transparent colours, power 0, no texture, no flags.
    Material();
    Material(const Material& other);
    Material& operator=(const Material& other);
    virtual ~Material();

    // The ambient colour; translucent follows the diffuse alpha.
    void SetAmbient(const Color& color);
    // A copy whose four colours are multiplied channel by channel by the
    // tint, translucent when the new diffuse alpha is not 1. Returned by
    // value: drawing tinted happens for every tinted draw of a frame.
    Material Tinted(const Color& tint) const;
    // The five colour fields as the device takes them.
    platform::DeviceMaterial DeviceRecord() const;

    Color mDiffuse;
    Color mAmbient;
    Color mSpecular;
    Color mEmissive;
    float mPower = 0.0f;
    Texture* mTexture = nullptr;
    bool mTranslucent = false;
    bool mStencil = false;
};
