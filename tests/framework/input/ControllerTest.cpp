/*
 * Checks how a Controller turns keyboard, mouse and joystick state into a direction and button
 * answers, with scripted devices in place of real ones. A test sets the device state through the
 * script, calls Poll on the InputManager to take it in, and then reads the Controller; a change
 * made after the poll is not seen until the next one. The script is shared by the whole process,
 * so the fixture resets it before and after each test. The manager is made on first use, which
 * lets a test change the scripted devices beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/input/Controller.h"
#include "framework/input/InputManager.h"
#include "framework/input/Joystick.h"
#include "framework/input/Keyboard.h"
#include "platform/InputScript.h"

namespace {

namespace script = platform::inputscript;

// Key codes as script::SetKey takes them. The tests rely on the default bindings: the arrows
// steer, and Enter and Space are the two action keys.
constexpr int kUp = 200, kDown = 208, kLeft = 203, kRight = 205, kEnter = 28, kSpace = 57;

// Two sticks are present from the start, so slot types 4 and 5 find a device while 6 and 7 find
// none.
class ControllerTest : public testing::Test {
protected:
    void SetUp() override {
        script::Reset();
        mStick1 = script::AddJoystick("Acme Turbo Stick", 4, 12);
        mStick2 = script::AddJoystick("Gamepad", 2, 8);
    }
    void TearDown() override {
        // Destroyed here rather than with the fixture, so the manager is gone before the script
        // state it reads is cleared.
        mInput.reset();
        script::Reset();
    }

    // Made at the first call and then kept. Whatever the manager should find when it starts has to
    // be scripted before the first Slot, Keys or Input call.
    InputManager& Input() {
        if (!mInput) mInput = std::make_unique<InputManager>(nullptr, nullptr);
        return *mInput;
    }
    // The controller is made on the current manager, so a test that resets mInput has to make its
    // controllers anew.
    Controller Slot(int32_t type) {
        Controller controller(&Input());
        controller.SetType(type);
        return controller;
    }
    // The list replaces the keys held before rather than adding to them, and the poll makes the
    // change visible at once.
    void Keys(std::initializer_list<int> down) {
        script::ReleaseAllKeys();
        for (int code : down) script::SetKey(code, true);
        Input().Poll();
    }

    int mStick1 = -1;
    int mStick2 = -1;
    std::unique_ptr<InputManager> mInput;
};

TEST_F(ControllerTest, SlotNamesAndMissingDevices) {
    struct Case {
        int32_t type;
        int32_t expectedType;
        const char* name;
    };
    // A type without a device is not kept: mType falls back to 0, both for the absent sticks 6 and
    // 7 and for numbers that name no slot, such as 3 or -1. The first stick's name is cut to "Acme
    // Turbo", its first ten characters, while the shorter "Gamepad" stays whole.
    const Case cases[] = {
        {1, 1, "Keyboard"},       {2, 2, "Mouse/Trackball"}, {4, 4, "Acme Turbo"},
        {5, 5, "Gamepad"},        {6, 0, "Not Connected"},   {7, 0, "Not Connected"},
        {0, 0, "Not Connected"},  {3, 0, "Not Connected"},   {8, 0, "Not Connected"},
        {-1, 0, "Not Connected"}, {99, 0, "Not Connected"},
    };
    for (const Case& c : cases) {
        Controller controller = Slot(c.type);
        EXPECT_EQ(controller.mType, c.expectedType) << "type " << c.type;
        EXPECT_STREQ(controller.mName, c.name) << "type " << c.type;
    }
}

TEST_F(ControllerTest, TheFourGameSlotsReadTheirOwnDevices) {
    Controller keyboard = Slot(kControllerKeyboard);
    Controller mouse = Slot(kControllerMouse);
    Controller first = Slot(kControllerJoystick1);
    Controller second = Slot(kControllerJoystick2);
    script::SetKey(kRight, true);
    script::MoveMouse(-4, 9);
    script::SetMouseButton(1, true);
    script::SetJoystickAxis(mStick1, 1, -1000);
    script::SetJoystickAxis(mStick2, 0, 1000);
    script::SetJoystickButton(mStick2, 5, true);
    // One poll takes in all four devices, so the checks below show that no slot picks up another's
    // input.
    Input().Poll();

    struct Expect {
        Controller* slot;
        float x, y;
    };
    const Expect expected[] = {{&keyboard, 1, 0}, {&mouse, -4, 9}, {&first, 0, -1}, {&second, 1, 0}};
    for (const Expect& e : expected) {
        // Started at a value no case expects, so an axis that Direction left unwritten would show
        // up, even where 0 is the right answer.
        float x = 9, y = 9;
        e.slot->Direction(x, y);
        EXPECT_FLOAT_EQ(x, e.x) << e.slot->mName;
        EXPECT_FLOAT_EQ(y, e.y) << e.slot->mName;
    }
    EXPECT_TRUE(mouse.Button(1));
    EXPECT_FALSE(first.Button(5));
    EXPECT_TRUE(second.Button(5));
    // Button 1 of the keyboard slot means the action keys. Only the right arrow is down, and the
    // mouse button 1 held at the same time must not count.
    EXPECT_FALSE(keyboard.Button(1));
}

TEST_F(ControllerTest, NewSlotIsNotConnected) {
    Controller controller(&Input());
    EXPECT_EQ(controller.mType, kControllerNone);
    EXPECT_STREQ(controller.mName, "Not Connected");
    EXPECT_FLOAT_EQ(controller.mSensitivity, 1.0f);
}

TEST_F(ControllerTest, WithoutAnInputSystemEverySlotIsNotConnected) {
    // Has to come before the first Slot call, which creates the manager.
    script::SetInputSystemMissing(true);
    for (int32_t type : {1, 2, 4, 5}) {
        Controller controller = Slot(type);
        EXPECT_EQ(controller.mType, kControllerNone) << "type " << type;
        EXPECT_STREQ(controller.mName, "Not Connected");
        EXPECT_FALSE(controller.Button(-1));
        float x = 1, y = 1;
        controller.Direction(x, y);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
    }
    Input().Poll();  // nothing to poll, nothing breaks
}

// A sensitivity has to be set after SetType, as a value set earlier is lost.
TEST_F(ControllerTest, SetTypeResetsTheSensitivity) {
    Controller controller = Slot(1);
    controller.mSensitivity = 0.25f;
    controller.SetType(2);
    EXPECT_FLOAT_EQ(controller.mSensitivity, 1.0f);
}

TEST_F(ControllerTest, KeyboardDirection) {
    struct Case {
        std::vector<int> keys;
        float sensitivity;
        float x, y;
    };
    // Opposite keys do not cancel out; one of them wins. The sensitivity multiplies each axis by
    // itself, so right and down at 2 give 2, 2, a longer step than either key alone.
    const Case cases[] = {
        {{}, 1, 0, 0},
        {{kUp}, 1, 0, -1},
        {{kDown}, 1, 0, 1},
        {{kUp, kDown}, 1, 0, 1},        // down wins
        {{kLeft, kRight}, 1, 1, 0},     // right wins
        {{kLeft, kUp}, 1, -1, -1},      // a diagonal is not normalised
        {{kRight, kDown}, 2, 2, 2},
        {{kLeft}, 0.5f, -0.5f, 0},
        {{kEnter, kSpace, 17}, 1, 0, 0},
    };
    Controller controller = Slot(1);
    for (const Case& c : cases) {
        script::ReleaseAllKeys();
        for (int code : c.keys) script::SetKey(code, true);
        Input().Poll();
        controller.mSensitivity = c.sensitivity;
        float x = 9, y = 9;
        controller.Direction(x, y);
        EXPECT_FLOAT_EQ(x, c.x) << "case with " << c.keys.size() << " keys";
        EXPECT_FLOAT_EQ(y, c.y) << "case with " << c.keys.size() << " keys";
    }
}

TEST_F(ControllerTest, KeyboardDirectionFollowsTheBindings) {
    Controller controller = Slot(1);
    // Changed after the controller was made, so this also shows that the binding is looked up when
    // the direction is read, not when the type is set.
    Input().GetKeyboard()->mKeyBindings[kBindUp] = 17;  // W
    float x = 0, y = 0;
    Keys({kUp});
    controller.Direction(x, y);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Keys({17});
    controller.Direction(x, y);
    EXPECT_FLOAT_EQ(y, -1.0f);
}

TEST_F(ControllerTest, JoystickDirection) {
    struct Case {
        int32_t ax, ay;
        float sensitivity;
        float x, y;
    };
    // The expected values can be worked out by cutting each axis to whole tenths of 1000, scaling
    // the pair to length one and multiplying by the sensitivity. So 300, 400 becomes 3, 4 with
    // length 5, which gives 0.6, 0.8; and 50, 999 becomes 0, 9, which gives 0, 1. How far the
    // stick is pushed is therefore lost: -150 already gives a full -1. A pair that is cut to 0, 0
    // stays zero, whatever the sensitivity.
    const Case cases[] = {
        {50, 999, 1, 0, 1},              // below a tenth: nothing on x
        {99, 99, 1, 0, 0},
        {-99, -99, 1, 0, 0},             // truncated toward zero
        {-1000, 1000, 1, -0.70710678f, 0.70710678f},
        {1000, 0, 1, 1, 0},
        {-150, 0, 1, -1, 0},
        {0, -100, 1, 0, -1},
        {300, 400, 1, 0.6f, 0.8f},
        {50, 999, 2, 0, 2},
        {0, 0, 3, 0, 0},
    };
    Controller controller = Slot(4);
    for (const Case& c : cases) {
        script::SetJoystickAxis(mStick1, 0, c.ax);
        script::SetJoystickAxis(mStick1, 1, c.ay);
        Input().Poll();
        controller.mSensitivity = c.sensitivity;
        float x = 9, y = 9;
        controller.Direction(x, y);
        // Compared with a tolerance, since the diagonal is written out to eight places only.
        EXPECT_NEAR(x, c.x, 1e-6) << c.ax << "," << c.ay;
        EXPECT_NEAR(y, c.y, 1e-6) << c.ax << "," << c.ay;
    }
}

TEST_F(ControllerTest, MouseGivesItsMotionOnce) {
    Controller controller = Slot(2);
    float x = 0, y = 0;
    script::MoveMouse(5, -3);
    script::MoveMouse(7, -4);
    // Moves between two polls add up: 5 and 7 give 12, -3 and -4 give -7. Unlike the stick's, the
    // result is not scaled to length one.
    Input().Poll();
    controller.Direction(x, y);
    EXPECT_FLOAT_EQ(x, 12.0f);
    EXPECT_FLOAT_EQ(y, -7.0f);
    controller.Direction(x, y);
    EXPECT_FLOAT_EQ(x, 0.0f) << "a second read in the same step has nothing left";
    EXPECT_FLOAT_EQ(y, 0.0f);

    Input().Poll();
    controller.Direction(x, y);
    EXPECT_FLOAT_EQ(x, 0.0f) << "no motion, no steering";

    script::MoveMouse(8, 4);
    Input().Poll();
    // Applied when the direction is read, so it also counts for motion already polled: 8, 4
    // becomes 4, 2.
    controller.mSensitivity = 0.5f;
    controller.Direction(x, y);
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
}

TEST_F(ControllerTest, MouseMotionOfAnUnreadStepDoesNotPileUp) {
    Controller controller = Slot(2);
    script::MoveMouse(300, 200);
    Input().Poll();  // a menu step: nobody steers with the mouse
    script::MoveMouse(2, 1);
    // The second poll replaces the motion nobody read, so the answer is 2, 1 and not 302, 201.
    // Otherwise the first step after a menu would jump.
    Input().Poll();
    float x = 0, y = 0;
    controller.Direction(x, y);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
}

TEST_F(ControllerTest, MouseIsHeldOnlyWhileSomethingSteersWithIt) {
    Controller controller = Slot(2);
    float x = 0, y = 0;
    // Having a mouse slot is not enough to hold the pointer; only reading its direction asks for
    // that.
    Input().Poll();
    EXPECT_FALSE(script::MouseSteering());
    controller.Direction(x, y);
    // The reading before it is acted on at this poll, and it lasts for one poll only. Steering has
    // to be read again in each step to keep the pointer held.
    Input().Poll();
    EXPECT_TRUE(script::MouseSteering());
    controller.Direction(x, y);
    Input().Poll();
    EXPECT_TRUE(script::MouseSteering());
    Input().Poll();  // a step without steering lets the pointer go
    EXPECT_FALSE(script::MouseSteering());
}

TEST_F(ControllerTest, NothingMovesWhileTheWindowIsInTheBackground) {
    Controller mouse = Slot(2);
    Controller stick = Slot(4);
    script::MoveMouse(10, 10);
    script::SetJoystickAxis(mStick1, 0, 1000);
    script::SetJoystickButton(mStick1, 0, true);
    script::SetMouseButton(0, true);
    // The motion, the axis and the buttons are all scripted before the focus goes, so the zeros
    // below come from the focus and not from idle devices.
    script::SetFocused(false);
    Input().Poll();
    float x = 1, y = 1;
    mouse.Direction(x, y);
    EXPECT_EQ(x, 0.0f);
    stick.Direction(x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(stick.Button(-1));
    EXPECT_FALSE(mouse.Button(-1));
}

// press gets the index of the stick, which is added anew for each case; the keyboard and mouse
// presses ignore it. n is the number handed to Button, where -1 asks for any button.
struct ButtonCase {
    const char* what;
    int32_t type;
    std::function<void(int stick)> press;
    int n;
    bool down;
};

TEST_F(ControllerTest, ButtonTables) {
    auto key = [](std::initializer_list<int> list) {
        // The codes are copied into a vector because the array behind an initializer_list is gone
        // by the time the case runs.
        return [codes = std::vector<int>(list)](int) {
            for (int c : codes) script::SetKey(c, true);
        };
    };
    // With every key down, a false answer for 256 or -2 can only come from the range check, and
    // one for a slot without a device only from its type.
    auto allKeys = [](int) {
        for (int c = 0; c < 256; ++c) script::SetKey(c, true);
    };
    auto mouse = [](int button) { return [button](int) { script::SetMouseButton(button, true); }; };
    auto button = [](int b) { return [b](int stick) { script::SetJoystickButton(stick, b, true); }; };
    auto allButtons = [](int stick) {
        for (int b = 0; b < 128; ++b) script::SetJoystickButton(stick, b, true);
    };
    auto nothing = [](int) {};

    // On the keyboard 0 is Space, 1 is either action key, and from 2 up the number is the key code
    // itself. "Any" on a joystick looks at buttons 0 to 3 only, so button 4 does not count there
    // although it can be asked for by number.
    const ButtonCase cases[] = {
        {"keyboard: any key, none held", 1, nothing, -1, false},
        {"keyboard: any key", 1, key({30}), -1, true},
        {"keyboard: 0 is Space", 1, key({kSpace}), 0, true},
        {"keyboard: 0 is not Enter", 1, key({kEnter}), 0, false},
        {"keyboard: 1 is Action1", 1, key({kEnter}), 1, true},
        {"keyboard: 1 is Action2", 1, key({kSpace}), 1, true},
        {"keyboard: 1 is not another key", 1, key({2}), 1, false},
        {"keyboard: 2 is scan code 2", 1, key({2}), 2, true},
        {"keyboard: 28 is Enter", 1, key({kEnter}), 28, true},
        {"keyboard: 255", 1, key({255}), 255, true},
        {"keyboard: 256 is out of range", 1, allKeys, 256, false},
        {"keyboard: -2 is out of range", 1, allKeys, -2, false},
        {"mouse: 0 left", 2, mouse(0), 0, true},
        {"mouse: 1 right", 2, mouse(1), 1, true},
        {"mouse: 2 middle", 2, mouse(2), 2, true},
        {"mouse: 0 is not right", 2, mouse(1), 0, false},
        {"mouse: any", 2, mouse(2), -1, true},
        {"mouse: any, none held", 2, nothing, -1, false},
        {"mouse: 3 is out of range", 2, mouse(0), 3, false},
        {"mouse: -2 is out of range", 2, mouse(0), -2, false},
        {"mouse: keys are not mouse buttons", 2, allKeys, 0, false},
        {"joystick: any of 0-3", 4, button(3), -1, true},
        {"joystick: button 4 is not any", 4, button(4), -1, false},
        {"joystick: 0", 4, button(0), 0, true},
        {"joystick: 1", 4, button(1), 1, true},
        {"joystick: 2", 4, button(2), 2, true},
        {"joystick: 2 is not 1", 4, button(1), 2, false},
        {"joystick: 11", 4, button(11), 11, true},
        {"joystick: 127", 4, button(127), 127, true},
        {"joystick: 128 is out of range", 4, allButtons, 128, false},
        {"joystick: -2 is out of range", 4, allButtons, -2, false},
        {"none: any", 0, allKeys, -1, false},
        {"none: 0", 0, allKeys, 0, false},
        {"none: 1", 0, allKeys, 1, false},
        {"none: 2", 0, allKeys, 2, false},
        {"missing stick", 6, allButtons, -1, false},
    };
    for (const ButtonCase& c : cases) {
        script::Reset();
        // Added before Slot creates the new manager, so that the manager finds it. It is the only
        // stick, which leaves type 6 without a device, and its 128 buttons make 127 the last valid
        // number.
        const int stick = script::AddJoystick("Stick", 2, 128);
        // Without this the manager of the previous case would be used again, together with the
        // devices it was made with.
        mInput.reset();
        Controller controller = Slot(c.type);
        c.press(stick);
        Input().Poll();
        EXPECT_EQ(controller.Button(c.n), c.down) << c.what;
    }
}

}  // namespace
