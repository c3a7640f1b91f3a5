#include "framework/app/Gadget.h"

#include "framework/app/GadgetManager.h"
#include "framework/app/Region.h"

Gadget::Gadget() : Gadget(App::Instance) {}

Gadget::Gadget(App* app) : mApp(app) {}

Gadget::~Gadget() {
    // A gadget deleted by its owner while still listed must not stay behind
    // in the manager as a dangling entry.
    if (mManager) mManager->Forget(this);
}

void Gadget::Update() {}

void Gadget::Draw(Graphics* graphics) { (void)graphics; }

void Gadget::MouseMove(int px, int py) {
    mHoveredRegion = nullptr;
    CursorKind cursor = mCursor;
    const int32_t c = mRegions.NewCursor();
    for (Region* region = mRegions.First(c); region; region = mRegions.Next(c)) {
        if (!region->mEnabled || !region->Contains(px, py)) continue;
        if (region->mHand) cursor = CursorKind::Hand;
        if (region->mText) cursor = CursorKind::Text;
        mHoveredRegion = region;
    }
    if (mApp) mApp->SetMouseCursor(cursor);
}

// Only a press is moved into the region's own coordinates (a slider takes
// its grab from it); a drag and a release get the gadget's.
void Gadget::MouseDrag(int px, int py, int button) {
    if (mHoveredRegion) mHoveredRegion->MouseDrag(px, py, button);
}

void Gadget::MouseDown(int px, int py, int button) {
    if (mHoveredRegion)
        mHoveredRegion->MouseDown(px - int(mHoveredRegion->x), py - int(mHoveredRegion->y), button);
}

void Gadget::MouseUp(int px, int py, int button) {
    if (mHoveredRegion) mHoveredRegion->MouseUp(px, py, button);
}

void Gadget::MouseWheel(int px, int py, int delta) {
    (void)px;
    (void)py;
    (void)delta;
}

void Gadget::KeyDown(int virtualKey) { (void)virtualKey; }
void Gadget::KeyUp(int virtualKey) { (void)virtualKey; }
void Gadget::KeyChar(int character) { (void)character; }

void Gadget::MouseEnter() { mHoveredRegion = nullptr; }
void Gadget::MouseLeave() { mHoveredRegion = nullptr; }

void Gadget::OnActivate(bool active) { (void)active; }

void Gadget::OnAdded(GadgetManager* manager) {
    const int32_t c = mChildren.NewCursor();
    for (Gadget* child = mChildren.First(c); child; child = mChildren.Next(c)) manager->Add(child);
}

void Gadget::OnRemoved(GadgetManager* manager) {
    const int32_t c = mChildren.NewCursor();
    for (Gadget* child = mChildren.First(c); child; child = mChildren.Next(c)) manager->Remove(child);
}

void Gadget::Kill() { mKill = true; }

void Gadget::SetFocus(bool on) {
    // A gadget may take the focus before it is added (a dialog does so in
    // its constructor): the App's manager is the one it will join.
    GadgetManager* manager = mManager ? mManager : (mApp ? mApp->mGadgetManager : nullptr);
    if (manager) manager->SetFocus(this, on);
}
