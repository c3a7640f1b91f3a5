// The real input backend, on SDL's virtual joysticks (the test machines have
// no input devices) and, on a real X display, with keys sent by the display
// server's test extension.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/InputDevices.h"
#include "platform/InputSdlTesting.h"

namespace {

namespace sdltest = platform::sdlinputtest;
using platform::InputResult;

// Each test gets a fresh backend that is not started yet. Sticks are looked up by product name and
// not by a fixed number, so other devices on the machine do not disturb the tests.
class InputSdlTest : public testing::Test {
protected:
    // The backend goes first, while the sticks it may have open still exist. Detaching them all
    // keeps one test's sticks from turning up in the next.
    void TearDown() override {
        mDevices.reset();
        sdltest::DetachAllVirtualJoysticks();
    }

    // The device number of the stick with the given product name, or -1.
    int Find(const std::string& name) {
        for (int d = 0; d < mDevices->JoystickCount(); ++d)
            if (mDevices->JoystickProductName(d) == name) return d;
        return -1;
    }
    // Finds, opens and prepares a stick and gives all its axes the range -1000 to 1000, which the
    // expected readings depend on. Any failing step gives -1, so callers need a single check.
    int OpenPrepared(const std::string& name) {
        const int d = Find(name);
        if (d < 0 || !mDevices->OpenJoystick(d) || !mDevices->PrepareJoystick(d)) return -1;
        for (int axis = 0; axis < mDevices->JoystickAxisCount(d); ++axis)
            if (!mDevices->SetJoystickAxisRange(d, axis, -1000, 1000)) return -1;
        return d;
    }

    std::unique_ptr<platform::InputDevices> mDevices = platform::CreateSdlInputDevices();
};

// The stick has to be attached before Start, which is when sticks are found. The raw range
// -32768..32767 is mapped to -1000..1000, so 16384 reads as 500. On this six-axis stick, axes 3
// and 4 arrive as the two sliders.
TEST_F(InputSdlTest, VirtualStickReadsInTheGameRanges) {
    const int handle = sdltest::AttachVirtualJoystick("Virtual Pad Extra", 6, 15, 2);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(mDevices->Start());
    const int d = OpenPrepared("Virtual Pad Extra");
    ASSERT_GE(d, 0);
    EXPECT_EQ(mDevices->JoystickAxisCount(d), 6);

    ASSERT_TRUE(sdltest::SetVirtualAxis(handle, 0, -32768));
    ASSERT_TRUE(sdltest::SetVirtualAxis(handle, 1, 16384));
    ASSERT_TRUE(sdltest::SetVirtualAxis(handle, 2, 32767));
    ASSERT_TRUE(sdltest::SetVirtualAxis(handle, 3, 0));
    ASSERT_TRUE(sdltest::SetVirtualAxis(handle, 4, -16384));
    ASSERT_TRUE(sdltest::SetVirtualButton(handle, 1, true));
    ASSERT_TRUE(sdltest::SetVirtualButton(handle, 14, true));
    ASSERT_TRUE(sdltest::SetVirtualHat(handle, 0, true, true, false, false));
    // The values set above are read after a new step has begun; the other stick tests keep to the
    // same order.
    mDevices->BeginStep();

    ASSERT_EQ(mDevices->PollJoystick(d), InputResult::Ok);
    platform::JoystickReading r;
    ASSERT_EQ(mDevices->ReadJoystick(d, r), InputResult::Ok);
    EXPECT_EQ(r.x, -1000);
    EXPECT_EQ(r.y, 500);
    EXPECT_EQ(r.z, 1000);
    EXPECT_EQ(r.sliders[0], 0);
    EXPECT_EQ(r.sliders[1], -500);
    // Up and right together point to 45 degrees. The second hat exists but is not pressed, so it
    // reads -1 like the third, which the stick does not have.
    EXPECT_EQ(r.povs[0], 4500);
    EXPECT_EQ(r.povs[1], -1);
    EXPECT_EQ(r.povs[2], -1) << "a hat the stick lacks reads centred";
    EXPECT_EQ(r.buttons[0], 0);
    EXPECT_NE(r.buttons[1], 0);
    EXPECT_NE(r.buttons[14], 0);
    EXPECT_EQ(r.buttons[15], 0);
}

// Angles run clockwise from up in steps of 4500. Up itself is 0, so the centred hat needs a value
// of its own, -1.
TEST_F(InputSdlTest, HatDirectionsInHundredthsOfADegree) {
    const int handle = sdltest::AttachVirtualJoystick("Hat Stick", 2, 2, 1);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(mDevices->Start());
    const int d = OpenPrepared("Hat Stick");
    ASSERT_GE(d, 0);
    struct Case {
        bool up, right, down, left;
        int32_t pov;
    };
    const Case cases[] = {
        {false, false, false, false, -1}, {true, false, false, false, 0},
        {true, true, false, false, 4500}, {false, true, false, false, 9000},
        {false, true, true, false, 13500}, {false, false, true, false, 18000},
        {false, false, true, true, 22500}, {false, false, false, true, 27000},
        {true, false, false, true, 31500},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(sdltest::SetVirtualHat(handle, 0, c.up, c.right, c.down, c.left));
        mDevices->BeginStep();
        platform::JoystickReading r;
        ASSERT_EQ(mDevices->ReadJoystick(d, r), InputResult::Ok);
        EXPECT_EQ(r.povs[0], c.pov);
    }
}

// Once the stick is gone, polling, acquiring and reading all report InputLost; acquiring again
// does not bring it back.
TEST_F(InputSdlTest, UnpluggedStickIsLostForGood) {
    const int handle = sdltest::AttachVirtualJoystick("Loose Stick", 2, 4, 0);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(mDevices->Start());
    const int d = OpenPrepared("Loose Stick");
    ASSERT_GE(d, 0);
    ASSERT_TRUE(sdltest::DetachVirtualJoystick(handle));
    mDevices->BeginStep();
    EXPECT_EQ(mDevices->PollJoystick(d), InputResult::InputLost);
    EXPECT_EQ(mDevices->AcquireJoystick(d), InputResult::InputLost);
    platform::JoystickReading r;
    EXPECT_EQ(mDevices->ReadJoystick(d, r), InputResult::InputLost);
}

// A stick attached after Start changes neither the count nor the names, even once a new step has
// begun, so device numbers stay as they were.
TEST_F(InputSdlTest, SticksAreFoundOnlyAtStart) {
    ASSERT_TRUE(mDevices->Start());
    const int before = mDevices->JoystickCount();
    ASSERT_GE(sdltest::AttachVirtualJoystick("Late Stick", 2, 4, 0), 0);
    mDevices->BeginStep();
    EXPECT_EQ(mDevices->JoystickCount(), before);
    EXPECT_EQ(Find("Late Stick"), -1);
}

TEST_F(InputSdlTest, KeyboardWithoutAWindowReadsNoKeys) {
    ASSERT_TRUE(mDevices->Start());
    ASSERT_TRUE(mDevices->OpenKeyboard());
    uint8_t state[platform::kKeyboardStateSize];
    // Filled with 0xFF so that the zeros below prove that ReadKeyboard wrote the whole array. The
    // motion values start at 5 for the same reason.
    std::fill(std::begin(state), std::end(state), uint8_t(0xFF));
    ASSERT_EQ(mDevices->ReadKeyboard(state), InputResult::Ok);
    for (uint8_t key : state) EXPECT_EQ(key, 0);
    int32_t dx = 5, dy = 5;
    mDevices->ReadMouseMotion(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// Before Start the calls must fail in an orderly way: reading the keyboard reports Failed, there
// are no sticks to count or open, and mouse buttons read as up.
TEST_F(InputSdlTest, NothingWorksBeforeStart) {
    uint8_t state[platform::kKeyboardStateSize] = {};
    EXPECT_EQ(mDevices->ReadKeyboard(state), InputResult::Failed);
    EXPECT_EQ(mDevices->JoystickCount(), 0);
    EXPECT_FALSE(mDevices->OpenJoystick(0));
    EXPECT_FALSE(mDevices->MouseButton(0));
}

// Runs only on a real X display with xdotool (InputXvfb.test.sh starts one).
class InputXvfbTest : public InputSdlTest {
protected:
    void SetUp() override {
        // Skipping here leaves out the test body, but TearDown still runs, which is why it asks
        // for the variable again before calling xdotool.
        if (!std::getenv("TB_INPUT_XVFB")) GTEST_SKIP() << "needs an X display: run InputXvfb.test.sh";
    }
    void TearDown() override {
        if (std::getenv("TB_INPUT_XVFB")) {
            // Never leave a key held on the display for the next run.
            if (std::system("xdotool keyup Return Up >/dev/null 2>&1") != 0) {
            }
        }
        sdltest::CloseWindow();
        InputSdlTest::TearDown();
    }

    // Pumps the window's events until the key reads as wanted, or gives up.
    bool WaitForKey(int scanCode, bool down) {
        // 200 tries with 10 ms between them wait about two seconds at most, since a key press
        // takes some time to travel through the display server.
        for (int i = 0; i < 200; ++i) {
            // SDL brings its keyboard state up to date while events are pumped; without this the
            // loop would keep reading the same state.
            sdltest::PumpEvents();
            uint8_t state[platform::kKeyboardStateSize] = {};
            // The high bit of a key's byte tells that it is held.
            if (mDevices->ReadKeyboard(state) == InputResult::Ok && ((state[scanCode] & 0x80) != 0) == down)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(InputXvfbTest, KeyPressedOnTheDisplayReachesTheKeyboardState) {
    const std::string title = "Trundlebowl key test";
    ASSERT_TRUE(sdltest::OpenWindow(title, 320, 240));
    ASSERT_TRUE(mDevices->Start());
    ASSERT_TRUE(mDevices->OpenKeyboard());
    // With --sync, xdotool waits for the window to appear and for the focus to change. The title
    // contains spaces, hence the quotes.
    const std::string focus = "xdotool search --sync --name '" + title + "' windowfocus --sync";
    ASSERT_EQ(std::system(focus.c_str()), 0);
    // The display's word on the focus reaches the window as an event, so events are pumped until
    // it arrives. Keys sent earlier could go elsewhere, as the display hands them to the focused
    // window.
    for (int i = 0; i < 200 && !sdltest::WindowHasFocus(); ++i) {
        sdltest::PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(sdltest::WindowHasFocus());

    ASSERT_EQ(std::system("xdotool keydown Return"), 0);
    // State bytes are indexed by scan code. An extended key has 0x80 added, so the up arrow, 0x48,
    // is found at 0xC8 and not at the keypad's place.
    EXPECT_TRUE(WaitForKey(0x1C, true)) << "Enter";
    ASSERT_EQ(std::system("xdotool keydown Up"), 0);
    EXPECT_TRUE(WaitForKey(0xC8, true)) << "the up arrow, an extended key";
    // Both keys are released and waited for, so a state that stays stuck after a press fails too.
    ASSERT_EQ(std::system("xdotool keyup Return Up"), 0);
    EXPECT_TRUE(WaitForKey(0x1C, false));
    EXPECT_TRUE(WaitForKey(0xC8, false));
}

}  // namespace
