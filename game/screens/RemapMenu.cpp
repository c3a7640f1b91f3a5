/*
 * Lists the key bindings as menu entries and replaces one with the next key pressed. OnButton arms
 * a capture by setting mTarget, mCapturing and mWaitingForRelease. Update then polls the keyboard
 * until all keys are up and hands over to Capture, which stores the scan code and rewrites the
 * labels. While mCapturing is set, the base menu gets no updates, key presses or mouse input.
 */
#include "game/screens/RemapMenu.h"

#include <strings.h>

#include <cstdio>

#include "framework/app/GadgetManager.h"
#include "framework/input/InputManager.h"
#include "framework/input/Keyboard.h"
#include "game/core/GameApp.h"
#include "game/screens/OptionsMenu.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBackColour(0.75f, 1.0f, 0.75f, 1.0f);

// The entries of the six keys, in binding order. The spaces line the key
// names up in the menu's font.
struct KeyEntry {
    const char* id;
    const char* label;
    const char* format;
    const char* prompt;
};

// A row's index is also its index into mKeyBindings and is compared with kBindAction1 and
// kBindAction2, so the rows must keep the order of the bindings.
const KeyEntry kKeyEntries[kBindingCount] = {
    {"UP", "Key Up:", "Key Up:           %s", "Key Up:           ...PRESS KEY..."},
    {"DOWN", "Key Down:", "Key Down:  %s", "Key Down:  ...PRESS KEY..."},
    {"LEFT", "Key Left:", "Key Left:       %s", "Key Left:       ...PRESS KEY..."},
    {"RIGHT", "Key Right:", "Key Right:   %s", "Key Right:   ...PRESS KEY..."},
    {"ACTION1", "Key Action1:", "Key Action1:    %s", "Key Action1:    ...PRESS KEY..."},
    {"ACTION2", "Key Action2:", "Key Action2:   %s", "Key Action2:   ...PRESS KEY..."},
};

int BindingOf(const char* id) {
    for (int i = 0; i < kBindingCount; ++i)
        if (id && strcasecmp(id, kKeyEntries[i].id) == 0) return i;
    return -1;
}

}  // namespace

RemapMenu::RemapMenu(GameApp* game, OptionsMenu* owner) : SimpleMenu(game), mOwner(owner) {
    mDebugName = kDebugName;
    mTitle = kTitleText;
    mFont = mGame ? mGame->mFontShowcardgothic16 : nullptr;
    mMinimumWidth = 350;
    mRegionOffset = 1;
    for (int i = 0; i < kBindingCount; ++i) {
        if (i == kBindAction1) AddSpacer(5);
        AddItem(kKeyEntries[i].label, kKeyEntries[i].id, kWhite);
    }
    AddSpacer(10);
    AddItem("BACK", "BACK", kBackColour);
    // Swaps the bare labels for ones with key names before the first layout, so that layout
    // measures the longer text. SetItemText itself does not ask for a new layout.
    RefreshKeyItems();
}

Keyboard* RemapMenu::GetKeyboard() const {
    return mGame && mGame->mInput ? mGame->mInput->GetKeyboard() : nullptr;
}

void RemapMenu::RefreshKeyItems() {
    const Keyboard* keyboard = GetKeyboard();
    for (int i = 0; i < kBindingCount; ++i) {
        // With no keyboard the default bindings stand in, so the entries still have names to show.
        const int code = keyboard ? keyboard->mKeyBindings[i] : Keyboard::kDefaultBindings[i];
        const char* name = keyboard ? keyboard->KeyName(code) : Keyboard::NameOfKey(code);
        char text[96];
        std::snprintf(text, sizeof text, kKeyEntries[i].format, name ? name : "???");
        SetItemText(text, kKeyEntries[i].id);
    }
}

void RemapMenu::OnButton(const char* id) {
    if (!id) return;
    if (strcasecmp(id, "BACK") == 0) {
        Kill();
        if (!mOwner) return;
        mOwner->mHidden = false;
        // Modal status is handed back only if this menu holds it, so another gadget's claim is
        // left alone.
        if (mManager && mManager->mModal == this) mManager->mModal = mOwner;
        return;
    }
    const int binding = BindingOf(id);
    if (binding < 0) return;
    SetItemText(kKeyEntries[binding].prompt, kKeyEntries[binding].id);
    mTarget = binding;
    mCapturing = true;
    // The key that chose the entry may still be down and would otherwise be captured at once.
    mWaitingForRelease = true;
    // The action keys confirm menus: the one that chose this entry must
    // not confirm again once it is bound.
    if ((binding == kBindAction1 || binding == kBindAction2) && mGame) mGame->mPauseLatch[0] = GameApp::kPauseLatch;
}

void RemapMenu::Update() {
    if (!mCapturing) {
        SimpleMenu::Update();
        return;
    }
    Keyboard* keyboard = GetKeyboard();
    if (!keyboard) return;
    if (mWaitingForRelease) {
        // The update that finds all keys up just clears the flag; Capture first runs on the update
        // after it.
        mWaitingForRelease = keyboard->AnyKeyDown();
        return;
    }
    Capture();
}

// The lowest scan code down wins when several keys go down in one step.
void RemapMenu::Capture() {
    Keyboard* keyboard = GetKeyboard();
    for (int code = 0; code < Keyboard::kKeyCount; ++code) {
        if (!keyboard->KeyDown(code)) continue;
        if (mTarget >= 0 && mTarget < kBindingCount) keyboard->mKeyBindings[mTarget] = code;
        mCapturing = false;
        mTarget = -1;
        RefreshKeyItems();
        // The new key is still down when the menu takes input again, so the latch is set here as
        // it is in OnButton.
        if (mGame) mGame->mPauseLatch[0] = GameApp::kPauseLatch;
        return;
    }
}

void RemapMenu::KeyDown(int code) {
    if (!mCapturing) SimpleMenu::KeyDown(code);
}

void RemapMenu::MouseMove(int x, int y) {
    if (!mCapturing) SimpleMenu::MouseMove(x, y);
}

void RemapMenu::MouseDown(int x, int y, int button) {
    if (!mCapturing) SimpleMenu::MouseDown(x, y, button);
}
