// The headless window and its script, and opening web addresses.
#include <gtest/gtest.h>

#include "platform/InputDevices.h"
#include "platform/OpenUrl.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "platform/WindowScript.h"

namespace {

namespace ws = platform::windowscript;

// The script behind ws is shared by the whole process, so it is reset before each test and again
// afterwards. Otherwise a recorded title, a queued event or a forced failure would carry over to
// the next test.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ws::Reset();
        platform::urlscript::Reset();
    }
    void TearDown() override { ws::Reset(); }

    // Returns null when the script makes creation fail, and hands that on to the test unchecked.
    std::unique_ptr<platform::Window> Make(bool fullscreen = false) {
        platform::WindowSettings settings;
        settings.title = "Trundlebowl";
        settings.width = 800;
        settings.height = 600;
        settings.fullscreen = fullscreen;
        return platform::CreateWindow(settings);
    }
};

TEST_F(WindowTest, TheHeadlessWindowRecordsWhatIsAskedOfIt) {
    auto window = Make();
    ASSERT_NE(window, nullptr);
    // There is no system window behind this one, so callers must cope with a null handle.
    EXPECT_EQ(window->NativeHandle(), nullptr);
    EXPECT_EQ(ws::Title(), "Trundlebowl");
    EXPECT_EQ(ws::WindowsAlive(), 1);
    window->SetTitle("Other");
    EXPECT_EQ(ws::Title(), "Other");
    window->SetCursor(platform::CursorShape::Hand);
    EXPECT_EQ(ws::Cursor(), platform::CursorShape::Hand);
    window->CaptureMouse(true);
    // Capturing again while the mouse is held does not count as a new capture, and a single
    // release ends it, so captures do not nest.
    window->CaptureMouse(true);
    EXPECT_TRUE(ws::Captured());
    EXPECT_EQ(ws::CaptureCount(), 1);
    window->CaptureMouse(false);
    EXPECT_FALSE(ws::Captured());
    // The new mode must show both in the window's own answers and in what the script recorded.
    EXPECT_TRUE(window->SetMode(true, 1024, 768));
    EXPECT_TRUE(window->Fullscreen());
    EXPECT_EQ(window->Width(), 1024);
    EXPECT_TRUE(ws::Fullscreen());
    window.reset();
    EXPECT_EQ(ws::WindowsAlive(), 0);
}

TEST_F(WindowTest, ScriptedEventsArriveInOrderForTheWindow) {
    auto window = Make();
    ws::MoveMouse(-3, 4);
    ws::PressKey(platform::kVkReturn);
    ws::RequestClose();
    // The move makes two events, setting the cursor and moving. Return makes two, down and
    // character, with no release, and the close request is the fifth.
    EXPECT_EQ(ws::PendingEvents(), 5);
    platform::WindowEvent e;
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, platform::WindowEventType::SetCursor);
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, platform::WindowEventType::MouseMove);
    EXPECT_EQ(e.x, -3);
    // Events carry the window that took them.
    EXPECT_EQ(e.window, window.get());
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, platform::WindowEventType::KeyDown);
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, platform::WindowEventType::Char);
    EXPECT_EQ(e.key, 13);
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, platform::WindowEventType::Close);
    EXPECT_FALSE(window->PollEvent(e));
}

TEST_F(WindowTest, ThePointerIsOverTheWindowOnlyWhenTheScriptSaysSo) {
    auto window = Make();
    EXPECT_EQ(platform::WindowUnderPointer(), nullptr);
    ws::SetPointerOverWindow(true);
    EXPECT_EQ(platform::WindowUnderPointer(), window.get());
    // The script still says that the pointer is over the window. Once the window is gone the
    // answer must be null all the same, or callers would be handed a dangling pointer.
    window.reset();
    EXPECT_EQ(platform::WindowUnderPointer(), nullptr);
}

TEST_F(WindowTest, AWindowInTheBackgroundTakesTheInputDevicesWithIt) {
    auto window = Make();
    auto devices = platform::CreateHeadlessInputDevices();
    ASSERT_TRUE(devices->Start());
    ASSERT_TRUE(devices->OpenKeyboard());
    EXPECT_EQ(devices->AcquireKeyboard(), platform::InputResult::Ok);
    // The focus of the window decides for the devices. The keyboard was acquired a moment ago, yet
    // acquiring it in the background answers NotAcquired until the focus is back.
    ws::Focus(false);
    EXPECT_EQ(devices->AcquireKeyboard(), platform::InputResult::NotAcquired);
    ws::Focus(true);
    EXPECT_EQ(devices->AcquireKeyboard(), platform::InputResult::Ok);
}

TEST_F(WindowTest, MakingAWindowCanBeMadeToFail) {
    // The reset in TearDown clears this, so later tests get their windows again.
    ws::SetCreateFails(true);
    EXPECT_EQ(Make(), nullptr);
}

TEST_F(WindowTest, OnlyWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org", true},   {"HTTPS://example.org/a?b=c", true}, {"https://", false},
        {"http:/x", false},             {"file:///etc/passwd", false},       {"--new-window", false},
        {"javascript:alert(1)", false}, {"", false},                         {"ftp://example.org", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::IsOpenableUrl(c.url), c.openable) << c.url;
        // OpenUrl applies the same test itself, so callers need not ask first. Refused addresses
        // are recorded too, which is why the count below equals the number of cases.
        EXPECT_EQ(platform::OpenUrl(c.url), c.openable) << c.url;
    }
    // The headless backend opens nothing, but remembers every request.
    EXPECT_EQ(platform::urlscript::Requested().size(), std::size(cases));
    // An address of the right form can still fail to open, and OpenUrl has to report that.
    platform::urlscript::SetOpenResult(false);
    EXPECT_FALSE(platform::OpenUrl("http://example.org"));
}

}  // namespace

namespace {

// A window goes at its usual corner when it fits there, else where it lies
// wholly on the desktop; one larger than the desktop keeps its title bar
// and left edge on it.
TEST(WindowPlacementTest, AWindowLiesOnTheDesktop) {
    // The desktop is given as left, top, width and height, the frame as the thickness of its
    // edges. The size and the expected position are those of the area inside the frame, so a frame
    // flush with the desktop's corner puts that area at 4, 24.
    struct Case {
        const char* what;
        platform::DesktopArea desktop;
        platform::FrameEdges frame;
        int32_t w, h, x, y;
    };
    // The usual corner is 64, 64 from the desktop's own origin, so a panel 30 high moves it to 94.
    // A width of 1000 would end at 1064 on a desktop of 1024, so x goes back to 1024 - 1000 = 24
    // while y stays. With a frame, 1024 needs 1032, more than there is, so the left and top edges
    // win.
    const Case cases[] = {
        {"fits at the corner", {0, 0, 1920, 1080}, {4, 24, 4, 4}, 800, 600, 64, 64},
        {"as big as the desktop, no frame", {0, 0, 1024, 768}, {}, 1024, 768, 0, 0},
        {"as big as the desktop, framed", {0, 0, 1024, 768}, {4, 24, 4, 4}, 1024, 768, 4, 24},
        {"just wider than the room past the corner", {0, 0, 1024, 768}, {}, 1000, 600, 24, 64},
        {"a desktop with a panel on top", {0, 30, 1024, 738}, {}, 800, 600, 64, 94},
        {"a second screen", {1920, 0, 1280, 1024}, {}, 1280, 1024, 1920, 0},
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output that was not written is noticed.
        int32_t x = -1, y = -1;
        platform::PlaceOnDesktop(c.desktop, c.frame, c.w, c.h, x, y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

}  // namespace
