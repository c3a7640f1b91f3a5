// The App's mouse routing: window pixels to virtual units, capture, the
// interceptor, drags per held button, the wheel and hover.
#include "AppFixture.h"
#include "framework/app/MouseInterceptor.h"

namespace {

using platform::WindowEvent;
using platform::WindowEventType;
using Log = std::vector<std::string>;

class RecordingInterceptor : public MouseInterceptor {
public:
    explicit RecordingInterceptor(Log& log) : mLog(log) {}
    void MouseMove(int x, int y) override { mLog.push_back("icpt:move " + P(x, y)); }
    void MouseDrag(int x, int y) override { mLog.push_back("icpt:drag " + P(x, y)); }
    void MouseDown(int x, int y, int b) override { mLog.push_back("icpt:down " + P(x, y) + " b" + std::to_string(b)); }
    void MouseUp(int x, int y, int b) override { mLog.push_back("icpt:up " + P(x, y) + " b" + std::to_string(b)); }

private:
    static std::string P(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    Log& mLog;
};

WindowEvent Mouse(WindowEventType type, int x, int y, int button = 0) {
    WindowEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// A 1000x750 window showing the 800x600 virtual screen: every virtual unit
// is 1.25 window pixels.
class AppMouseTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        mApp.mWidth = 1000;
        mApp.mHeight = 750;
        mApp.SetMouseScale(800, 600);
        mApp.CreateMainWindow();
        mBack = new ProbeGadget(&mApp, mLog, "back", 0, 0, 800, 600);
        mFront = new ProbeGadget(&mApp, mLog, "front", 100, 100, 200, 100);
        mApp.mGadgetManager->Add(mBack);
        mApp.mGadgetManager->Add(mFront);
        Take();
    }

    void Send(const WindowEvent& e) { mApp.WindowProc(e); }

    App mApp;
    ProbeGadget* mBack = nullptr;
    ProbeGadget* mFront = nullptr;
};

TEST_F(AppMouseTest, PixelsScaleByTruncationToGadgetLocalUnits) {
    // 188 px / 1.25 = 150.4 -> 150 virtual, 50 inside the front gadget.
    Send(Mouse(WindowEventType::MouseMove, 188, 189));
    EXPECT_EQ(mApp.mMouseX, 150);
    EXPECT_EQ(mApp.mMouseY, 151);
    EXPECT_EQ(Take(), (Log{"back:leave", "front:enter", "front:move 50,51"}));
    Send(Mouse(WindowEventType::MouseMove, 50, 50));
    EXPECT_EQ(Take(), (Log{"front:leave", "back:enter", "back:move 40,40"}));
}

TEST_F(AppMouseTest, PressGoesToTheGadgetAddedLastAndCapturesTheMouse) {
    Send(Mouse(WindowEventType::MouseDown, 200, 200, 1));
    EXPECT_EQ(Take(), (Log{"front:down 60,60 b1"}));
    EXPECT_EQ(mApp.mCapturedGadget, mFront);
    EXPECT_TRUE(mFront->mHeld[1]);
    EXPECT_TRUE(mApp.mHeld[1]);
    EXPECT_EQ(mApp.mCaptureCount, 1);
    EXPECT_TRUE(platform::windowscript::Captured());
    // The release goes to the captured gadget wherever it happens.
    Send(Mouse(WindowEventType::MouseUp, 900, 700, 1));
    EXPECT_EQ(Take(), (Log{"front:up 620,460 b1"}));
    EXPECT_FALSE(mFront->mHeld[1]);
    EXPECT_FALSE(mApp.mHeld[1]);
    EXPECT_EQ(mApp.mCapturedGadget, nullptr);
    EXPECT_EQ(mApp.mCaptureCount, 0);
    EXPECT_FALSE(platform::windowscript::Captured());
}

TEST_F(AppMouseTest, DragGoesOutOncePerHeldButtonLeftRightMiddle) {
    Send(Mouse(WindowEventType::MouseDown, 200, 200, 2));
    Send(Mouse(WindowEventType::MouseDown, 200, 200, 0));
    Take();
    // With the capture held, a move is a drag.
    Send(Mouse(WindowEventType::MouseMove, 250, 240));
    EXPECT_EQ(Take(), (Log{"back:leave", "front:enter", "front:drag 100,92 b0", "front:drag 100,92 b2"}));
    // The drag goes to the gadget under the pointer, not the pressed one.
    Send(Mouse(WindowEventType::MouseMove, 250, 250));
    EXPECT_EQ(Take(), (Log{"front:leave", "back:enter", "back:drag 200,200 b0", "back:drag 200,200 b2"}));
}

TEST_F(AppMouseTest, CapturedDragLeftOfTheWindowStaysNegative) {
    Send(Mouse(WindowEventType::MouseDown, 10, 10, 0));
    Take();
    Send(Mouse(WindowEventType::MouseMove, -30, -5));
    EXPECT_EQ(mApp.mMouseX, -24);
    EXPECT_EQ(mApp.mMouseY, -4);
    // Outside every gadget: nothing to drag over, but no wrap to 65535.
    EXPECT_EQ(Take(), (Log{"back:leave"}));
    Send(Mouse(WindowEventType::MouseUp, -30, -5, 0));
    EXPECT_EQ(Take(), (Log{"back:up -24,-4 b0"}));
}

TEST_F(AppMouseTest, ReleaseAfterTheCapturedGadgetWentOnlyClearsTheHeldFlag) {
    Send(Mouse(WindowEventType::MouseDown, 200, 200, 0));
    mApp.mGadgetManager->Remove(mFront);
    Take();
    Send(Mouse(WindowEventType::MouseUp, 200, 200, 0));
    EXPECT_EQ(Take(), Log{});
    EXPECT_FALSE(mApp.mHeld[0]);
    EXPECT_EQ(mApp.mCapturedGadget, nullptr);
    delete mFront;
}

TEST_F(AppMouseTest, InterceptorTakesEveryMouseEventInWindowPixels) {
    RecordingInterceptor interceptor(mLog);
    mApp.mMouseInterceptor = &interceptor;
    Send(Mouse(WindowEventType::MouseMove, 200, 200));
    Send(Mouse(WindowEventType::MouseDown, 200, 200, 0));
    EXPECT_STREQ(App::mCurrentObject, "Mouse Interceptor");
    EXPECT_STREQ(App::mCurrentOperation, "MouseDown");
    Send(Mouse(WindowEventType::MouseMove, 260, 210));
    Send(Mouse(WindowEventType::MouseUp, 260, 210, 0));
    EXPECT_EQ(Take(), (Log{"icpt:move 200,200", "icpt:down 200,200 b0", "icpt:drag 260,210", "icpt:up 260,210 b0"}));
    // No gadget was captured, and the held flag stays with an interceptor.
    EXPECT_EQ(mApp.mCapturedGadget, nullptr);
    EXPECT_TRUE(mApp.mHeld[0]);
    mApp.mMouseInterceptor = nullptr;
}

TEST_F(AppMouseTest, CancelMouseLetsGoOfEverything) {
    RecordingInterceptor interceptor(mLog);
    Send(Mouse(WindowEventType::MouseDown, 200, 200, 0));
    mApp.mMouseInterceptor = &interceptor;
    Take();
    mApp.CancelMouse();
    EXPECT_EQ(mApp.mCaptureCount, 0);
    EXPECT_FALSE(platform::windowscript::Captured());
    EXPECT_EQ(mApp.mCapturedGadget, nullptr);
    EXPECT_FALSE(mApp.mHeld[0]);
    EXPECT_EQ(Take(), (Log{"icpt:up 200,200 b0"}));
    mApp.mMouseInterceptor = nullptr;
}

TEST_F(AppMouseTest, WheelGoesToTheGadgetUnderTheLastPosition) {
    Send(Mouse(WindowEventType::MouseMove, 200, 200));
    Take();
    WindowEvent wheel;
    wheel.type = WindowEventType::MouseWheel;
    wheel.wheelDelta = -240;
    Send(wheel);
    EXPECT_EQ(Take(), (Log{"front:wheel 60,60 -240"}));
    Send(Mouse(WindowEventType::MouseMove, -500, -500));
    Take();
    Send(wheel);
    EXPECT_EQ(Take(), Log{});
}

// The wheel leaves the progress texts to the press, move and drag that
// name their gadget.
TEST_F(AppMouseTest, TheWheelWritesNoProgressTexts) {
    Send(Mouse(WindowEventType::MouseMove, 200, 200));
    Take();
    App::mCurrentOperation = "Draw";
    App::mCurrentObject = "App";
    WindowEvent wheel;
    wheel.type = WindowEventType::MouseWheel;
    wheel.wheelDelta = 120;
    Send(wheel);
    EXPECT_EQ(Take(), (Log{"front:wheel 60,60 120"}));
    EXPECT_STREQ(App::mCurrentOperation, "Draw");
    EXPECT_STREQ(App::mCurrentObject, "App");
}

// Over no gadget only the current cursor becomes the arrow; the window
// shows it at its next set-cursor event, which every move brings.
TEST_F(AppMouseTest, OverNoGadgetTheArrowShowsAtTheNextSetCursor) {
    mApp.SetMouseCursor(CursorKind::Hand);
    ASSERT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Hand);
    Send(Mouse(WindowEventType::MouseMove, -500, -500));
    EXPECT_EQ(mApp.mCurrentCursor, CursorKind::Arrow);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Hand);
    WindowEvent setCursor;
    setCursor.type = WindowEventType::SetCursor;
    Send(setCursor);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Arrow);
}

TEST_F(AppMouseTest, AddingAGadgetRefreshesTheHover) {
    Send(Mouse(WindowEventType::MouseMove, 50, 50));
    Take();
    auto* top = new ProbeGadget(&mApp, mLog, "top", 0, 0, 100, 100);
    mApp.mGadgetManager->Add(top);
    EXPECT_EQ(Take(), (Log{"back:leave", "top:enter", "top:move 40,40"}));
    mApp.mGadgetManager->Remove(top);
    // The hover is simply dropped with the gadget, without a leave.
    EXPECT_EQ(Take(), (Log{"back:enter", "back:move 40,40"}));
    delete top;
}

TEST_F(AppMouseTest, TheSecondPressOfADoubleClickReachesNoGadget) {
    platform::windowscript::PressButton(0, 200, 200, 1);
    platform::windowscript::ReleaseButton(0, 200, 200);
    platform::windowscript::PressButton(0, 200, 200, 2);
    platform::windowscript::ReleaseButton(0, 200, 200);
    platform::WindowEvent e;
    while (mApp.mWindow->PollEvent(e)) Send(e);
    // The second release finds no captured gadget and reaches none either,
    // and it does not drive the capture count below zero.
    EXPECT_EQ(Take(), (Log{"front:down 60,60 b0", "front:up 60,60 b0"}));
    EXPECT_EQ(mApp.mCaptureCount, 0);
}

}  // namespace
