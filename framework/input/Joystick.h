#pragma once
// One game controller found when the input started: its name for the
// controller menus, and the state read each step (axes in -1000..1000,
// point-of-view hats in hundredths of a degree, 128 buttons).

#include <cstdint>
#include <string_view>

#include "platform/InputDevices.h"

class InputManager;

class Joystick {
public:
    // The name's room, terminator included.
    static constexpr int kNameSize = 256;
    static constexpr int32_t kAxisMinimum = -1000;
    static constexpr int32_t kAxisMaximum = 1000;
    // A device that keeps answering that its input was lost is given up for
    // the step after this many attempts to acquire it again.
    static constexpr int kReacquireTries = 5;

    Joystick(InputManager* input, int device, std::string_view productName);
    // Lets go of the device.
    virtual ~Joystick();

    // Data format, exclusive foreground access and the axis range; false
    // when any of it fails (the joystick is then not used).
    bool Prepare();
    bool SetAxisRange(int axis);
    // Reads the state of this step; a stick that cannot be read reads as
    // centred with no button down.
    void Poll();
    // Buttons outside 0..127 are never down.
    bool ButtonDown(int button) const;

    // The name shown for a product: cut before its second blank ("Pad Maker
    // Deluxe 2" shows "Pad Maker"), and bounded by the name's room without
    // splitting a character.
    static void CutName(std::string_view productName, char (&name)[kNameSize]);

    InputManager* mInput = nullptr;
    int mDevice = -1;
    char mName[kNameSize] = {};
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mZ = 0;
    int32_t mSliders[platform::kJoystickSliders] = {};
    int32_t mPov[platform::kJoystickPovs] = {};
    uint8_t mButtons[platform::kJoystickButtons] = {};

private:
    void Take(const platform::JoystickReading& reading);
};
