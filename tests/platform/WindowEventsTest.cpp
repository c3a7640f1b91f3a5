// The rules that turn what a windowing system reports into the game's window
// events, the same for the real window and the headless script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/WindowEvents.h"

namespace {

using platform::WindowEvent;
using platform::WindowEventQueue;
using platform::WindowEventType;

// Turns an event into a short text, so that a whole sequence can be compared as one list and a
// failure prints readably. The switch has no default, which lets the compiler warn when a new
// event type is missing here; the question mark is for a value outside the enum.
std::string Describe(const WindowEvent& e) {
    switch (e.type) {
        case WindowEventType::Close: return "close";
        case WindowEventType::ActivateApp: return e.active ? "activate" : "deactivate";
        case WindowEventType::KillFocus: return "killfocus";
        case WindowEventType::SetCursor: return "setcursor";
        case WindowEventType::KeyDown: return "down " + std::to_string(e.key) + (e.repeat ? " r" : "");
        case WindowEventType::KeyUp: return "up " + std::to_string(e.key);
        case WindowEventType::Char: return "char " + std::to_string(e.key);
        case WindowEventType::SysKeyDown: return "sysdown " + std::to_string(e.key);
        case WindowEventType::SysKeyUp: return "sysup " + std::to_string(e.key);
        case WindowEventType::MouseMove: return "move " + std::to_string(e.x) + "," + std::to_string(e.y);
        case WindowEventType::MouseDown: return "press " + std::to_string(e.button);
        case WindowEventType::MouseUp: return "release " + std::to_string(e.button);
        case WindowEventType::MouseWheel: return "wheel " + std::to_string(e.wheelDelta);
    }
    return "?";
}

// Empties the queue in arrival order, so a second call returns just what was added since.
std::vector<std::string> Drain(WindowEventQueue& q) {
    std::vector<std::string> out;
    WindowEvent e;
    while (q.Pop(e)) out.push_back(Describe(e));
    return out;
}

using Strings = std::vector<std::string>;

TEST(WindowEventsTest, KeysThatTypeAControlCharacterGiveOne) {
    struct Case {
        int vk;
        Strings expected;
    };
    // Keys whose code is also a control character give a Char straight after the KeyDown. A letter
    // gives none, because its character comes through Text and would otherwise arrive twice. Code
    // 0 produces nothing.
    const Case cases[] = {
        {platform::kVkBack, {"down 8", "char 8"}},
        {platform::kVkTab, {"down 9", "char 9"}},
        {platform::kVkReturn, {"down 13", "char 13"}},
        {platform::kVkEscape, {"down 27", "char 27"}},
        {'A', {"down 65"}},
        {platform::kVkLeft, {"down 37"}},
        {0, {}},  // a key the game has no code for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        WindowEventQueue q;
        q.Key(c.vk, true, false, false);
        EXPECT_EQ(Drain(q), c.expected);
    }
}

TEST(WindowEventsTest, HeldKeysRepeatWithTheirCharacters) {
    WindowEventQueue q;
    q.Key(platform::kVkBack, true, false, false);
    // The arguments after the code are down, repeat and Alt. A repeat brings its character again,
    // so holding Backspace goes on deleting; the release brings none.
    q.Key(platform::kVkBack, true, true, false);
    q.Key(platform::kVkBack, false, false, false);
    EXPECT_EQ(Drain(q), (Strings{"down 8", "char 8", "down 8 r", "char 8", "up 8"}));
}

TEST(WindowEventsTest, AltMakesSystemKeysWithoutCharacters) {
    WindowEventQueue q;
    // Alt itself, code 18, is a system key too, on the way down and on the way up. Return loses
    // its character 13 while Alt is held, and the typed x is dropped.
    q.Key(platform::kVkMenu, true, false, true);
    q.Key(platform::kVkReturn, true, false, true);
    q.Text("x", true);
    q.Key(platform::kVkReturn, false, false, true);
    q.Key(platform::kVkMenu, false, false, true);
    EXPECT_EQ(Drain(q), (Strings{"sysdown 18", "sysdown 13", "sysup 13", "sysup 18"}));
}

TEST(WindowEventsTest, TextGivesOneCharacterPerLetterUpTo255) {
    WindowEventQueue q;
    q.Text("a Z", false);
    // The two bytes decode as 3 * 64 + 41 = 233, which fits in one byte. The euro sign below is
    // 8364 and is left out.
    q.Text("\xC3\xA9", false);          // é, 233
    q.Text("\xE2\x82\xAC", false);      // the euro sign is beyond 255
    q.Text("\x01\x7F", false);          // control bytes come from keys only
    q.Text("\xC3", false);              // a broken sequence
    q.Text(nullptr, false);
    EXPECT_EQ(Drain(q), (Strings{"char 97", "char 32", "char 90", "char 233"}));
}

TEST(WindowEventsTest, TheSecondPressOfADoubleClickIsDropped) {
    WindowEventQueue q;
    // The third argument is the click count. Presses with an even count are dropped and their
    // releases are kept, so counts 1 and 2 give one press and two releases, and count 3 is a press
    // again. Button 1 at count 4 is dropped by the same rule.
    q.Button(0, true, 1, 5, 5);
    q.Button(0, false, 1, 5, 5);
    q.Button(0, true, 2, 5, 5);
    q.Button(0, false, 2, 5, 5);
    q.Button(0, true, 3, 5, 5);  // a third quick press counts again
    q.Button(1, true, 4, 5, 5);
    q.Button(7, true, 1, 5, 5);  // not a button the game knows
    EXPECT_EQ(Drain(q), (Strings{"press 0", "release 0", "release 0", "press 0"}));
}

TEST(WindowEventsTest, MotionStaysSignedAndTheWheelCountsNotches) {
    WindowEventQueue q;
    // The value -70000 does not fit in 16 bits, so the coordinates must not be packed into a word
    // each. A move asks for the cursor first.
    q.Motion(-12, -70000);
    q.Wheel(1);
    // One notch is 120, so three notches down give -360; a turn of zero gives no event.
    q.Wheel(-3);
    q.Wheel(0);
    EXPECT_EQ(Drain(q), (Strings{"setcursor", "move -12,-70000", "wheel 120", "wheel -360"}));
}

TEST(WindowEventsTest, LosingTheFocusDeactivatesAndKillsTheFocus) {
    WindowEventQueue q;
    // Losing the focus gives two events in a fixed order, while gaining it gives one.
    q.Focus(false);
    q.Focus(true);
    q.Close();
    q.PointerEntered();
    EXPECT_EQ(Drain(q), (Strings{"deactivate", "killfocus", "activate", "close", "setcursor"}));
}

}  // namespace
