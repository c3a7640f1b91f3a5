#pragma once
// The polled input devices: the system keyboard, the mouse's motion and the
// game controllers, read once per update step. The shape is that of a polled
// device layer: a device is opened, prepared and acquired, each read reports
// whether it worked, and a device that was lost must be acquired again.
//
// - The keyboard state is 256 bytes indexed by scan code (ScanCodes.h); a
//   byte with its high bit set is a key held down.
// - Mouse motion is relative: the pixels moved since the last read.
// - Joysticks are found once, when the devices start; one plugged in later
//   is not seen. Axes read in the range given to SetJoystickAxisRange, the
//   point-of-view hats in hundredths of a degree clockwise from straight up
//   (-1 when centred), buttons as bytes (non-zero is down).
// - While the game's window does not have the focus nothing is acquired:
//   reads fail, so every key and button reads as released.
//
// The real backend reads SDL; the headless backend reads the script of
// InputScript.h, so tests and whole-game runs can press keys and move sticks.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

constexpr int kKeyboardStateSize = 256;
constexpr int kJoystickSliders = 2;
constexpr int kJoystickPovs = 4;
constexpr int kJoystickButtons = 128;
// A point-of-view hat that is not pushed.
constexpr int32_t kPovCentred = -1;

enum class InputResult {
    Ok,
    InputLost,    // the device was lost; acquire it again
    NotAcquired,  // not acquired now (the window is in the background)
    Failed,       // anything else
};

// One reading of a joystick.
struct JoystickReading {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t sliders[kJoystickSliders] = {0, 0};
    int32_t povs[kJoystickPovs] = {kPovCentred, kPovCentred, kPovCentred, kPovCentred};
    uint8_t buttons[kJoystickButtons] = {};
};

class InputDevices {
public:
    virtual ~InputDevices() = default;

    // Starts the input system. False when there is none: then there is no
    // keyboard and no joystick. Joysticks are enumerated here, once.
    virtual bool Start() = 0;
    // Called once at the start of every update step, before any read.
    virtual void BeginStep() = 0;

    // --- keyboard ---
    // True when the system keyboard could be opened and prepared.
    virtual bool OpenKeyboard() = 0;
    virtual InputResult AcquireKeyboard() = 0;
    // Fills all 256 bytes on success; leaves the state alone otherwise.
    virtual InputResult ReadKeyboard(uint8_t (&state)[kKeyboardStateSize]) = 0;

    // --- mouse ---
    // The pixels moved since the last call; nothing while unfocused.
    virtual void ReadMouseMotion(int32_t& dx, int32_t& dy) = 0;
    // Button 0 left, 1 right, 2 middle; false while unfocused or out of range.
    virtual bool MouseButton(int button) = 0;
    // While on, the pointer is held by the window and only motion is
    // reported, the way a game keeps the pointer centred while it steers.
    virtual void SetMouseSteering(bool on) = 0;

    // --- joysticks (device numbers 0 .. JoystickCount() - 1) ---
    virtual int JoystickCount() = 0;
    // The product name as the device gives it (may be long or empty).
    virtual std::string JoystickProductName(int device) = 0;
    // Creates the device; false when it cannot be created.
    virtual bool OpenJoystick(int device) = 0;
    // Sets the data format and the foreground, exclusive access.
    virtual bool PrepareJoystick(int device) = 0;
    virtual int JoystickAxisCount(int device) = 0;
    virtual bool SetJoystickAxisRange(int device, int axis, int32_t minimum, int32_t maximum) = 0;
    virtual InputResult PollJoystick(int device) = 0;
    virtual InputResult AcquireJoystick(int device) = 0;
    virtual InputResult ReadJoystick(int device, JoystickReading& reading) = 0;
    virtual void CloseJoystick(int device) = 0;
};

// The devices of the backend in force (Backend.h). Nothing is started until
// Start is called, so a program without input never touches SDL's input.
std::unique_ptr<InputDevices> CreateInputDevices();
std::unique_ptr<InputDevices> CreateSdlInputDevices();
std::unique_ptr<InputDevices> CreateHeadlessInputDevices();

}  // namespace platform
