// The real window on SDL's offscreen driver: made for OpenGL, and turning
// SDL's events into the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "platform/WindowSdlTesting.h"
#include "platform/gl/GlTestWindow.h"

namespace {

namespace st = platform::sdlwindowtest;
using platform::WindowEvent;
using platform::WindowEventType;

// Makes a fresh 640 by 480 window for each test. Tests post SDL events with the helpers in st and
// read the translated ones back through Drain, checking them by index, so an extra or missing
// event shows in the size check first.
class WindowSdlTest : public testing::Test {
protected:
    void SetUp() override {
        platform::WindowSettings settings;
        settings.title = "Trundlebowl";
        settings.className = "VireonWindow";
        settings.width = 640;
        settings.height = 480;
        mWindow = platform::CreateSdlWindow(settings);
        // FAIL and GTEST_SKIP both return from SetUp, and the test body is then not run, so the
        // tests can use mWindow without a null check. MissingIsFailure decides whether a machine
        // without a usable driver counts as an error.
        if (!mWindow) {
            if (platform::MissingIsFailure()) FAIL() << "no SDL window on this video driver";
            GTEST_SKIP() << "no SDL window on this video driver";
        }
        // Left in the queue, these would shift every index the tests use.
        Drain();  // whatever the driver sent on creation
    }

    // Polls until the window has nothing more to give. The point at which a test calls this
    // matters, since text is judged by the modifiers held at that moment.
    std::vector<WindowEvent> Drain() {
        std::vector<WindowEvent> out;
        WindowEvent e;
        while (mWindow->PollEvent(e)) out.push_back(e);
        return out;
    }

    std::unique_ptr<platform::Window> mWindow;
};

TEST_F(WindowSdlTest, IsMadeForOpenGlAtTheGivenSize) {
    EXPECT_NE(mWindow->NativeHandle(), nullptr);
    EXPECT_EQ(mWindow->Width(), 640);
    EXPECT_EQ(mWindow->Height(), 480);
    EXPECT_FALSE(mWindow->Fullscreen());
    mWindow->SetTitle("Other");
    // The window has no getter for these in use here; the calls just have to come back on a driver
    // without a screen.
    for (auto shape : {platform::CursorShape::Arrow, platform::CursorShape::Wait, platform::CursorShape::Hand,
                       platform::CursorShape::IBeam, platform::CursorShape::Blank})
        mWindow->SetCursor(shape);
    mWindow->CaptureMouse(true);
    mWindow->CaptureMouse(false);
}

TEST_F(WindowSdlTest, KeysBecomeVirtualKeysWithMadeUpCharacters) {
    st::PostKey(*mWindow, st::KeycodeFromName("Return"), true);
    // The last argument marks a repeat, which brings its own character like the first press.
    st::PostKey(*mWindow, st::KeycodeFromName("Return"), true, st::kNone, true);
    st::PostKey(*mWindow, st::KeycodeFromName("Return"), false);
    st::PostKey(*mWindow, st::KeycodeFromName("A"), true, st::kShift);
    st::PostText(*mWindow, "A");
    const auto events = Drain();
    // Return gives down and char, then down and char again for the repeat, then up. The A key
    // gives a down without a character, and the posted text supplies the seventh event.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].type, WindowEventType::KeyDown);
    EXPECT_EQ(events[0].key, platform::kVkReturn);
    EXPECT_EQ(events[1].type, WindowEventType::Char);
    EXPECT_EQ(events[1].key, 13);
    EXPECT_TRUE(events[2].repeat);
    EXPECT_EQ(events[4].type, WindowEventType::KeyUp);
    // The key code of a letter is its capital with or without Shift; the typed character comes
    // from the text event.
    EXPECT_EQ(events[5].key, 'A');
    EXPECT_EQ(events[6].type, WindowEventType::Char);
    EXPECT_EQ(events[6].key, 'A');
    EXPECT_EQ(events[6].window, mWindow.get());
}

TEST_F(WindowSdlTest, AltKeysAreSystemKeys) {
    st::PostKey(*mWindow, st::KeycodeFromName("Left Alt"), true, st::kLeftAlt);
    st::PostKey(*mWindow, st::KeycodeFromName("Return"), true, st::kLeftAlt);
    // Text is checked against the modifiers held when it is taken.
    st::PostText(*mWindow, "x", st::kLeftAlt);
    // Taken now, while the left Alt still counts as held. Posting the rest first would change the
    // modifiers, and the x would be judged by the wrong ones.
    auto events = Drain();
    st::PostKey(*mWindow, st::KeycodeFromName("Return"), false, st::kLeftAlt);
    // The release of Alt no longer carries the modifier, yet it must still come out as a system
    // key, which events[3] checks.
    st::PostKey(*mWindow, st::KeycodeFromName("Left Alt"), false);
    // The right Alt types the third level of many layouts.
    st::PostText(*mWindow, "@", st::kRightAlt);
    for (const WindowEvent& e : Drain()) events.push_back(e);
    // SDL keeps the modifiers for the whole process, so a right Alt left on would reach the next
    // test.
    st::PostText(*mWindow, "", st::kNone);  // let go of the modifiers again
    Drain();
    // Alt down, Return down, Return up, Alt up and the @. The x is missing, and so is the
    // character of Return.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, WindowEventType::SysKeyDown);
    EXPECT_EQ(events[0].key, platform::kVkMenu);
    EXPECT_EQ(events[1].type, WindowEventType::SysKeyDown);
    EXPECT_EQ(events[1].key, platform::kVkReturn);
    EXPECT_EQ(events[2].type, WindowEventType::SysKeyUp);
    EXPECT_EQ(events[3].type, WindowEventType::SysKeyUp);
    EXPECT_EQ(events[3].key, platform::kVkMenu);
    EXPECT_EQ(events[4].type, WindowEventType::Char);
    EXPECT_EQ(events[4].key, '@');
}

TEST_F(WindowSdlTest, MouseButtonsMotionAndWheel) {
    st::PostMotion(*mWindow, -20, 500);
    // SDL numbers the buttons 1 left, 2 middle and 3 right, which is not the game's numbering.
    st::PostButton(*mWindow, 3, true, 1, 10, 20);   // right
    st::PostButton(*mWindow, 3, false, 1, 10, 20);
    st::PostButton(*mWindow, 3, true, 2, 10, 20);   // a double click's second press
    st::PostButton(*mWindow, 2, true, 1, 1, 2);     // middle
    st::PostButton(*mWindow, 4, true, 1, 1, 2);     // a side button the game has none of
    st::PostWheel(*mWindow, 2);
    // The flag marks a flipped wheel, so this one notch arrives as -120.
    st::PostWheel(*mWindow, 1, true);
    const auto events = Drain();
    // The motion gives two events, the right button two, the middle one and the wheel two. The
    // double click's second press and the side button give none.
    ASSERT_EQ(events.size(), 7u);
    // A move shows the current cursor first.
    EXPECT_EQ(events[0].type, WindowEventType::SetCursor);
    EXPECT_EQ(events[1].type, WindowEventType::MouseMove);
    EXPECT_EQ(events[1].x, -20);
    EXPECT_EQ(events[1].y, 500);
    EXPECT_EQ(events[2].type, WindowEventType::MouseDown);
    EXPECT_EQ(events[2].button, platform::kMouseRight);
    EXPECT_EQ(events[2].x, 10);
    EXPECT_EQ(events[3].type, WindowEventType::MouseUp);
    EXPECT_EQ(events[4].button, platform::kMouseMiddle);
    EXPECT_EQ(events[5].wheelDelta, 240);
    EXPECT_EQ(events[6].wheelDelta, -120);
}

TEST_F(WindowSdlTest, CloseFocusAndQuit) {
    st::PostFocus(*mWindow, false);
    st::PostFocus(*mWindow, true);
    st::PostClose(*mWindow);
    st::PostQuit();
    const auto events = Drain();
    // Two events for losing the focus, one for gaining it, one for the close and one for the quit.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, WindowEventType::ActivateApp);
    EXPECT_FALSE(events[0].active);
    EXPECT_EQ(events[1].type, WindowEventType::KillFocus);
    EXPECT_TRUE(events[2].active);
    EXPECT_EQ(events[3].type, WindowEventType::Close);
    // A quit is addressed to the program and not to a window, yet it arrives as Close, so the game
    // has one way of being asked to end.
    EXPECT_EQ(events[4].type, WindowEventType::Close);
}

}  // namespace
