/*
 * Holds the live gadgets and passes updates, draws and activation to them in list order, keys to
 * the focused one and hover changes to the one under the pointer. Remove and Forget both start
 * with Detach, which clears the focus, hover and modal pointers, so none of these is left on a
 * gadget that has gone. Update works in two passes, so a gadget that kills itself is deleted only
 * after its own Update has returned.
 */
#include "framework/app/GadgetManager.h"

#include "framework/app/App.h"
#include "framework/app/Gadget.h"

namespace {
// Where the pointer is sent to take the hover off a gadget that goes.
constexpr int kNowhere = -9999;
}  // namespace

GadgetManager::GadgetManager(App* app) : mApp(app) {}

GadgetManager::~GadgetManager() {
    // Unlisting the gadget and clearing mManager before the delete keeps ~Gadget from calling
    // Forget. Index 0 is read afresh each time, so a destructor that deletes other listed gadgets
    // does not upset the loop.
    while (Gadget* gadget = mGadgets.Get(0)) {
        mGadgets.Remove(gadget);
        gadget->mManager = nullptr;
        delete gadget;
    }
    mHovered = mModal = mFocused = nullptr;
}

void GadgetManager::Add(Gadget* gadget) {
    if (!gadget || mGadgets.Contains(gadget)) return;
    mGadgets.Add(gadget);
    gadget->mManager = this;
    if (mApp) mApp->RefreshMouse();
    // Comes last because OnAdded adds the children through this same method: the parent is listed
    // by then, so newly added children land after it and draw on top.
    gadget->OnAdded(this);
}

void GadgetManager::Detach(Gadget* gadget) {
    // Must come before the Pop below, since a gadget that took the focus twice is on the stack as
    // well. With A focused over a stack of B, A, the focus goes to B and not back to A.
    mFocusStack.RemoveAll(gadget);
    if (mHovered == gadget) mHovered = nullptr;
    if (mFocused == gadget) mFocused = static_cast<Gadget*>(mFocusStack.Pop());
    // A dialog taken out while modal would otherwise keep every press.
    if (mModal == gadget) mModal = nullptr;
}

void GadgetManager::Remove(Gadget* gadget) {
    if (!gadget) return;
    Detach(gadget);
    // Detach has already run, because a gadget can hold the focus without being listed. An
    // unlisted one stops here and gets no OnRemoved.
    if (!mGadgets.Remove(gadget)) return;
    gadget->mManager = nullptr;
    if (mApp) mApp->RefreshMouse();
    gadget->OnRemoved(this);
}

void GadgetManager::Forget(Gadget* gadget) {
    Detach(gadget);
    mGadgets.Remove(gadget);
    gadget->mManager = nullptr;
}

void GadgetManager::ClearHover() {
    if (mHovered) mHovered->MouseLeave();
    mHovered = nullptr;
}

void GadgetManager::KeyDown(int virtualKey) {
    if (!mFocused) return;
    App::mCurrentObject = mFocused->mDebugName;
    mFocused->KeyDown(virtualKey);
}

void GadgetManager::KeyUp(int virtualKey) {
    if (!mFocused) return;
    App::mCurrentObject = mFocused->mDebugName;
    mFocused->KeyUp(virtualKey);
}

void GadgetManager::KeyChar(int character) {
    if (!mFocused) return;
    App::mCurrentObject = mFocused->mDebugName;
    mFocused->KeyChar(character);
}

void GadgetManager::SetFocus(Gadget* gadget, bool on) {
    if (on) {
        mFocusStack.Push(mFocused);
        mFocused = gadget;
        return;
    }
    if (gadget == mFocused) mFocused = static_cast<Gadget*>(mFocusStack.Pop());
}

Gadget* GadgetManager::HitTest(float px, float py) const {
    if (mModal) return mModal->Rect::Contains(px, py) ? mModal : nullptr;
    for (int32_t k = mGadgets.Count() - 1; k >= 0; --k) {
        Gadget* gadget = mGadgets.Get(k);
        if (gadget->Rect::Contains(px, py)) return gadget;
    }
    return nullptr;
}

Gadget* GadgetManager::UpdateHover(float px, float py) {
    Gadget* previous = mHovered;
    mHovered = HitTest(px, py);
    if (mHovered != previous) {
        if (previous) previous->MouseLeave();
        if (mHovered) mHovered->MouseEnter();
    }
    return mHovered;
}

void GadgetManager::Update() {
    // Gadgets added during the pass are appended and updated in it too.
    const int32_t c = mGadgets.NewCursor();
    for (Gadget* gadget = mGadgets.First(c); gadget; gadget = mGadgets.Next(c)) {
        if (gadget->mKill || gadget->mPaused) continue;
        App::mCurrentObject = gadget->mDebugName;
        gadget->Update();
    }
    // A second walk, so a gadget killed by one later in the list still goes in this same update.
    const int32_t d = mGadgets.NewCursor();
    for (Gadget* gadget = mGadgets.First(d); gadget; gadget = mGadgets.Next(d))
        if (gadget->mKill) DeleteKilled(gadget);
}

void GadgetManager::DeleteKilled(Gadget* gadget) {
    App::mCurrentObject = gadget->mDebugName;
    App::mCurrentOperation = "Remove Object";
    if (gadget == mHovered) {
        // Moving the pointer away lets the hover end by the App's usual route while the gadget
        // still exists.
        if (mApp) mApp->MouseMove(kNowhere, kNowhere);
        // The move above may already have taken the hover away.
        if (mHovered == gadget) {
            gadget->MouseLeave();
            mHovered = nullptr;
        }
    }
    if (gadget == mModal) mModal = nullptr;
    if (mApp && mApp->mCapturedGadget == gadget) mApp->CancelMouse();
    // Clears mManager, so the delete that follows does not come back through Forget.
    Remove(gadget);
    delete gadget;
    App::mCurrentOperation = "Update";
}

void GadgetManager::Draw(Graphics* graphics) {
    const int32_t c = mGadgets.NewCursor();
    for (Gadget* gadget = mGadgets.First(c); gadget; gadget = mGadgets.Next(c)) {
        // A gadget killed since the last update pass is still listed, but is no longer shown.
        if (gadget->mKill) continue;
        App::mCurrentObject = gadget->mDebugName;
        gadget->Draw(graphics);
    }
}

void GadgetManager::Activate(bool active) {
    const int32_t c = mGadgets.NewCursor();
    for (Gadget* gadget = mGadgets.First(c); gadget; gadget = mGadgets.Next(c)) gadget->OnActivate(active);
}
