#pragma once
// The pointer-sensitive areas of a gadget (its buttons and sliders), in
// gadget-local virtual-screen units. The region under the pointer picks the
// cursor (a hand over buttons, the text cursor over text fields) and gets
// the gadget's presses.

#include <cstdint>

#include "framework/app/MouseInterceptor.h"
#include "framework/app/Rect.h"

class App;
class SliderRegion;

class Region : public Rect {
public:
    Region() = default;
    ~Region() override = default;
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    virtual bool Contains(int x, int y) const = 0;
    virtual void MouseDown(int x, int y, int button);
    virtual void MouseUp(int x, int y, int button);
    virtual void MouseDrag(int x, int y, int button);

    bool mHand = true;
    bool mText = false;
    bool mEnabled = true;
    // Kept for the region's creator; the framework never reads it.
    void* mOwner = nullptr;
};

class RectRegion : public Region {
public:
    RectRegion() = default;
    RectRegion(float left, float top, float width, float height);
    bool Contains(int x, int y) const override;
};

// A round button: the point must lie strictly within the radius.
class CircleRegion : public Region {
public:
    CircleRegion() = default;
    CircleRegion(int32_t centreX, int32_t centreY, float radius);
    bool Contains(int x, int y) const override;

    int32_t mCentreX = 0;
    int32_t mCentreY = 0;
    float mRadius = 0.0f;
};

// Drags its slider's knob while the App holds it as the mouse interceptor.
class SliderInterceptor : public MouseInterceptor {
public:
    explicit SliderInterceptor(SliderRegion* slider) : mSlider(slider) {}
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y, int button) override;

private:
    SliderRegion* mSlider;
};

// A horizontal slider whose value 0..1 places a knob along its rectangle;
// only the knob answers the pointer. A press on the knob starts a drag that
// follows the pointer until the release, wherever the pointer goes.
class SliderRegion : public Region {
public:
    SliderRegion();
    ~SliderRegion() override;

    bool Contains(int x, int y) const override;
    void MouseDown(int x, int y, int button) override;

    // The knob's centre, relative to the region's left edge.
    float KnobCentre() const;
    // Follows a drag at window pixel `windowX`.
    void DragTo(int windowX);

    App* mApp = nullptr;
    float mValue = 0.0f;
    float mKnobWidth = 0.0f;
    float mGrabOffset = 0.0f;
    // Raised on every drag; the creator reads and clears it.
    bool mChanged = false;
    SliderInterceptor mInterceptor;
};
