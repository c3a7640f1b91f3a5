/*
 * Opens its address when added to a manager, then waits for a focus change or the end of its
 * countdown, and calls the matching hook before killing itself.
 */
#include "framework/app/UrlGadget.h"

#include "platform/OpenUrl.h"

UrlGadget::UrlGadget(App* app, const char* url, int32_t countdown)
    : Gadget(app), mUrl(url ? url : ""), mCountdown(countdown) {
    mDebugName = "UrlGadget";
    // Off screen: it never takes the pointer.
    x = -1.0f;
    y = -1.0f;
    w = 1.0f;
    h = 1.0f;
}

void UrlGadget::OnAdded(GadgetManager* manager) {
    (void)manager;
    if (!platform::OpenUrl(mUrl)) mCountdown = 1;
}

void UrlGadget::Update() {
    // A countdown of 1000 expires on the thousandth update, and one of 1 on the next.
    if (mCountdown-- > 1) return;
    OnExpire();
    Kill();
}

void UrlGadget::OnActivate(bool active) {
    (void)active;
    OnLeave();
    Kill();
}

void UrlGadget::OnLeave() {}
void UrlGadget::OnExpire() {}
