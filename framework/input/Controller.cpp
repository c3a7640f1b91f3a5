/*
 * Turns the state of one chosen device into button answers and a steering vector. SetType binds
 * the slot to a keyboard or joystick that the InputManager owns, and Button and Direction then
 * branch on mType. Keyboard and joystick answers come from the snapshot taken by the last
 * InputManager::Poll, so that poll has to run before the controllers are asked. Mouse motion is
 * different: reading it uses it up for every controller on the same manager.
 */
#include "framework/input/Controller.h"

#include <cmath>

#include "framework/input/InputManager.h"
#include "framework/input/Joystick.h"
#include "framework/input/Keyboard.h"

namespace {
constexpr const char* kNotConnected = "Not Connected";
// A joystick's deflection counts in tenths of its travel, so a stick resting
// a little off centre does not steer.
constexpr int32_t kJoystickStep = 100;
constexpr int kJoystickActionButtons = 4;
}  // namespace

Controller::Controller(InputManager* input) : mInput(input) {}

// The slot is first reset to the unconnected state, so each early return leaves type, name and
// pointers agreeing. The type is stored last, once the device is known to exist.
void Controller::SetType(int32_t type) {
    mSensitivity = 1.0f;
    mKeyboard = nullptr;
    mJoystick = nullptr;
    mType = kControllerNone;
    mName = kNotConnected;
    if (!mInput) return;
    if (type == kControllerKeyboard || type == kControllerMouse) {
        mKeyboard = mInput->GetKeyboard();
        if (!mKeyboard) return;
        mName = type == kControllerKeyboard ? "Keyboard" : "Mouse/Trackball";
        mType = type;
    } else if (type >= kControllerJoystick1 && type <= kControllerJoystick4) {
        // Types 4 to 7 become slots 1 to 4: type 5 asks for slot 2.
        mJoystick = mInput->JoystickSlot(type - 3);
        if (!mJoystick) return;
        // The name points into the joystick's own buffer, so it is valid only as long as that
        // joystick lives.
        mName = mJoystick->mName;
        mType = type;
    }
}

bool Controller::Button(int n) const {
    switch (mType) {
        case kControllerKeyboard:
            if (!mKeyboard) return false;
            if (n == -1) return mKeyboard->AnyKeyDown();
            // 0 and 1 are taken as roles before scan codes are considered, so ESC, whose scan code
            // is 1, cannot be asked for here.
            if (n == 0) return mKeyboard->KeyDown(Keyboard::kSpaceKey);
            if (n == 1) return mKeyboard->ActionHeld();
            return mKeyboard->KeyDown(n);
        case kControllerMouse:
            if (n == -1) return mInput->MouseHeld(0) || mInput->MouseHeld(1) || mInput->MouseHeld(2);
            return mInput->MouseHeld(n);
        case kControllerJoystick1:
        case kControllerJoystick2:
        case kControllerJoystick3:
        case kControllerJoystick4:
            if (!mJoystick) return false;
            if (n == -1) {
                for (int b = 0; b < kJoystickActionButtons; ++b)
                    if (mJoystick->ButtonDown(b)) return true;
                return false;
            }
            return mJoystick->ButtonDown(n);
        default:
            return false;
    }
}

void Controller::Direction(float& x, float& y) {
    x = 0.0f;
    y = 0.0f;
    switch (mType) {
        case kControllerKeyboard: KeyboardDirection(x, y); break;
        case kControllerMouse: MouseDirection(x, y); break;
        case kControllerJoystick1:
        case kControllerJoystick2:
        case kControllerJoystick3:
        case kControllerJoystick4: JoystickDirection(x, y); break;
        default: break;
    }
    // Scaling comes after the device's own result, so a deflected joystick gives a vector as long
    // as the sensitivity.
    x *= mSensitivity;
    y *= mSensitivity;
}

void Controller::KeyboardDirection(float& x, float& y) const {
    if (!mKeyboard) return;
    const int32_t* keys = mKeyboard->mKeyBindings;
    // With both keys of an axis held, right and down win.
    if (mKeyboard->KeyDown(keys[kBindLeft])) x = -1.0f;
    if (mKeyboard->KeyDown(keys[kBindRight])) x = 1.0f;
    if (mKeyboard->KeyDown(keys[kBindUp])) y = -1.0f;
    if (mKeyboard->KeyDown(keys[kBindDown])) y = 1.0f;
}

void Controller::MouseDirection(float& x, float& y) {
    if (!mKeyboard || !mInput) return;
    int32_t dx = 0;
    int32_t dy = 0;
    mInput->TakeMouseMotion(dx, dy);
    x = float(dx);
    y = float(dy);
}

void Controller::JoystickDirection(float& x, float& y) const {
    if (!mJoystick) return;
    // The integer division drops the remainder toward zero, so readings from -99 to 99 count as
    // centred. A stick at (300, -450) becomes (3, -4), length 5, and steers (0.6, -0.8).
    const float ax = float(mJoystick->mX / kJoystickStep);
    const float ay = float(mJoystick->mY / kJoystickStep);
    const float length = std::sqrt(ax * ax + ay * ay);
    // A centred stick keeps the zeros set by Direction and avoids a division by zero.
    if (length == 0.0f) return;
    x = ax / length;
    y = ay / length;
}
