/*
 * Packs a light's fields into one device record and sends it whole to the slot the light holds.
 * The setters store their value and call Apply; a field written directly reaches the device only
 * with the next Apply. Apply does nothing unless the owner's slot table points back to this light.
 */
#include "framework/graphics/Light.h"

#include "framework/graphics/Graphics.h"

namespace {
platform::ColorValue ToDevice(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Light::Light(Graphics* owner) : mOwner(owner) {}

Light::~Light() {
    if (!mOwner) return;
    for (int slot = 0; slot < Graphics::kLightSlots; ++slot)
        if (mOwner->mLights[slot] == this) {
            // Apply checks mSlot against the owner's table, so the disabled state is sent first
            // and the entry nulled after it.
            mEnabled = false;
            mSlot = slot;
            Apply();
            mOwner->mLights[slot] = nullptr;
        }
    mSlot = -1;
}

void Light::SetPosition(float x, float y, float z) {
    mPosition = Vec3(x, y, z);
    Apply();
}

void Light::SetTarget(float x, float y, float z) {
    mTarget = Vec3(x, y, z);
    Apply();
}

void Light::SetEnabled(bool enabled) {
    mEnabled = enabled;
    Apply();
}

void Light::Apply() {
    if (!mOwner || mSlot < 0 || mSlot >= Graphics::kLightSlots) return;
    // A slot handed to another light is not ours to write.
    if (mOwner->mLights[mSlot] != this) {
        mSlot = -1;
        return;
    }
    platform::DeviceLight& d = mDeviceLight;
    d.type = platform::LightType(mType);
    d.diffuse = ToDevice(mDiffuse);
    d.specular = ToDevice(mSpecular);
    d.ambient = ToDevice(mAmbient);
    d.position = {mPosition.x, mPosition.y, mPosition.z};
    // Position (0, 10, 0) with target (0, 0, 0) gives direction (0, -1, 0).
    const Vec3 direction = (mTarget - mPosition).Normalized();
    d.direction = {direction.x, direction.y, direction.z};
    d.range = mRange;
    d.falloff = 1.0f;
    d.attenuation0 = 0.0f;
    d.attenuation1 = 0.04f;
    d.attenuation2 = 0.0f;
    d.theta = 0.0f;
    d.phi = 0.0f;
    mOwner->ApplyDeviceLight(mSlot, d, mEnabled);
}
