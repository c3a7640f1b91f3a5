/*
 * Checks key names, the mapping to SDL scancodes, the saved bindings and the polled key state of
 * the Keyboard that an InputManager owns. Bindings are read from the Registry when the manager is
 * constructed and written back when it is destroyed, so tests store values before construction and
 * look for results after an inner scope ends. Key state comes from the shared input script and
 * reaches the keyboard only through Poll. A manager built without a Registry runs on the default
 * bindings.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/input/InputManager.h"
#include "framework/input/Keyboard.h"
#include "framework/util/Registry.h"
#include "platform/InputScript.h"
#include "platform/ScanCodes.h"

namespace {

namespace script = platform::inputscript;

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        script::Reset();
        // A key of its own per test, so tests sharing a settings file never
        // see each other's bindings.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        mRegistry.SetPath(("Quillvane\\KeyboardTest\\" + name).c_str());
    }
    void TearDown() override { script::Reset(); }

    int32_t Stored(const char* name) {
        mRegistry.Open();
        const bool exists = mRegistry.Exists(name);
        const int32_t value = mRegistry.ReadInt(name);
        mRegistry.Close();
        // The marker for a missing value lies outside the scan codes, so it cannot be taken for a
        // stored binding; 0 would not do, as it is accepted as one.
        return exists ? value : -12345;
    }
    // Closes the key again, so that the manager made afterwards opens it for itself.
    void Store(const char* name, int32_t value) {
        mRegistry.Open();
        mRegistry.WriteInt(name, value);
        mRegistry.Close();
    }

    Registry mRegistry;
};

TEST_F(KeyboardTest, KeyNamesFollowTheTable) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {1, "ESC"},       {11, "0"},           {41, "`"},           {43, "\\"},
        {55, "* (KEYPAD)"}, {84, "???"},       {0, "???"},          {141, "= (KEYPAD)"},
        {162, "PAUSE"},   {197, "PAUSE"},      {200, "UP ARROW"},   {227, "WAKE"},
        {237, "MEDIA SELECT"}, {238, "???"},   {255, "???"},        {-1, "???"},
        {256, "???"},     {100000, "???"},
    };
    InputManager input(nullptr, &mRegistry);
    Keyboard* keyboard = input.GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    for (const Case& c : cases) EXPECT_STREQ(keyboard->KeyName(c.code), c.name) << "code " << c.code;

    int named = 0;
    for (int code = 0; code < Keyboard::kKeyCount; ++code)
        if (std::strcmp(Keyboard::NameOfKey(code), "???") != 0) ++named;
    // Pins the size of the whole table, so a name added or lost anywhere fails here. Codes are
    // counted, not distinct names, so PAUSE counts twice.
    EXPECT_EQ(named, 129);
}

TEST_F(KeyboardTest, EveryNamedKeyHasAnSdlScancodeBothWays) {
    for (int code = 0; code < Keyboard::kKeyCount; ++code) {
        if (std::strcmp(Keyboard::NameOfKey(code), "???") == 0) continue;
        // SDL has no scancode for the wake key, so it can never be reported.
        if (code == 227) continue;
        const int sdl = platform::SdlScancodeFromScanCode(code);
        EXPECT_NE(sdl, 0) << Keyboard::NameOfKey(code);
        // The way back must give the same code, so no two named keys may share an SDL scancode,
        // not even the two called PAUSE.
        EXPECT_EQ(platform::ScanCodeFromSdlScancode(sdl), code) << Keyboard::NameOfKey(code);
    }
}

TEST_F(KeyboardTest, DefaultBindingsWithoutSettings) {
    InputManager input(nullptr, nullptr);
    // In binding order: up, down, left, right, then the two actions.
    const int32_t expected[kBindingCount] = {200, 208, 203, 205, 28, 57};
    for (int i = 0; i < kBindingCount; ++i) EXPECT_EQ(input.GetKeyboard()->mKeyBindings[i], expected[i]);
}

TEST_F(KeyboardTest, BindingsAreSavedAtExitAndReadAtTheNextStart) {
    {
        InputManager input(nullptr, &mRegistry);
        int32_t* bindings = input.GetKeyboard()->mKeyBindings;
        const int32_t remapped[kBindingCount] = {17, 31, 30, 32, 29, 42};
        // Changes the array in place, with no call that could tell the manager; the save at exit
        // has to pick up whatever is there.
        std::memcpy(bindings, remapped, sizeof remapped);
        EXPECT_EQ(Stored("KeyUp"), -12345) << "nothing is written before exit";
    }
    EXPECT_EQ(Stored("KeyUp"), 17);
    EXPECT_EQ(Stored("KeyDown"), 31);
    EXPECT_EQ(Stored("KeyLeft"), 30);
    EXPECT_EQ(Stored("KeyRight"), 32);
    EXPECT_EQ(Stored("KeyAction1"), 29);
    EXPECT_EQ(Stored("KeyAction2"), 42);

    // A fresh manager has only the stored values to go by, which proves the reading half.
    InputManager again(nullptr, &mRegistry);
    const int32_t* bindings = again.GetKeyboard()->mKeyBindings;
    EXPECT_EQ(bindings[kBindUp], 17);
    EXPECT_EQ(bindings[kBindAction2], 42);
}

TEST_F(KeyboardTest, OnlyStoredValuesReplaceDefaultsAndBadOnesAreIgnored) {
    Store("KeyAction2", 30);
    Store("KeyUp", 999);    // no such scan code
    Store("KeyDown", -4);
    Store("KeyLeft", 0);    // a scan code, if not a key
    InputManager input(nullptr, &mRegistry);
    const int32_t* bindings = input.GetKeyboard()->mKeyBindings;
    // 999 and -4 are out of range, so the defaults 200 and 208 stand, while 0 passes the range
    // check and replaces 203. Each binding is judged by itself: a bad one does not discard the
    // rest.
    EXPECT_EQ(bindings[kBindUp], 200);
    EXPECT_EQ(bindings[kBindDown], 208);
    EXPECT_EQ(bindings[kBindLeft], 0);
    EXPECT_EQ(bindings[kBindRight], 205);
    EXPECT_EQ(bindings[kBindAction1], 28);
    EXPECT_EQ(bindings[kBindAction2], 30);
}

TEST_F(KeyboardTest, StateIsReadEachStep) {
    InputManager input(nullptr, nullptr);
    Keyboard* keyboard = input.GetKeyboard();
    script::SetKey(28, true);
    script::SetKey(200, true);
    input.Poll();
    // A held key is stored as 0x80, not 1, so code that reads mKeyState directly must not compare
    // with true.
    EXPECT_EQ(keyboard->mKeyState[28], 0x80);
    EXPECT_TRUE(keyboard->KeyDown(200));
    EXPECT_FALSE(keyboard->KeyDown(57));
    EXPECT_TRUE(keyboard->ActionHeld());

    script::SetKey(28, false);
    input.Poll();
    EXPECT_FALSE(keyboard->KeyDown(28));
    // Key 200 is still down but is bound to a direction, so it counts for AnyKeyDown and not for
    // ActionHeld.
    EXPECT_FALSE(keyboard->ActionHeld());
    EXPECT_TRUE(keyboard->AnyKeyDown());
}

TEST_F(KeyboardTest, LostKeyboardReadsAsNoKeyAndIsAcquiredAgain) {
    InputManager input(nullptr, nullptr);
    Keyboard* keyboard = input.GetKeyboard();
    script::SetKey(57, true);
    input.Poll();
    ASSERT_TRUE(keyboard->KeyDown(57));

    const int acquiresBefore = script::KeyboardAcquireCount();
    script::SetKeyboardLost(true);
    input.Poll();
    EXPECT_FALSE(keyboard->AnyKeyDown());
    // One attempt for each Poll, with no retry loop inside the step.
    EXPECT_EQ(script::KeyboardAcquireCount(), acquiresBefore + 1);

    script::SetKeyboardLost(false);
    input.Poll();
    // The script still holds key 57 down, so it shows again without a new press.
    EXPECT_TRUE(keyboard->KeyDown(57));
}

TEST_F(KeyboardTest, KeysReadReleasedWhileTheWindowIsInTheBackground) {
    InputManager input(nullptr, nullptr);
    script::SetKey(203, true);
    script::SetFocused(false);
    input.Poll();
    EXPECT_FALSE(input.GetKeyboard()->AnyKeyDown());
    script::SetFocused(true);
    input.Poll();
    EXPECT_TRUE(input.GetKeyboard()->KeyDown(203));
}

TEST_F(KeyboardTest, OutOfRangeScanCodesAreNeverDown) {
    InputManager input(nullptr, nullptr);
    // Every valid code is down, so a false answer below can come only from the range check, not
    // from a key that happens to be up.
    for (int code = 0; code < 256; ++code) script::SetKey(code, true);
    input.Poll();
    Keyboard* keyboard = input.GetKeyboard();
    EXPECT_TRUE(keyboard->KeyDown(255));
    EXPECT_FALSE(keyboard->KeyDown(256));
    EXPECT_FALSE(keyboard->KeyDown(-1));
    EXPECT_FALSE(keyboard->KeyDown(1 << 30));
}

}  // namespace
