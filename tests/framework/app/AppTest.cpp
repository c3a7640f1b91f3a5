// The App's start-up, settings, window events, screen mode, cursor and
// activation.
#include <cstring>

#include "AppFixture.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Registry.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "framework/util/String.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::WindowEvent;
using platform::WindowEventType;
using Log = std::vector<std::string>;

// Sets the type and key alone; the other fields keep their WindowEvent defaults, so tests that
// need a window, an activation state or a position fill those in themselves.
WindowEvent Event(WindowEventType type, int key = 0) {
    WindowEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// Has no App of its own: the tests construct theirs, so they can prepare the registry or the
// window script first and can check what construction and destruction do.
class AppTest : public AppFixture {
protected:
    // Settings written the way an earlier run would have left them.
    void WriteSettings(const char* subKey, bool fullscreen, int32_t width, int32_t height) {
        // Uses a Registry separate from the App's and closes it before any App reads. The value
        // names must match those LoadSettings asks for, or the saved size would never show up in
        // place of 640 by 480.
        Registry registry;
        registry.SetPath(subKey);
        registry.Open();
        registry.WriteBool("Fullscreen", fullscreen);
        registry.WriteInt("Screen Width", width);
        registry.WriteInt("Screen Height", height);
        registry.Close();
    }
};

TEST_F(AppTest, ConstructionSetsTheDefaultsAndTheInstance) {
    App app;
    EXPECT_EQ(App::Instance, &app);
    EXPECT_STREQ(App::mCurrentStep, "(none)");
    EXPECT_STREQ(App::mCurrentObject, "App");
    EXPECT_STREQ(App::mCurrentOperation, "Startup");
    EXPECT_EQ(app.mWidth, 640);
    EXPECT_EQ(app.mHeight, 480);
    EXPECT_FALSE(app.mFullscreen);
    EXPECT_TRUE(app.mActive);
    EXPECT_EQ(app.mUpdateRate, 100);
    EXPECT_EQ(app.mDrawRate, 75);
    EXPECT_FLOAT_EQ(app.mMouseScaleX, 1.0f);
    EXPECT_NE(app.mRegistry, nullptr);
    EXPECT_NE(app.mGadgetManager, nullptr);
}

TEST_F(AppTest, TheInstanceGoesWithTheApp) {
    { App app; }
    // The braces above end the App's life first, so the destructor itself has to reset Instance;
    // otherwise it would point at a dead object.
    EXPECT_EQ(App::Instance, nullptr);
}

TEST_F(AppTest, InitializeRunsEveryStepAndMakesTheServices) {
    App app;
    // Set before Initialize, which builds the registry path from it: "Test\\Init" becomes
    // "SOFTWARE\\Test\\Init".
    app.mRegistrySubKey = "Test\\Init";
    // The first dash stands at index 4, so "big " is dropped from the folder name, while the later
    // " -x" stays part of it. mCommandLine keeps the whole string.
    ASSERT_TRUE(app.Initialize(nullptr, "big -textures\\hi -x"));
    EXPECT_STREQ(App::mCurrentStep, "App::Initialize(Ok)");
    EXPECT_STREQ(app.mWindowClass, "VireonWindow");
    EXPECT_EQ(app.mRegistry->Path(), "SOFTWARE\\Test\\Init");
    EXPECT_NE(app.mWindow, nullptr);
    EXPECT_NE(app.mSound, nullptr);
    EXPECT_NE(app.mMusic, nullptr);
    EXPECT_NE(app.mInput, nullptr);
    ASSERT_NE(app.mGraphics, nullptr);
    EXPECT_FALSE(app.mGraphics->mFailed);
    // Everything after the first '-' names the texture folder.
    EXPECT_EQ(app.mCommandLine, "big -textures\\hi -x");
    EXPECT_TRUE(app.mGraphics->mHasTextureDirectory);
    EXPECT_EQ(app.mGraphics->mTextureDirectory, "textures\\hi -x");
    EXPECT_EQ(platform::windowscript::WindowsMade(), 1);
    EXPECT_EQ(platform::windowscript::Width(), 640);
    EXPECT_FALSE(app.mQuit);
}

TEST_F(AppTest, AStartWithoutAWindowFailsWithTheMessage) {
    // With window creation scripted to fail, the step text stays at the point the start had
    // reached, exactly one message box appears, and Initialize returns false with mQuit set.
    platform::windowscript::SetCreateFails(true);
    App app;
    EXPECT_FALSE(app.Initialize(nullptr, nullptr));
    EXPECT_TRUE(app.mQuit);
    EXPECT_STREQ(App::mCurrentStep, "App::Initialize(11)");
    const auto& boxes = platform::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "OpenGL Initialization Error");
    EXPECT_NE(boxes[0].text.find("Trundlebowl was not able to initialize OpenGL!"), std::string::npos);
    // A failed start needs an exit code above zero, because zero conventionally means success to
    // whoever launched the process.
    EXPECT_GT(App::kExitStartupFailed, 0);
}

// A device that cannot be made in any vertex-processing mode.
class NoDeviceApp : public App {
public:
    // mGraphics ends up non-null although all three creation attempts are set to fail, so
    // Initialize cannot rely on a null pointer to notice the failure. The device itself is handed
    // over through the unique_ptr.
    void CreateGraphics() override {
        platform::HeadlessRenderConfig config;
        config.createFails[0] = config.createFails[1] = config.createFails[2] = true;
        mGraphics = new Graphics(this, false, std::make_unique<platform::HeadlessRenderDevice>(config));
    }
};

TEST_F(AppTest, AGraphicsDeviceThatCannotBeMadeEndsTheStart) {
    NoDeviceApp app;
    EXPECT_FALSE(app.Initialize(nullptr, nullptr));
    EXPECT_TRUE(app.mQuit);
    const auto& boxes = platform::RecordedMessageBoxes();
    // An assertion that stops the test, because back() on an empty vector is undefined. Only the
    // last box is compared, so earlier boxes would not break the test.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, "OpenGL Initialization Error");
}

TEST_F(AppTest, SettingsLoadWhenPresentAndKeepTheirDefaultsOtherwise) {
    {
        App app;
        app.mRegistrySubKey = "Test\\Missing";
        // LoadSettings is called here without Initialize, so the test has to pass the sub key to
        // the registry itself.
        app.mRegistry->SetPath(app.mRegistrySubKey.c_str());
        app.LoadSettings();
        EXPECT_EQ(app.mWidth, 640);
        EXPECT_EQ(app.mHeight, 480);
        EXPECT_FALSE(app.mFullscreen);
    }
    // Values that all differ from the defaults of 640, 480 and windowed, so a setting that was not
    // read cannot pass unnoticed.
    WriteSettings("Test\\Saved", true, 1024, 768);
    {
        App app;
        app.mRegistry->SetPath("Test\\Saved");
        app.LoadSettings();
        EXPECT_EQ(app.mWidth, 1024);
        EXPECT_EQ(app.mHeight, 768);
        EXPECT_TRUE(app.mFullscreen);
    }
    // A size no screen can have keeps the default instead.
    WriteSettings("Test\\Broken", false, 0, -600);
    {
        App app;
        app.mRegistry->SetPath("Test\\Broken");
        app.LoadSettings();
        EXPECT_EQ(app.mWidth, 640);
        EXPECT_EQ(app.mHeight, 480);
    }
}

TEST_F(AppTest, QuitSetsTheFlagAndSavesTheScreenSettings) {
    {
        App app;
        app.mRegistry->SetPath("Test\\Quit");
        app.mWidth = 800;
        app.mHeight = 600;
        // Quit does the saving, not just the flag: the size set above must be in the registry by
        // the time the second App reads it.
        app.Quit();
        EXPECT_TRUE(app.mQuit);
    }
    // A fresh App starts at 640 by 480, so 800 by 600 can only have come from what the first one
    // stored.
    App again;
    again.mRegistry->SetPath("Test\\Quit");
    again.LoadSettings();
    EXPECT_EQ(again.mWidth, 800);
    EXPECT_EQ(again.mHeight, 600);
}

TEST_F(AppTest, CloseSetsQuitAndKeysReachTheFocusedGadget) {
    App app;
    // Once added, the probe belongs to the gadget manager and is deleted along with the App, so
    // the test must not delete it.
    auto* probe = new ProbeGadget(&app, mLog, "g", 0, 0, 10, 10);
    app.mGadgetManager->Add(probe);
    Take();
    app.WindowProc(Event(WindowEventType::KeyDown, 'Q'));
    EXPECT_TRUE(Take().empty());  // nothing focused yet
    probe->SetFocus(true);
    app.WindowProc(Event(WindowEventType::KeyDown, platform::kVkLeft));
    app.WindowProc(Event(WindowEventType::Char, 'q'));
    app.WindowProc(Event(WindowEventType::KeyUp, platform::kVkLeft));
    // System keys never reach gadgets.
    app.WindowProc(Event(WindowEventType::SysKeyDown, 'F'));
    // 37 is the left arrow's virtual key code and 113 is the character 'q'. The 'Q' sent before
    // the focus was set and the system key 'F' leave no entry.
    EXPECT_EQ(Take(), (Log{"g:keydown 37", "g:char 113", "g:keyup 37"}));
    app.WindowProc(Event(WindowEventType::Close));
    EXPECT_TRUE(app.mQuit);
}

TEST_F(AppTest, AltEnterTogglesOncePerPress) {
    App app;
    app.CreateMainWindow();
    const WindowEvent enter = Event(WindowEventType::SysKeyDown, platform::kVkReturn);
    app.WindowProc(enter);
    EXPECT_TRUE(app.mFullscreen);
    EXPECT_TRUE(platform::windowscript::Fullscreen());
    // Held: the key repeats, the mode stays.
    app.WindowProc(enter);
    app.WindowProc(enter);
    EXPECT_TRUE(app.mFullscreen);
    // The release arms the toggle again. Without it the next press would count as one more repeat
    // and the mode would stay fullscreen.
    app.WindowProc(Event(WindowEventType::SysKeyUp, platform::kVkReturn));
    app.WindowProc(enter);
    EXPECT_FALSE(app.mFullscreen);
    EXPECT_FALSE(platform::windowscript::Fullscreen());
    EXPECT_EQ(platform::windowscript::Width(), 640);
}

TEST_F(AppTest, AltEnterFromScriptedKeys) {
    App app;
    app.CreateMainWindow();
    platform::windowscript::PressKey(platform::kVkMenu, true);
    platform::windowscript::PressKey(platform::kVkReturn, true);
    // A second Return without a release between. If it toggled too, the mode would be back in a
    // window and the check below would fail.
    platform::windowscript::PressKey(platform::kVkReturn, true, true);
    WindowEvent e;
    while (app.mWindow->PollEvent(e)) app.WindowProc(e);
    EXPECT_TRUE(app.mFullscreen);
}

TEST_F(AppTest, SwitchingTheScreenModeLetsGoOfTheMouse) {
    App app;
    app.CreateMainWindow();
    WindowEvent down;
    down.type = WindowEventType::MouseDown;
    // This App has no gadgets, yet the press still raises the capture count to 1: the capture does
    // not depend on hitting a gadget.
    app.WindowProc(down);
    EXPECT_EQ(app.mCaptureCount, 1);
    // No release event is sent, so the mode switch itself has to give up the capture and clear the
    // held flag.
    app.SetFullscreen(true);
    EXPECT_EQ(app.mCaptureCount, 0);
    EXPECT_FALSE(app.mHeld[0]);
}

TEST_F(AppTest, ActivationReachesEveryGadgetAndCancelsTheMouse) {
    App app;
    app.CreateMainWindow();
    auto* a = new ProbeGadget(&app, mLog, "a", 0, 0, 10, 10);
    auto* b = new ProbeGadget(&app, mLog, "b", 0, 0, 10, 10);
    app.mGadgetManager->Add(a);
    app.mGadgetManager->Add(b);
    b->Kill();  // killed gadgets hear it too
    Take();
    WindowEvent off;
    off.type = WindowEventType::ActivateApp;
    // The handler compares this with the App's own window, so it must be set for the event to
    // change mActive.
    off.window = app.mWindow;
    off.active = false;
    // Set by hand without a press, so that only the deactivation can be what clears it.
    app.mHeld[1] = true;
    app.WindowProc(off);
    EXPECT_FALSE(app.mActive);
    EXPECT_FALSE(app.mHeld[1]);
    EXPECT_EQ(Take(), (Log{"a:deactivate", "b:deactivate"}));
    WindowEvent on = off;
    on.active = true;
    app.WindowProc(on);
    EXPECT_TRUE(app.mActive);
    EXPECT_EQ(Take(), (Log{"a:activate", "b:activate"}));
    // Another window's activation only deactivates.
    WindowEvent other = on;
    other.window = nullptr;
    app.WindowProc(other);
    // The gadgets heard a deactivation, but mActive keeps the value from the last event that named
    // the App's own window.
    EXPECT_TRUE(app.mActive);
    EXPECT_EQ(Take(), (Log{"a:deactivate", "b:deactivate"}));
    // The gadgets were already told to deactivate just before and are told again: repeated notices
    // are not filtered out.
    app.WindowProc(Event(WindowEventType::KillFocus));
    EXPECT_EQ(Take(), (Log{"a:deactivate", "b:deactivate"}));
    // Once quitting, activation is ignored.
    app.mQuit = true;
    app.WindowProc(off);
    EXPECT_TRUE(app.mActive);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AppTest, BusyShowsTheWaitCursorInPlaceOfAnyOther) {
    App app;
    app.CreateMainWindow();
    app.SetMouseCursor(CursorKind::Hand);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Hand);
    // Busy is a count, not a flag. Two calls bring it to 2, and each needs its own SetBusy(false)
    // before another cursor can be shown.
    app.SetBusy(true);
    app.SetBusy(true);
    app.SetMouseCursor(CursorKind::Text);
    EXPECT_EQ(app.mCurrentCursor, CursorKind::Wait);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Wait);
    // The count drops from 2 to 1, so the request for Text below still yields Wait.
    app.SetBusy(false);
    app.SetMouseCursor(CursorKind::Text);
    EXPECT_EQ(app.mCurrentCursor, CursorKind::Wait);
    app.SetBusy(false);
    app.SetBusy(false);  // never below zero
    EXPECT_EQ(app.mBusyCount, 0);
    app.SetMouseCursor(CursorKind::Blank);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Blank);
    app.SetBusy(true);
    // Clears the count directly, without a matching SetBusy(false).
    app.ResetBusy();
    EXPECT_EQ(app.mBusyCount, 0);
}

TEST_F(AppTest, MouseScale) {
    App app;
    app.mWidth = 1280;
    app.mHeight = 1024;
    // The scale is window size over virtual size: 1280 / 800 = 1.6 across and 1024 / 600, about
    // 1.707, down. The two axes may differ.
    app.SetMouseScale(800, 600);
    EXPECT_FLOAT_EQ(app.mMouseScaleX, 1.6f);
    EXPECT_FLOAT_EQ(app.mMouseScaleY, 1024.0f / 600.0f);
    // A negative size means no virtual screen, so the factors fall back to 1 instead of turning
    // negative.
    app.SetMouseScale(-1, -1);
    EXPECT_FLOAT_EQ(app.mMouseScaleX, 1.0f);
    EXPECT_FLOAT_EQ(app.mMouseScaleY, 1.0f);
    app.mVirtualWidth = 640;
    app.mVirtualHeight = 512;
    // Recomputes the factors from the stored virtual size: 1280 / 640 and 1024 / 512 both give 2.
    app.RefreshMouseScale();
    EXPECT_FLOAT_EQ(app.mMouseScaleX, 2.0f);
    EXPECT_FLOAT_EQ(app.mMouseScaleY, 2.0f);
}

TEST_F(AppTest, ThePointerLeavingTheWindowClearsTheHover) {
    App app;
    app.CreateMainWindow();
    auto* probe = new ProbeGadget(&app, mLog, "g", 0, 0, 640, 480);
    app.mGadgetManager->Add(probe);
    platform::windowscript::SetPointerOverWindow(true);
    // Records the window under the pointer before any hover exists. A later Update clears the
    // hover only when that window changes.
    app.Update();
    EXPECT_EQ(app.mWindowUnderPointer, app.mWindow);
    app.MouseMove(10, 10);
    Take();
    app.Update();  // no change, no clearing
    EXPECT_EQ(Take(), (Log{"g:update"}));
    platform::windowscript::SetPointerOverWindow(false);
    // The window under the pointer goes from the App's window to none, and the hover is cleared
    // before the gadgets update, hence leave ahead of update.
    app.Update();
    EXPECT_EQ(app.mWindowUnderPointer, nullptr);
    EXPECT_EQ(Take(), (Log{"g:leave", "g:update"}));
    EXPECT_EQ(app.mGadgetManager->mHovered, nullptr);
}

TEST_F(AppTest, CrashInfoCarriesTheProgressTexts) {
    App app;
    app.mTitle = "Trundlebowl";
    app.mVersionText = "V3.6.b";
    App::mCurrentStep = "FinishLoad(2)";
    App::mCurrentOperation = "Draw";
    // The extended info is the current step text, which the crash text repeats in its own tag.
    EXPECT_STREQ(app.GetExtendedInfo().Text(), "FinishLoad(2)");
    const String info = app.WriteCrashInfo();
    const std::string text = info.Text();
    // rfind with position 0 can match only at the very start, so this is a "begins with" test.
    EXPECT_EQ(text.rfind("<PRODUCT>Trundlebowl</PRODUCT><VERSION>V3.6.b</VERSION>", 0), 0u) << text;
    EXPECT_NE(text.find("<CURRENTOPERATION>Draw</CURRENTOPERATION>"), std::string::npos);
    EXPECT_NE(text.find("<EXTENDED_INFO>FinishLoad(2)</EXTENDED_INFO>"), std::string::npos);
}

TEST_F(AppTest, TheAppDeletesItsGadgetsFirst) {
    // The log belongs to the fixture and outlives the App, so the gadgets can still write to it
    // from their destructors.
    std::vector<std::string>& log = mLog;
    {
        App app;
        app.mGadgetManager->Add(new ProbeGadget(&app, log, "a", 0, 0, 1, 1));
        app.mGadgetManager->Add(new ProbeGadget(&app, log, "b", 0, 0, 1, 1));
        Take();
    }
    EXPECT_EQ(Take(), (Log{"a:deleted", "b:deleted"}));
}

}  // namespace
