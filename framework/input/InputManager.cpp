/*
 * Opens the input devices once, in the constructor, and refreshes their state with one Poll per
 * step. The joysticks belong to mJoysticks, while the slots only point at the first ones that
 * could be prepared. Mouse motion is stored by Poll and handed out by TakeMouseMotion, which also
 * marks the mouse as steering; the next Poll passes that mark to the device and clears it.
 */
#include "framework/input/InputManager.h"

#include <algorithm>

#include "framework/app/App.h"
#include "framework/input/Joystick.h"
#include "framework/input/Keyboard.h"

namespace {

// The application's fields are read without its type information, which
// lives with the application object that input-only programs do not link.
__attribute__((no_sanitize("vptr"))) Registry* AppRegistry(const App* app) { return app->mRegistry; }
__attribute__((no_sanitize("vptr"))) bool AppHeld(const App* app, int button) { return app->mHeld[button]; }
__attribute__((no_sanitize("vptr"))) bool AppActive(const App* app) { return app->mActive; }

}  // namespace

InputManager::InputManager(App* app, Registry* settings)
    : mApp(app), mDevices(platform::CreateInputDevices()), mSettings(settings) {
    mStarted = mDevices->Start();
    if (!mStarted) return;
    // The Keyboard constructor calls back into Devices() and Settings(), so both must be set up
    // before this.
    if (mDevices->OpenKeyboard()) mKeyboard = std::make_unique<Keyboard>(this);
    const int found = mDevices->JoystickCount();
    for (int device = 0; device < found; ++device) EnumJoystick(device);
    PrepareJoysticks();
}

// The order matters: joysticks close their device through mDevices, and the keyboard saves its
// bindings through Settings(), so mDevices goes last. Without settings of its own, the manager
// needs the App's registry to be alive still.
InputManager::~InputManager() {
    std::fill(std::begin(mJoystickSlots), std::end(mJoystickSlots), nullptr);
    mJoysticks.clear();
    mKeyboard.reset();
    mDevices.reset();
}

bool InputManager::EnumJoystick(int device) {
    if (!mDevices->OpenJoystick(device)) return false;
    mJoysticks.push_back(std::make_unique<Joystick>(this, device, mDevices->JoystickProductName(device)));
    return true;
}

void InputManager::PrepareJoysticks() {
    // Sticks that fail are removed before the slots are filled, so the rest move up: if the first
    // of three fails, the second gets slot 1. Slot and device numbers can therefore differ.
    std::erase_if(mJoysticks, [](const std::unique_ptr<Joystick>& stick) { return !stick->Prepare(); });
    for (int slot = 0; slot < kJoystickSlots && slot < int(mJoysticks.size()); ++slot)
        mJoystickSlots[slot] = mJoysticks[size_t(slot)].get();
}

void InputManager::Poll() {
    if (!mStarted) return;
    mDevices->BeginStep();
    if (mKeyboard) mKeyboard->Poll();
    mDevices->ReadMouseMotion(mMouseDx, mMouseDy);
    // The pointer stays held only while something steers with the mouse.
    mDevices->SetMouseSteering(mMouseSteered);
    mMouseSteered = false;
    for (Joystick* stick : mJoystickSlots)
        if (stick) stick->Poll();
}

Joystick* InputManager::JoystickSlot(int slot) const {
    if (slot < 1 || slot > kJoystickSlots) return nullptr;
    return mJoystickSlots[slot - 1];
}

App* InputManager::CurrentApp() const { return mApp ? mApp : App::Instance; }

Registry* InputManager::Settings() const {
    if (mSettings) return mSettings;
    App* app = CurrentApp();
    return app ? AppRegistry(app) : nullptr;
}

bool InputManager::MouseHeld(int button) const {
    // The check comes first because the button indexes the App's mHeld array.
    if (button < 0 || button > 2) return false;
    if (const App* app = CurrentApp()) return AppHeld(app, button);
    return mDevices->MouseButton(button);
}

void InputManager::TakeMouseMotion(int32_t& dx, int32_t& dy) {
    dx = mMouseDx;
    dy = mMouseDy;
    mMouseDx = 0;
    mMouseDy = 0;
    App* app = CurrentApp();
    // Running without an App counts as active.
    if (!app || AppActive(app)) mMouseSteered = true;
}
