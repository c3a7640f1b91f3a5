/*
 * Hit tests and mouse handling for the pointer-sensitive areas of a gadget. Pressing a slider's
 * knob stores where it was grabbed and makes the slider's interceptor the App's mouse interceptor;
 * drags then reach DragTo in window pixels until MouseUp or the slider's destructor lets go.
 */
#include "framework/app/Region.h"

#include <cmath>

#include "framework/app/App.h"

void Region::MouseDown(int x, int y, int button) {
    (void)x;
    (void)y;
    (void)button;
}

void Region::MouseUp(int x, int y, int button) {
    (void)x;
    (void)y;
    (void)button;
}

void Region::MouseDrag(int x, int y, int button) {
    (void)x;
    (void)y;
    (void)button;
}

RectRegion::RectRegion(float left, float top, float width, float height) {
    x = left;
    y = top;
    w = width;
    h = height;
}

bool RectRegion::Contains(int px, int py) const { return Rect::Contains(float(px), float(py)); }

CircleRegion::CircleRegion(int32_t centreX, int32_t centreY, float radius)
    : mCentreX(centreX), mCentreY(centreY), mRadius(radius) {}

bool CircleRegion::Contains(int px, int py) const {
    // Widened to 64 bits so that neither the difference nor the squares overflow an int. The edge
    // is outside: with radius 5, a point 3 across and 4 down gives 5 > 5, which is false.
    const int64_t dx = int64_t(px) - mCentreX;
    const int64_t dy = int64_t(py) - mCentreY;
    return double(mRadius) > std::sqrt(double(dx * dx + dy * dy));
}

void SliderInterceptor::MouseDrag(int x, int y) {
    (void)y;
    mSlider->DragTo(x);
}

void SliderInterceptor::MouseUp(int x, int y, int button) {
    (void)x;
    (void)y;
    (void)button;
    if (mSlider->mApp && mSlider->mApp->mMouseInterceptor == this) mSlider->mApp->mMouseInterceptor = nullptr;
}

SliderRegion::SliderRegion() : mInterceptor(this) {}

SliderRegion::~SliderRegion() {
    // A slider that goes while its knob is held must not leave the App
    // sending the drag to it.
    if (mApp && mApp->mMouseInterceptor == &mInterceptor) mApp->mMouseInterceptor = nullptr;
}

// Measured from the track's left edge. Width 100, knob 20 and value 0.5 give 80 * 0.5 + 10 = 50.
float SliderRegion::KnobCentre() const { return (w - mKnobWidth) * mValue + mKnobWidth / 2.0f; }

bool SliderRegion::Contains(int px, int py) const {
    if (!Rect::Contains(float(px), float(py))) return false;
    const float along = float(px) - x;
    const float centre = KnobCentre();
    return centre - mKnobWidth / 2.0f <= along && along <= centre + mKnobWidth / 2.0f;
}

void SliderRegion::MouseDown(int px, int py, int button) {
    (void)py;
    (void)button;
    // A knob as wide as its track cannot move: it keeps its value.
    const float travel = w - mKnobWidth;
    // px is already relative to the slider. The offset is a share of the travel: a press at 55 on
    // a knob centred at 50 with travel 80 stores 0.0625.
    mGrabOffset = travel > 0.0f ? (float(px) - KnobCentre()) / travel : 0.0f;
    if (mApp) mApp->mMouseInterceptor = &mInterceptor;
}

void SliderRegion::DragTo(int windowX) {
    mChanged = true;
    const float travel = w - mKnobWidth;
    const float scale = mApp ? mApp->mMouseScaleX : 1.0f;
    if (travel <= 0.0f || scale <= 0.0f) return;
    const float pixels = std::trunc(float(windowX) - (mKnobWidth / 2.0f + x) * scale);
    // Undoes KnobCentre in window pixels, then takes off the grab so the knob does not jump to the
    // pointer. With x 10, scale 2, width 100, knob 20 and grab 0.0625, windowX 130 gives 90
    // pixels, 90 / 160 = 0.5625, and so 0.5.
    float value = pixels / (scale * travel) - mGrabOffset;
    if (value < 0.0f) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    mValue = value;
}
