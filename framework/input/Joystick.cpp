/*
 * Keeps one joystick's shown name and its latest reading. InputManager calls Prepare once and
 * drops the stick if that fails; afterwards Poll refreshes the state each step. Every reading,
 * including the default one used after a failure, is stored through Take, so axes, hats and
 * buttons change together.
 */
#include "framework/input/Joystick.h"

#include <cstring>

#include "framework/input/InputManager.h"

Joystick::Joystick(InputManager* input, int device, std::string_view productName)
    : mInput(input), mDevice(device) {
    CutName(productName, mName);
    Take(platform::JoystickReading{});
}

Joystick::~Joystick() {
    if (mInput) mInput->Devices().CloseJoystick(mDevice);
}

void Joystick::CutName(std::string_view productName, char (&name)[kNameSize]) {
    size_t length = productName.size();
    const size_t first = productName.find(' ');
    if (first != std::string_view::npos) {
        const size_t second = productName.find(' ', first + 1);
        if (second != std::string_view::npos) length = second;
    }
    // The byte at the cut is the first one dropped, so a continuation byte there means the cut
    // splits a character. With a two-byte character at 254 and 255, the length goes from 255 to
    // 254.
    if (length > size_t(kNameSize - 1)) {
        length = size_t(kNameSize - 1);
        // Back off to the start of a UTF-8 character, so the shown name never
        // ends in half of one.
        while (length > 0 && (uint8_t(productName[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(name, productName.data(), length);
    // The length is at most 255 here, so at least one zero ends the name.
    std::memset(name + length, 0, size_t(kNameSize) - length);
}

bool Joystick::Prepare() {
    if (!mInput) return false;
    platform::InputDevices& devices = mInput->Devices();
    if (!devices.PrepareJoystick(mDevice)) return false;
    const int axes = devices.JoystickAxisCount(mDevice);
    // Controller divides the axis values by 100 to get tenths of the travel, which relies on this
    // range being set.
    for (int axis = 0; axis < axes; ++axis)
        if (!SetAxisRange(axis)) return false;
    return true;
}

bool Joystick::SetAxisRange(int axis) {
    return mInput && mInput->Devices().SetJoystickAxisRange(mDevice, axis, kAxisMinimum, kAxisMaximum);
}

void Joystick::Poll() {
    if (!mInput) return;
    platform::InputDevices& devices = mInput->Devices();
    using platform::InputResult;
    if (devices.PollJoystick(mDevice) != InputResult::Ok) {
        // Starting from InputLost makes the loop try at least once; success or a different error
        // ends it at once.
        InputResult result = InputResult::InputLost;
        for (int tries = 0; tries < kReacquireTries && result == InputResult::InputLost; ++tries)
            result = devices.AcquireJoystick(mDevice);
        if (result != InputResult::Ok) {
            // Storing the default reading keeps a button held at the moment of loss from staying
            // down.
            Take(platform::JoystickReading{});
            return;
        }
    }
    platform::JoystickReading reading;
    if (devices.ReadJoystick(mDevice, reading) != InputResult::Ok) reading = platform::JoystickReading{};
    Take(reading);
}

bool Joystick::ButtonDown(int button) const {
    // Any non-zero value counts as down, unlike the keyboard, which tests only the top bit.
    return button >= 0 && button < platform::kJoystickButtons && mButtons[button] != 0;
}

void Joystick::Take(const platform::JoystickReading& reading) {
    mX = reading.x;
    mY = reading.y;
    mZ = reading.z;
    std::memcpy(mSliders, reading.sliders, sizeof mSliders);
    std::memcpy(mPov, reading.povs, sizeof mPov);
    std::memcpy(mButtons, reading.buttons, sizeof mButtons);
}
