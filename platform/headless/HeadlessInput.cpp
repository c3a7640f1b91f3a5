// The headless input devices: they report what the script of InputScript.h
// says, and answer like real devices do (a lost device must be acquired
// again; nothing is acquired while the window is in the background), so the
// game's handling of those answers runs in tests too.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/InputDevices.h"
#include "platform/InputScript.h"

namespace platform {

namespace {

// Size of the per-stick axis arrays and the upper limit for a stick's axis count; Fill reports
// only axes 0 to 4.
constexpr int kMaxAxes = 8;
constexpr int kMouseButtons = 3;

// While set is false the limits mean nothing and Axis passes the scripted value through unclamped.
struct AxisRange {
    bool set = false;
    int32_t minimum = 0;
    int32_t maximum = 0;
};

// Holds both what a test scripts and what the game did to the stick (open, range, acquireCount),
// so tests can read the latter back. The arrays have their full size whatever the counts say.
struct ScriptedStick {
    std::string name;
    int axes = 2;
    int buttons = 4;
    int hats = 0;
    std::array<int32_t, kMaxAxes> axis{};
    std::array<uint8_t, kJoystickButtons> button{};
    std::array<int32_t, kJoystickPovs> pov{kPovCentred, kPovCentred, kPovCentred, kPovCentred};
    std::array<AxisRange, kMaxAxes> range{};
    bool openFails = false;
    bool prepareFails = false;
    bool lost = false;
    // Acquire attempts that still fail while lost is true; 0 lets the next focused attempt
    // succeed.
    int lostAcquires = 0;  // -1: for good
    bool readFails = false;
    int acquireCount = 0;
    bool open = false;
};

struct Script {
    bool systemMissing = false;
    bool focused = true;
    std::array<uint8_t, kKeyboardStateSize> keys{};
    bool keyboardLost = false;
    int keyboardAcquires = 0;
    // Motion adds up here until ReadMouseMotion takes it.
    int32_t mouseDx = 0;
    int32_t mouseDy = 0;
    std::array<bool, kMouseButtons> mouseButtons{};
    bool mouseSteering = false;
    // The index is the device number on both sides, so sticks are only appended, or all dropped by
    // Reset.
    std::vector<ScriptedStick> sticks;
};

// The one script shared by the device object and the inputscript functions, made on first use.
Script& S() {
    static Script script;
    return script;
}

// Null for an index outside the list. The pointer must not be kept across AddJoystick or Reset,
// which may move or destroy the sticks.
ScriptedStick* Stick(int stick) {
    Script& s = S();
    if (stick < 0 || size_t(stick) >= s.sticks.size()) return nullptr;
    return &s.sticks[size_t(stick)];
}

class HeadlessInputDevices final : public InputDevices {
public:
    // The open flags live in the shared script and outlive this object, so they are cleared here
    // for JoystickOpen to report false afterwards.
    ~HeadlessInputDevices() override {
        for (int i = 0; i < mJoystickCount; ++i) CloseJoystick(i);
    }

    bool Start() override {
        if (S().systemMissing) return false;
        mStarted = true;
        // The count is fixed here: a stick added later stays unknown to this object until Start
        // runs again.
        mJoystickCount = int(S().sticks.size());
        return true;
    }

    void BeginStep() override {}

    bool OpenKeyboard() override { return mStarted; }

    InputResult AcquireKeyboard() override {
        Script& s = S();
        // Counted before the checks, so failed attempts show in KeyboardAcquireCount too.
        ++s.keyboardAcquires;
        if (!s.focused) return InputResult::NotAcquired;
        // Unlike a lost joystick, acquiring never ends this state; only SetKeyboardLost(false) or
        // Reset does.
        if (s.keyboardLost) return InputResult::InputLost;
        return InputResult::Ok;
    }

    InputResult ReadKeyboard(uint8_t (&state)[kKeyboardStateSize]) override {
        Script& s = S();
        if (!mStarted) return InputResult::Failed;
        if (!s.focused) return InputResult::NotAcquired;
        if (s.keyboardLost) return InputResult::InputLost;
        // The parameter is a reference to an array, so sizeof gives the whole array, not a
        // pointer. On the failing paths above the caller's buffer is left untouched.
        std::memcpy(state, s.keys.data(), sizeof state);
        return InputResult::Ok;
    }

    void ReadMouseMotion(int32_t& dx, int32_t& dy) override {
        Script& s = S();
        dx = s.focused ? s.mouseDx : 0;
        dy = s.focused ? s.mouseDy : 0;
        // Cleared even without focus, so motion made in the background is dropped instead of
        // arriving as a jump later. Moves of 5 and 3 read as 8 once, then 0.
        s.mouseDx = 0;
        s.mouseDy = 0;
    }

    bool MouseButton(int button) override {
        Script& s = S();
        if (!s.focused || button < 0 || button >= kMouseButtons) return false;
        return s.mouseButtons[size_t(button)];
    }

    void SetMouseSteering(bool on) override { S().mouseSteering = on; }

    int JoystickCount() override { return mJoystickCount; }

    std::string JoystickProductName(int device) override {
        ScriptedStick* stick = Known(device);
        return stick ? stick->name : std::string();
    }

    bool OpenJoystick(int device) override {
        ScriptedStick* stick = Known(device);
        if (!stick || stick->openFails) return false;
        stick->open = true;
        return true;
    }

    bool PrepareJoystick(int device) override {
        ScriptedStick* stick = Opened(device);
        return stick && !stick->prepareFails;
    }

    int JoystickAxisCount(int device) override {
        ScriptedStick* stick = Opened(device);
        return stick ? std::clamp(stick->axes, 0, kMaxAxes) : 0;
    }

    bool SetJoystickAxisRange(int device, int axis, int32_t minimum, int32_t maximum) override {
        ScriptedStick* stick = Opened(device);
        // Equal limits are accepted and pin the axis to one value. The range is kept in the
        // script, so it survives closing and reopening the stick.
        if (!stick || axis < 0 || axis >= JoystickAxisCount(device) || minimum > maximum) return false;
        stick->range[size_t(axis)] = AxisRange{true, minimum, maximum};
        return true;
    }

    InputResult PollJoystick(int device) override {
        ScriptedStick* stick = Opened(device);
        if (!stick) return InputResult::Failed;
        if (!S().focused) return InputResult::NotAcquired;
        // Polling only reports the loss; AcquireJoystick is what can end it.
        if (stick->lost) return InputResult::InputLost;
        return InputResult::Ok;
    }

    InputResult AcquireJoystick(int device) override {
        ScriptedStick* stick = Opened(device);
        if (!stick) return InputResult::Failed;
        ++stick->acquireCount;
        // Checked before the loss, so attempts in the background raise acquireCount but do not use
        // up lostAcquires.
        if (!S().focused) return InputResult::NotAcquired;
        // With lostAcquires at 2, two focused attempts return InputLost and count down to 0; the
        // third clears lost and returns Ok. A negative count never runs down.
        if (stick->lost) {
            if (stick->lostAcquires < 0) return InputResult::InputLost;
            if (stick->lostAcquires > 0) {
                --stick->lostAcquires;
                return InputResult::InputLost;
            }
            stick->lost = false;
        }
        return InputResult::Ok;
    }

    InputResult ReadJoystick(int device, JoystickReading& reading) override {
        ScriptedStick* stick = Opened(device);
        if (!stick) return InputResult::Failed;
        if (!S().focused) return InputResult::NotAcquired;
        if (stick->lost) return InputResult::InputLost;
        // Comes after the focus and loss checks, so those answers win; PollJoystick ignores this
        // flag and can still return Ok.
        if (stick->readFails) return InputResult::Failed;
        Fill(*stick, reading);
        return InputResult::Ok;
    }

    void CloseJoystick(int device) override {
        if (ScriptedStick* stick = Known(device)) stick->open = false;
    }

private:
    // A stick this input system found when it started.
    ScriptedStick* Known(int device) {
        // The count is the one taken by Start; Stick then checks the current list, which Reset may
        // have emptied since.
        if (!mStarted || device < 0 || device >= mJoystickCount) return nullptr;
        return Stick(device);
    }
    ScriptedStick* Opened(int device) {
        ScriptedStick* stick = Known(device);
        return stick && stick->open ? stick : nullptr;
    }

    static int32_t Axis(const ScriptedStick& stick, int axis) {
        // An axis the stick lacks reads 0 whatever was scripted for it, and the range is not
        // applied to that 0. Otherwise 5000 with a range of -1000 to 1000 reads as 1000.
        if (axis >= stick.axes) return 0;
        const AxisRange& r = stick.range[size_t(axis)];
        const int32_t v = stick.axis[size_t(axis)];
        return r.set ? std::clamp(v, r.minimum, r.maximum) : v;
    }

    static void Fill(const ScriptedStick& stick, JoystickReading& reading) {
        // Starts from a default reading, so hats and buttons beyond the stick's counts keep their
        // defaults and nothing remains from an earlier read.
        reading = JoystickReading{};
        reading.x = Axis(stick, 0);
        reading.y = Axis(stick, 1);
        reading.z = Axis(stick, 2);
        reading.sliders[0] = Axis(stick, 3);
        reading.sliders[1] = Axis(stick, 4);
        for (int i = 0; i < std::min(stick.hats, kJoystickPovs); ++i) reading.povs[i] = stick.pov[size_t(i)];
        for (int i = 0; i < std::min(stick.buttons, kJoystickButtons); ++i)
            reading.buttons[i] = stick.button[size_t(i)];
    }

    bool mStarted = false;
    int mJoystickCount = 0;
};

}  // namespace

std::unique_ptr<InputDevices> CreateHeadlessInputDevices() {
    return std::make_unique<HeadlessInputDevices>();
}

namespace inputscript {

// Also drops the sticks and their open flags; a device object still alive then gets null from
// Known, and its joystick calls fail.
void Reset() { S() = Script{}; }

void SetInputSystemMissing(bool missing) { S().systemMissing = missing; }
void SetFocused(bool focused) { S().focused = focused; }

void SetKey(int scanCode, bool down) {
    if (scanCode < 0 || scanCode >= kKeyboardStateSize) return;
    S().keys[size_t(scanCode)] = down ? 0x80 : 0x00;
}
void ReleaseAllKeys() { S().keys.fill(0); }
void SetKeyboardLost(bool lost) { S().keyboardLost = lost; }
int KeyboardAcquireCount() { return S().keyboardAcquires; }

void MoveMouse(int32_t dx, int32_t dy) {
    S().mouseDx += dx;
    S().mouseDy += dy;
}
void SetMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) return;
    S().mouseButtons[size_t(button)] = down;
}
bool MouseSteering() { return S().mouseSteering; }

// Counts out of range are clamped, not refused: 12 axes become 8. The returned index is what the
// other joystick functions take.
int AddJoystick(const std::string& productName, int axes, int buttons, int hats) {
    ScriptedStick stick;
    stick.name = productName;
    stick.axes = std::clamp(axes, 0, kMaxAxes);
    stick.buttons = std::clamp(buttons, 0, kJoystickButtons);
    stick.hats = std::clamp(hats, 0, kJoystickPovs);
    S().sticks.push_back(stick);
    return int(S().sticks.size()) - 1;
}

void SetJoystickAxis(int stick, int axis, int32_t value) {
    ScriptedStick* s = Stick(stick);
    // Checked against the array size, not the stick's own count, so a value for an axis it lacks
    // is stored but reads as 0.
    if (s && axis >= 0 && axis < kMaxAxes) s->axis[size_t(axis)] = value;
}
void SetJoystickButton(int stick, int button, bool down) {
    ScriptedStick* s = Stick(stick);
    if (s && button >= 0 && button < kJoystickButtons) s->button[size_t(button)] = down ? 0x80 : 0x00;
}
void SetJoystickPov(int stick, int pov, int32_t value) {
    ScriptedStick* s = Stick(stick);
    if (s && pov >= 0 && pov < kJoystickPovs) s->pov[size_t(pov)] = value;
}
void SetJoystickOpenFails(int stick, bool fails) {
    if (ScriptedStick* s = Stick(stick)) s->openFails = fails;
}
void SetJoystickPrepareFails(int stick, bool fails) {
    if (ScriptedStick* s = Stick(stick)) s->prepareFails = fails;
}
// Count is how many focused acquires fail before one succeeds, or -1 for a loss that lasts.
// Calling again restarts the count.
void SetJoystickLost(int stick, int count) {
    if (ScriptedStick* s = Stick(stick)) {
        s->lost = true;
        s->lostAcquires = count;
    }
}
void SetJoystickReadFails(int stick, bool fails) {
    if (ScriptedStick* s = Stick(stick)) s->readFails = fails;
}
int JoystickAcquireCount(int stick) {
    ScriptedStick* s = Stick(stick);
    return s ? s->acquireCount : 0;
}
bool JoystickAxisRange(int stick, int axis, int32_t& minimum, int32_t& maximum) {
    ScriptedStick* s = Stick(stick);
    // False, with both outputs untouched, until the game has set a range on this axis.
    if (!s || axis < 0 || axis >= kMaxAxes || !s->range[size_t(axis)].set) return false;
    minimum = s->range[size_t(axis)].minimum;
    maximum = s->range[size_t(axis)].maximum;
    return true;
}
bool JoystickOpen(int stick) {
    ScriptedStick* s = Stick(stick);
    return s && s->open;
}

}  // namespace inputscript

}  // namespace platform
