// The real input devices on SDL: the keyboard state by scan code, the mouse's
// relative motion and SDL's joysticks. SDL's event and joystick subsystems are
// started only when the game's input starts, so a program or a test that
// never reads input never starts them.
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Backend.h"
#include "platform/InputDevices.h"
#include "platform/ScanCodes.h"

namespace platform {

namespace {

constexpr int kReadAxes = 5;  // x, y, z and the two sliders
constexpr int32_t kRawMinimum = -32768;
constexpr int32_t kRawMaximum = 32767;

// With these defaults ScaleAxis returns the raw value unchanged, which is what an axis gives until
// SetJoystickAxisRange is called.
struct AxisRange {
    int32_t minimum = kRawMinimum;
    int32_t maximum = kRawMaximum;
};

// One stick found by Start. The entry stays in the list when the stick is closed or unplugged;
// joystick is null while it is not open, and ranges has one element per axis from the time it is
// opened.
struct Stick {
    SDL_JoystickID id = -1;
    std::string name;
    SDL_Joystick* joystick = nullptr;
    std::vector<AxisRange> ranges;
};

// SDL's -32768 .. 32767 mapped linearly onto the range the game asked for,
// so the two ends of the travel are exactly its two ends.
int32_t ScaleAxis(Sint16 raw, const AxisRange& range) {
    // Computed in double because the span of two int32_t values can exceed int32_t. For a range of
    // -1000 to 1000, raw -32768 gives t = 0 and -1000, raw 32767 gives t = 1 and 1000, and raw 0
    // gives about 0.015, rounded to 0.
    const double span = double(range.maximum) - double(range.minimum);
    const double t = (double(raw) - kRawMinimum) / double(kRawMaximum - kRawMinimum);
    return int32_t(std::lround(double(range.minimum) + t * span));
}

// Hundredths of a degree, clockwise from up, so right is 9000. The centre and impossible
// combinations both give kPovCentred.
int32_t PovFromHat(Uint8 hat) {
    switch (hat) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return kPovCentred;
    }
}

// The game's window has the keyboard focus. Video drivers without a real
// display (offscreen, dummy) never give focus; there nothing can be in the
// background, and without video there is no window to lose the focus.
bool HasFocus() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    return SDL_GetKeyboardFocus() != nullptr;
}

// Start must succeed before anything can be read, and it fixes the list of sticks, so a device
// number keeps its meaning for the life of the object. A stick then has to be opened before its
// ranges are set or it is read. Reads check the keyboard focus, so input meant for another program
// does not reach the game. This class pumps no events itself, though the keyboard and mouse state
// it reads changes only when SDL's events are pumped.
class SdlInputDevices final : public InputDevices {
public:
    ~SdlInputDevices() override {
        // Sticks are closed while the joystick subsystem is still running; the subsystems are
        // stopped after that, and only those that this object started.
        for (size_t i = 0; i < mSticks.size(); ++i) CloseJoystick(int(i));
        if (mSteering && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
        if (mJoysticksStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        if (mEventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    bool Start() override {
        if (mEventsStarted) return true;
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            SDL_Log("Input: no event system (%s)", SDL_GetError());
            return false;
        }
        mEventsStarted = true;
        mJoysticksStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        if (!mJoysticksStarted) {
            SDL_Log("Input: no joysticks (%s)", SDL_GetError());
            // Joysticks are optional: keyboard and mouse still work, so this counts as a
            // successful start with an empty list.
            return true;
        }
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            Stick stick;
            // The instance id is kept because the index i can shift when devices come and go,
            // while the id stays with the stick as long as it is plugged in.
            stick.id = SDL_JoystickGetDeviceInstanceID(i);
            const char* name = SDL_JoystickNameForIndex(i);
            stick.name = name ? name : "";
            mSticks.push_back(stick);
        }
        return true;
    }

    void BeginStep() override {
        // Axes, hats and buttons are read from the state stored by this update, so the reads
        // within one step agree unless events are pumped in between.
        if (mJoysticksStarted) SDL_JoystickUpdate();
    }

    bool OpenKeyboard() override { return mEventsStarted; }

    InputResult AcquireKeyboard() override {
        if (!mEventsStarted) return InputResult::Failed;
        return HasFocus() ? InputResult::Ok : InputResult::NotAcquired;
    }

    InputResult ReadKeyboard(uint8_t (&state)[kKeyboardStateSize]) override {
        if (!mEventsStarted) return InputResult::Failed;
        if (!HasFocus()) return InputResult::NotAcquired;
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        // State is a reference to an array, so sizeof covers the whole table. It is cleared only
        // after the focus check, so a NotAcquired result leaves the caller's table as it was.
        std::memset(state, 0, sizeof state);
        if (!keys) return InputResult::Ok;
        if (count > kSdlScancodeCount) count = kSdlScancodeCount;
        // Scan code 0 is SDL's unknown key. Codes are only set here, not cleared, so if two SDL
        // keys map to one code it reads as held while either is down.
        for (int sc = 1; sc < count; ++sc) {
            if (!keys[sc]) continue;
            const uint8_t code = ScanCodeFromSdlScancode(sc);
            if (code != 0) state[code] = 0x80;
        }
        return InputResult::Ok;
    }

    void ReadMouseMotion(int32_t& dx, int32_t& dy) override {
        int x = 0;
        int y = 0;
        // Fetched even without focus, because the call returns the motion since the last call and
        // resets it. Skipping it would save up the motion and make the view jump when the focus
        // returns.
        if (mEventsStarted) SDL_GetRelativeMouseState(&x, &y);
        const bool focused = HasFocus();
        dx = focused ? x : 0;
        dy = focused ? y : 0;
    }

    bool MouseButton(int button) override {
        // Button numbers here run left, right, middle, whereas SDL counts the middle button before
        // the right one.
        static constexpr Uint32 kMasks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
        if (!mEventsStarted || button < 0 || button > 2 || !HasFocus()) return false;
        return (SDL_GetMouseState(nullptr, nullptr) & kMasks[button]) != 0;
    }

    // The wish is remembered even without video, and the destructor uses it to decide whether to
    // release the pointer.
    void SetMouseSteering(bool on) override {
        if (on == mSteering) return;
        mSteering = on;
        // Without a real display there is no pointer to hold.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    }

    int JoystickCount() override { return int(mSticks.size()); }

    std::string JoystickProductName(int device) override {
        const Stick* stick = Known(device);
        return stick ? stick->name : std::string();
    }

    bool OpenJoystick(int device) override {
        Stick* stick = Known(device);
        if (!stick) return false;
        if (stick->joystick) return true;
        // SDL_JoystickOpen takes a current index, so the stored id is looked up again; -1 means
        // the stick has been unplugged since Start.
        const int index = DeviceIndexOf(stick->id);
        if (index < 0) return false;
        stick->joystick = SDL_JoystickOpen(index);
        if (!stick->joystick) return false;
        const int axes = SDL_JoystickNumAxes(stick->joystick);
        // Opening resets the ranges, so ranges set before a close must be set again. SDL reports
        // an error as a negative axis count, which becomes an empty list here.
        stick->ranges.assign(size_t(axes > 0 ? axes : 0), AxisRange{});
        return true;
    }

    bool PrepareJoystick(int device) override {
        const Stick* stick = Known(device);
        return stick && stick->joystick && SDL_JoystickNumAxes(stick->joystick) >= 0;
    }

    int JoystickAxisCount(int device) override {
        const Stick* stick = Known(device);
        return stick && stick->joystick ? int(stick->ranges.size()) : 0;
    }

    bool SetJoystickAxisRange(int device, int axis, int32_t minimum, int32_t maximum) override {
        Stick* stick = Known(device);
        if (!stick || !stick->joystick || axis < 0 || size_t(axis) >= stick->ranges.size()) return false;
        // Equal ends are allowed; the axis then reads as that one value wherever it stands.
        if (minimum > maximum) return false;
        stick->ranges[size_t(axis)] = AxisRange{minimum, maximum};
        return true;
    }

    InputResult PollJoystick(int device) override { return Check(Known(device)); }

    InputResult AcquireJoystick(int device) override { return Check(Known(device)); }

    // On a result other than Ok, reading is left untouched. Check also rules out a null stick, so
    // the dereference below relies on it.
    InputResult ReadJoystick(int device, JoystickReading& reading) override {
        const Stick* stick = Known(device);
        const InputResult result = Check(stick);
        if (result != InputResult::Ok) return result;
        Fill(*stick, reading);
        return InputResult::Ok;
    }

    void CloseJoystick(int device) override {
        Stick* stick = Known(device);
        if (!stick || !stick->joystick) return;
        SDL_JoystickClose(stick->joystick);
        stick->joystick = nullptr;
    }

private:
    // The pointer stays valid after Start, the only place where the list grows.
    Stick* Known(int device) {
        if (device < 0 || size_t(device) >= mSticks.size()) return nullptr;
        return &mSticks[size_t(device)];
    }

    static int DeviceIndexOf(SDL_JoystickID id) {
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }

    // A stick that was unplugged stays lost: SDL gives a stick plugged in
    // again a new identity, and sticks are only found at start-up.
    static InputResult Check(const Stick* stick) {
        // The order decides which result wins: a stick that is not open is Failed, and an
        // unplugged one is InputLost even when the window has no focus.
        if (!stick || !stick->joystick) return InputResult::Failed;
        if (!SDL_JoystickGetAttached(stick->joystick)) return InputResult::InputLost;
        return HasFocus() ? InputResult::Ok : InputResult::NotAcquired;
    }

    static void Fill(const Stick& stick, JoystickReading& reading) {
        // Starts from the defaults, so axes, hats and buttons the stick lacks keep those values.
        reading = JoystickReading{};
        int32_t* axes[kReadAxes] = {&reading.x, &reading.y, &reading.z, &reading.sliders[0],
                                    &reading.sliders[1]};
        const int axisCount = int(stick.ranges.size());
        // Axes are taken in SDL's order, so the fourth and fifth go to the sliders. A stick with
        // two axes fills only x and y, and a sixth axis is ignored.
        for (int i = 0; i < kReadAxes && i < axisCount; ++i)
            *axes[i] = ScaleAxis(SDL_JoystickGetAxis(stick.joystick, i), stick.ranges[size_t(i)]);
        const int hats = SDL_JoystickNumHats(stick.joystick);
        for (int i = 0; i < kJoystickPovs && i < hats; ++i)
            reading.povs[i] = PovFromHat(SDL_JoystickGetHat(stick.joystick, i));
        const int buttons = SDL_JoystickNumButtons(stick.joystick);
        // Pressed is 0x80, the same mark that ReadKeyboard uses.
        for (int i = 0; i < kJoystickButtons && i < buttons; ++i)
            reading.buttons[i] = SDL_JoystickGetButton(stick.joystick, i) ? 0x80 : 0x00;
    }

    bool mEventsStarted = false;
    bool mJoysticksStarted = false;
    bool mSteering = false;
    std::vector<Stick> mSticks;
};

}  // namespace

std::unique_ptr<InputDevices> CreateSdlInputDevices() { return std::make_unique<SdlInputDevices>(); }

// A headless run gets its own devices, so SDL's input is not started there.
std::unique_ptr<InputDevices> CreateInputDevices() {
    if (IsHeadless()) return CreateHeadlessInputDevices();
    return CreateSdlInputDevices();
}

}  // namespace platform
