/*
 * Checks how sticks get from the platform layer into InputManager's slots and on to Joystick state
 * and Controller names, mostly with scripted devices. Sticks are added to the script before an
 * InputManager is constructed, because the manager looks for devices only then; Poll later copies
 * their state into the slots. The script is shared by the whole process, so the fixture resets it
 * before and after each test. A second fixture starts from a deflected stick, so that a centred
 * reading after a loss cannot be mistaken for one that was zero all along. The last test does the
 * same work with virtual SDL sticks on the real backend.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/input/Controller.h"
#include "framework/input/InputManager.h"
#include "framework/input/Joystick.h"
#include "platform/Backend.h"
#include "platform/InputScript.h"
#include "platform/InputSdlTesting.h"

namespace {

namespace script = platform::inputscript;

class JoystickTest : public testing::Test {
protected:
    void SetUp() override { script::Reset(); }
    void TearDown() override { script::Reset(); }
};

TEST_F(JoystickTest, NameIsCutBeforeTheSecondBlank) {
    struct Case {
        std::string product;
        std::string shown;
    };
    // Longer than any name that may be shown, so with no blank in it the cut must come from the
    // length alone.
    const std::string longWord(300, 'x');
    // 254 plain bytes and then a two-byte character that would straddle the end.
    const std::string straddling = std::string(254, 'y') + "\xC3\xA9" + "z";
    // The second blank ends the name and the first one stays, even when the two touch: "A  B"
    // gives "A " with its blank. A leading blank counts as the first. By length, 255 bytes
    // survive: "Short " takes 6 and leaves 249 for the x's. In the straddling case 254 + 2 is 256,
    // one too many, so the whole character goes and 254 bytes remain.
    const Case cases[] = {
        {"Gamepad", "Gamepad"},
        {"Pad Maker", "Pad Maker"},
        {"Pad Maker Deluxe", "Pad Maker"},
        {"Pad Maker Deluxe Edition 2", "Pad Maker"},
        {"A  B", "A "},
        {" Leading blank", " Leading"},
        {"", ""},
        {longWord, std::string(255, 'x')},
        {"Short " + longWord, "Short " + std::string(249, 'x')},
        {straddling, std::string(254, 'y')},
    };
    for (const Case& c : cases) {
        char name[Joystick::kNameSize];
        // Filled with a non-zero byte, so that a missing terminator shows up instead of being
        // hidden by a zero that happened to be there.
        std::memset(name, 'Q', sizeof name);
        Joystick::CutName(c.product, name);
        EXPECT_EQ(name[Joystick::kNameSize - 1], '\0');
        EXPECT_EQ(std::string(name), c.shown) << "product of " << c.product.size() << " bytes";
    }
}

TEST_F(JoystickTest, ControllerShowsTheCutName) {
    script::AddJoystick("Acme Turbo Stick 3000");
    InputManager input(nullptr, nullptr);
    Controller controller(&input);
    // The name is looked up here, so the stick and the manager must both exist already.
    controller.SetType(kControllerJoystick1);
    EXPECT_STREQ(controller.mName, "Acme Turbo");
}

TEST_F(JoystickTest, EveryAxisGetsTheGameRange) {
    const int stick = script::AddJoystick("Stick", 5, 4);
    InputManager input(nullptr, nullptr);
    for (int axis = 0; axis < 5; ++axis) {
        // Zeros differ from both expected limits, so a call that succeeded without writing them
        // would still fail the test.
        int32_t minimum = 0, maximum = 0;
        ASSERT_TRUE(script::JoystickAxisRange(stick, axis, minimum, maximum)) << axis;
        EXPECT_EQ(minimum, -1000);
        EXPECT_EQ(maximum, 1000);
    }
}

TEST_F(JoystickTest, SticksThatCannotBeUsedAreDroppedAndTheRestFillTheSlots) {
    const int broken = script::AddJoystick("Broken One");
    const int good1 = script::AddJoystick("Good One");
    const int absent = script::AddJoystick("Absent One");
    const int good2 = script::AddJoystick("Good Two");
    // The two sticks fail at different stages: this one opens but cannot be prepared, so its
    // device must be released again, while the other never opens.
    script::SetJoystickPrepareFails(broken, true);
    script::SetJoystickOpenFails(absent, true);
    InputManager input(nullptr, nullptr);
    EXPECT_EQ(input.JoystickCount(), 2);
    ASSERT_NE(input.JoystickSlot(1), nullptr);
    ASSERT_NE(input.JoystickSlot(2), nullptr);
    // Slots count from 1 and leave no gaps: the second stick added takes slot 1 and the fourth
    // takes slot 2. Numbers outside the filled slots, 0 and 5 included, give null.
    EXPECT_STREQ(input.JoystickSlot(1)->mName, "Good One");
    EXPECT_STREQ(input.JoystickSlot(2)->mName, "Good Two");
    EXPECT_EQ(input.JoystickSlot(3), nullptr);
    EXPECT_EQ(input.JoystickSlot(0), nullptr);
    EXPECT_EQ(input.JoystickSlot(5), nullptr);
    EXPECT_FALSE(script::JoystickOpen(broken)) << "a dropped stick lets go of its device";
    EXPECT_TRUE(script::JoystickOpen(good1));
    EXPECT_TRUE(script::JoystickOpen(good2));
}

TEST_F(JoystickTest, OnlyTheFirstFourSticksGetSlots) {
    for (int i = 0; i < 5; ++i) script::AddJoystick("Stick " + std::to_string(i + 1));
    InputManager input(nullptr, nullptr);
    // The count covers the fifth stick as well, so it must not be used as the upper bound of a
    // slot number.
    EXPECT_EQ(input.JoystickCount(), 5);
    for (int slot = 1; slot <= 4; ++slot) {
        ASSERT_NE(input.JoystickSlot(slot), nullptr);
        EXPECT_EQ(std::string(input.JoystickSlot(slot)->mName), "Stick " + std::to_string(slot));
    }
}

TEST_F(JoystickTest, StickPluggedInLaterIsNotSeen) {
    // The manager comes first here, the reverse of the other tests, so its search for devices is
    // over when the stick appears and Poll does not repeat it.
    InputManager input(nullptr, nullptr);
    script::AddJoystick("Late Stick");
    input.Poll();
    EXPECT_EQ(input.JoystickCount(), 0);
    Controller controller(&input);
    controller.SetType(kControllerJoystick1);
    EXPECT_STREQ(controller.mName, "Not Connected");
}

TEST_F(JoystickTest, StateIsReadEachStep) {
    const int stick = script::AddJoystick("Stick", 5, 16, 2);
    script::SetJoystickAxis(stick, 0, -1000);
    script::SetJoystickAxis(stick, 1, 500);
    script::SetJoystickAxis(stick, 2, 1000);
    script::SetJoystickAxis(stick, 3, -20);
    script::SetJoystickAxis(stick, 4, 30);
    script::SetJoystickPov(stick, 0, 9000);
    script::SetJoystickButton(stick, 15, true);
    InputManager input(nullptr, nullptr);
    input.Poll();
    const Joystick* j = input.JoystickSlot(1);
    ASSERT_NE(j, nullptr);
    // The first three axes land in mX, mY and mZ, and the fourth and fifth in the two sliders. The
    // hat that was never set reads -1, not 0.
    EXPECT_EQ(j->mX, -1000);
    EXPECT_EQ(j->mY, 500);
    EXPECT_EQ(j->mZ, 1000);
    EXPECT_EQ(j->mSliders[0], -20);
    EXPECT_EQ(j->mSliders[1], 30);
    EXPECT_EQ(j->mPov[0], 9000);
    EXPECT_EQ(j->mPov[1], -1);
    // Button 15 is the last of the 16, and its neighbour must stay up, so an index that is off by
    // one fails either way.
    EXPECT_TRUE(j->ButtonDown(15));
    EXPECT_FALSE(j->ButtonDown(14));
}

class LostStickTest : public JoystickTest {
protected:
    void SetUp() override {
        JoystickTest::SetUp();
        mStick = script::AddJoystick("Stick", 2, 4, 1);
        // Made after the stick was added, since a stick added later would get no slot.
        mInput = std::make_unique<InputManager>(nullptr, nullptr);
        script::SetJoystickAxis(mStick, 0, 800);
        script::SetJoystickPov(mStick, 0, 18000);
        script::SetJoystickButton(mStick, 2, true);
        mInput->Poll();
        // Proves that the deflection arrived. If this fails, the test body is not run, so a
        // centred reading there always means a change from 800.
        ASSERT_EQ(Stick().mX, 800);
    }
    void TearDown() override {
        // The manager goes first, so that it lets go of its device before the script is reset
        // underneath it.
        mInput.reset();
        JoystickTest::TearDown();
    }
    // Dereferences slot 1 unchecked, so it may only be called while mInput exists and has found
    // the stick.
    const Joystick& Stick() const { return *mInput->JoystickSlot(1); }
    void ExpectCentred() const {
        EXPECT_EQ(Stick().mX, 0);
        EXPECT_EQ(Stick().mY, 0);
        EXPECT_EQ(Stick().mPov[0], -1);
        for (int b = 0; b < 128; ++b) EXPECT_FALSE(Stick().ButtonDown(b)) << b;
    }

    int mStick = -1;
    std::unique_ptr<InputManager> mInput;
};

TEST_F(LostStickTest, StickLostForGoodIsTriedFiveTimesThenReadsCentred) {
    script::SetJoystickLost(mStick, -1);
    // Acquires made during construction and the first Poll are already in the count, so the tests
    // compare differences.
    const int before = script::JoystickAcquireCount(mStick);
    mInput->Poll();  // must come back
    EXPECT_EQ(script::JoystickAcquireCount(mStick) - before, 5);
    ExpectCentred();
    mInput->Poll();
    EXPECT_EQ(script::JoystickAcquireCount(mStick) - before, 10) << "bounded again on every step";
}

TEST_F(LostStickTest, StickThatComesBackIsReadInTheSameStep) {
    script::SetJoystickLost(mStick, 2);
    // A loss of 2 should cost three acquires, below the limit of five. The new value proves that
    // the same Poll went on to read the stick and did not return the old 800 or a centred 0.
    script::SetJoystickAxis(mStick, 0, -300);
    const int before = script::JoystickAcquireCount(mStick);
    mInput->Poll();
    EXPECT_EQ(script::JoystickAcquireCount(mStick) - before, 3);
    EXPECT_EQ(Stick().mX, -300);
}

TEST_F(LostStickTest, FailedReadReadsCentred) {
    script::SetJoystickReadFails(mStick, true);
    mInput->Poll();
    ExpectCentred();
    // Nothing is set on the stick again, so the 800 below shows that a failed read centres only
    // the slot's copy and that the next good read restores it.
    script::SetJoystickReadFails(mStick, false);
    mInput->Poll();
    EXPECT_EQ(Stick().mX, 800);
}

TEST_F(LostStickTest, BackgroundWindowReadsCentred) {
    script::SetFocused(false);
    mInput->Poll();
    ExpectCentred();
}

TEST_F(JoystickTest, InputManagerLetsGoOfEveryDevice) {
    const int a = script::AddJoystick("A");
    const int b = script::AddJoystick("B");
    {
        // The inner scope ends the manager's life before the devices are checked again.
        InputManager input(nullptr, nullptr);
        EXPECT_TRUE(script::JoystickOpen(a));
        EXPECT_TRUE(script::JoystickOpen(b));
    }
    EXPECT_FALSE(script::JoystickOpen(a));
    EXPECT_FALSE(script::JoystickOpen(b));
}

// The same slots on the real backend, with SDL's virtual sticks standing in
// for devices the test machine does not have.
TEST_F(JoystickTest, RealBackendSticksSteerTheirSlots) {
    namespace sdltest = platform::sdlinputtest;
    const int pad = sdltest::AttachVirtualJoystick("Virtual Pad Pro", 4, 8, 1);
    const int stick = sdltest::AttachVirtualJoystick("Virtual Stick", 2, 4, 0);
    // Both checks stand before the backend is switched: a failed ASSERT returns at once and would
    // otherwise leave the real backend selected for later tests.
    ASSERT_GE(pad, 0);
    ASSERT_GE(stick, 0);
    platform::SelectBackend(platform::Backend::Real);
    {
        InputManager input(nullptr, nullptr);
        // Only the construction needs the real backend; the manager must keep reading the sticks
        // it opened there. Switching back now means that an early return below, by ASSERT or skip,
        // leaves the headless one selected.
        platform::SelectBackend(platform::Backend::Headless);
        // A machine with real sticks puts them first; nothing to learn there.
        const bool onlyVirtual = input.JoystickCount() == 2;
        Controller first(&input), second(&input);
        first.SetType(kControllerJoystick1);
        second.SetType(kControllerJoystick2);
        if (!onlyVirtual) {
            // The skip returns from the test and never reaches the clean-up at its end, so the
            // sticks are detached here.
            sdltest::DetachAllVirtualJoysticks();
            GTEST_SKIP() << "real joysticks attached";
        }
        EXPECT_STREQ(first.mName, "Virtual Pad");
        EXPECT_STREQ(second.mName, "Virtual Stick");

        // SDL's axis range is lopsided, from -32768 to 32767, yet both ends must come out as
        // exactly -1 and 1.
        ASSERT_TRUE(sdltest::SetVirtualAxis(pad, 0, 32767));
        ASSERT_TRUE(sdltest::SetVirtualAxis(stick, 1, -32768));
        ASSERT_TRUE(sdltest::SetVirtualButton(stick, 3, true));
        input.Poll();
        float x = 0, y = 0;
        first.Direction(x, y);
        EXPECT_FLOAT_EQ(x, 1.0f);
        EXPECT_FLOAT_EQ(y, 0.0f);
        // x still holds 1 from the first controller, so Direction has to write both outputs, zeros
        // too.
        second.Direction(x, y);
        EXPECT_FLOAT_EQ(x, 0.0f);
        EXPECT_FLOAT_EQ(y, -1.0f);
        // Only button 3 of the second stick is held, and asking for -1 must find it.
        EXPECT_TRUE(second.Button(-1));
        EXPECT_FALSE(first.Button(-1));

        // Unplugged: tried a few times, then centred, and the step goes on.
        ASSERT_TRUE(sdltest::DetachVirtualJoystick(pad));
        input.Poll();
        first.Direction(x, y);
        EXPECT_FLOAT_EQ(x, 0.0f);
        EXPECT_FLOAT_EQ(y, 0.0f);
    }
    platform::SelectBackend(platform::Backend::Headless);
    sdltest::DetachAllVirtualJoysticks();
}

}  // namespace
