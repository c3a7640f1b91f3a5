#pragma once
// The owner of the input devices: the system keyboard and up to four game
// controllers, found once at start-up and polled once per update step. The
// App creates it (App::CreateInput), polls it from App::Update and deletes
// it at exit, when the keyboard saves its bindings.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/InputDevices.h"

class App;
class Registry;
class Keyboard;
class Joystick;

class InputManager {
public:
    static constexpr int kJoystickSlots = 4;

    // Starts the devices of the platform backend in force. `app` may be
    // null; the settings (for the key bindings) are `settings` when given,
    // else the registry of the App (or of App::Instance), else none.
    explicit InputManager(App* app, Registry* settings = nullptr);
    virtual ~InputManager();

    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Once per update step: the keyboard, the mouse's motion, each slot.
    void Poll();

    // Makes a joystick of a device found at start-up; false when the device
    // cannot be created (it is skipped).
    bool EnumJoystick(int device);

    Keyboard* GetKeyboard() const { return mKeyboard.get(); }
    // Slots 1 to 4; null when empty or out of range.
    Joystick* JoystickSlot(int slot) const;
    int JoystickCount() const { return int(mJoysticks.size()); }

    platform::InputDevices& Devices() { return *mDevices; }
    Registry* Settings() const;

    // The App's left, right and middle held flags (0, 1, 2); without an App,
    // the mouse device's own buttons.
    bool MouseHeld(int button) const;
    // The mouse's motion of this step in pixels, handed out once: a second
    // call in the same step gets nothing. While the App is active this also
    // keeps the pointer held for steering.
    void TakeMouseMotion(int32_t& dx, int32_t& dy);

    App* mApp = nullptr;
    std::unique_ptr<platform::InputDevices> mDevices;
    bool mStarted = false;
    std::vector<std::unique_ptr<Joystick>> mJoysticks;
    Joystick* mJoystickSlots[kJoystickSlots] = {};
    std::unique_ptr<Keyboard> mKeyboard;

private:
    App* CurrentApp() const;
    void PrepareJoysticks();

    Registry* mSettings = nullptr;
    int32_t mMouseDx = 0;
    int32_t mMouseDy = 0;
    bool mMouseSteered = false;
};
