/*
 * Copies, tints and converts surface colours. mTranslucent is stored rather than worked out on
 * reading: SetAmbient and Tinted derive it from the diffuse alpha, while a direct write to
 * mDiffuse leaves it as it was. Copies share the texture pointer.
 */
#include "framework/graphics/Material.h"

namespace {
const Color kNone(0.0f, 0.0f, 0.0f, 0.0f);

Color Times(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

platform::ColorValue ToDevice(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Material::Material() : mDiffuse(kNone), mAmbient(kNone), mSpecular(kNone), mEmissive(kNone) {}

Material::Material(const Material& other) = default;

Material& Material::operator=(const Material& other) {
    mDiffuse = other.mDiffuse;
    mAmbient = other.mAmbient;
    mSpecular = other.mSpecular;
    mEmissive = other.mEmissive;
    mPower = other.mPower;
    mTexture = other.mTexture;
    mTranslucent = other.mTranslucent;
    mStencil = other.mStencil;
    return *this;
}

Material::~Material() = default;

void Material::SetAmbient(const Color& color) {
    mAmbient = color;
    mTranslucent = mDiffuse.a != 1.0f;
}

Material Material::Tinted(const Color& tint) const {
    // Starting from a full copy carries over the power, the texture and the stencil flag, which
    // the tint does not touch.
    Material out(*this);
    out.mDiffuse = Times(mDiffuse, tint);
    out.mAmbient = Times(mAmbient, tint);
    out.mSpecular = Times(mSpecular, tint);
    out.mEmissive = Times(mEmissive, tint);
    // Diffuse alpha 1 under tint alpha 0.5 gives 0.5, so an opaque surface turns translucent.
    out.mTranslucent = out.mDiffuse.a != 1.0f;
    return out;
}

platform::DeviceMaterial Material::DeviceRecord() const {
    platform::DeviceMaterial m;
    m.diffuse = ToDevice(mDiffuse);
    m.ambient = ToDevice(mAmbient);
    m.specular = ToDevice(mSpecular);
    m.emissive = ToDevice(mEmissive);
    m.power = mPower;
    return m;
}
