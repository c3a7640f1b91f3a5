#pragma once
// One input slot a player can use: the keyboard, the mouse (or trackball) or
// one of the joystick slots. It answers whether a button is down and in
// which direction the player steers.

#include <cstdint>

class InputManager;
class Keyboard;
class Joystick;

enum ControllerType : int32_t {
    kControllerNone = 0,
    kControllerKeyboard = 1,
    kControllerMouse = 2,
    // 3 is not used.
    kControllerJoystick1 = 4,
    kControllerJoystick2 = 5,
    kControllerJoystick3 = 6,
    kControllerJoystick4 = 7,
};

// A plain record: no virtual operations.
class Controller {
public:
    explicit Controller(InputManager* input);

    // Picks the device; a type whose device is missing becomes
    // kControllerNone, "Not Connected". The sensitivity goes back to 1.
    void SetType(int32_t type);

    // Keyboard: -1 any key, 0 Space, 1 either action key, else the key of
    // scan code n. Mouse: 0 left, 1 right, 2 middle, -1 any of them.
    // Joystick: -1 any of buttons 0 to 3, else button n. Anything out of
    // range is not down.
    bool Button(int n) const;

    // The steering direction times the sensitivity: the keyboard's bound
    // direction keys as -1, 0 or +1 per axis; the mouse's motion since the
    // last call in pixels; a joystick's deflection (in tenths of its travel)
    // as a unit vector.
    void Direction(float& x, float& y);

    const char* mName = "Not Connected";
    InputManager* mInput = nullptr;
    int32_t mType = kControllerNone;
    float mSensitivity = 1.0f;
    // The device: the keyboard for the keyboard and the mouse, the joystick
    // for the joystick slots, else null.
    Keyboard* mKeyboard = nullptr;
    Joystick* mJoystick = nullptr;

private:
    void KeyboardDirection(float& x, float& y) const;
    void MouseDirection(float& x, float& y);
    void JoystickDirection(float& x, float& y) const;
};
