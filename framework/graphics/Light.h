#pragma once
// One of the device's eight lights. A light reaches the device only once
// Graphics has given it a slot; moving it, switching it or destroying it
// then updates that slot. A light whose slot was given to another light
// loses the slot (its slot becomes -1), so it never overwrites the new one.

#include "framework/geometry/Vec3.h"
#include "framework/graphics/Color.h"
#include "platform/RenderDevice.h"

class Graphics;

class Light {
public:
    // Light kinds, numbered as the render device numbers them.
    static constexpr int kPoint = 1;
    static constexpr int kSpot = 2;
    static constexpr int kDirectional = 3;
    // The square root of the largest float: no range limit.
    static constexpr float kNoRange = 1.8446743e19f;

    explicit Light(Graphics* owner);
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;
    // Switches the light off in every slot that holds it and empties them.
    virtual ~Light();

    virtual void SetPosition(float x, float y, float z);
    virtual void SetTarget(float x, float y, float z);
    // Fills the device light and sends it to the slot, enabled or not;
    // nothing while the light has no slot.
    virtual void Apply();
    virtual void SetEnabled(bool enabled);

    Graphics* mOwner;
    Vec3 mPosition;
    Vec3 mTarget;
    platform::DeviceLight mDeviceLight;
    bool mEnabled = true;
    int mSlot = -1;
    Color mDiffuse{1.0f, 1.0f, 1.0f, 1.0f};
    Color mAmbient{0.0f, 0.0f, 0.0f, 0.0f};
    Color mSpecular{0.0f, 0.0f, 0.0f, 0.0f};
    float mRange = kNoRange;
    int mType = kDirectional;
};
