/*
 * Takes an application from start-up through its main loop to shutdown and routes window events to
 * gadgets. Initialize loads the settings, makes the window and the services through virtual
 * factories, then brings up the graphics device on that window. Every pass of RunPasses empties
 * the event queue, then takes either a timed update step or the draw branch, so under load frames
 * give way before updates do. The mouse methods share the last pointer position, the capture
 * count, the held buttons and the captured gadget, which tie a press to its drags and its release.
 * Setting mQuit ends the loop, and a failed start sets it too.
 */
#include "framework/app/App.h"

#include <algorithm>

#include "framework/app/AppGraphics.h"
#include "framework/app/Gadget.h"
#include "framework/app/GadgetManager.h"
#include "framework/app/MouseInterceptor.h"
#include "framework/app/SplashGadget.h"
#include "framework/audio/MusicSystem.h"
#include "framework/audio/SoundSystem.h"
#include "framework/crash/CrashReport.h"
#include "framework/crash/CrashReporter.h"
#include "framework/input/InputManager.h"
#include "framework/util/Registry.h"
#include "framework/util/String.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace {

// A step may run this much before its time, and a frame this much before
// the frame length has passed.
constexpr int32_t kEarlyMs = 5;
// A draw branch comes at the latest after this many steps in a row.
constexpr uint32_t kStepsPerDrawBranch = 10;
// The schedule never lags the clock by more than this, so a long stall is
// caught up in about a second of steps rather than all at once.
constexpr int32_t kMaxLagMs = 1000;
// Sizes outside this range in the settings are not a screen the game can
// have; the default stands.
constexpr int32_t kLargestScreenSide = 16384;

constexpr const char* kInitErrorTitle = "OpenGL Initialization Error";
constexpr const char* kInitErrorText =
    "Trundlebowl was not able to initialize OpenGL!  Trundlebowl requires OpenGL 2.1 or better to run.  "
    "To download the latest OpenGL, visit https://www.khronos.org/opengl/wiki/Getting_Started";

// The return after the switch covers a value cast from an integer outside the enum; leaving
// default out of the switch lets a compiler warn when a new cursor kind has no case.
platform::CursorShape ShapeOf(CursorKind cursor) {
    switch (cursor) {
        case CursorKind::Arrow: return platform::CursorShape::Arrow;
        case CursorKind::Wait: return platform::CursorShape::Wait;
        case CursorKind::Hand: return platform::CursorShape::Hand;
        case CursorKind::Text: return platform::CursorShape::IBeam;
        case CursorKind::Blank: return platform::CursorShape::Blank;
    }
    return platform::CursorShape::Arrow;
}

// The range matches the three entries of mHeld, here and in Gadget. Test a button number with this
// before using it as an index; handlers still receive numbers outside the range.
bool ValidButton(int button) { return button >= 0 && button < 3; }

// Gadget-local: the virtual position less the gadget's corner, truncated.
int LocalX(int virtualX, const Gadget* gadget) { return int(float(virtualX) - gadget->x); }
// Truncation is toward zero, after the subtraction: a position of 100 and a corner at 40.5 give
// 59, not 60.
int LocalY(int virtualY, const Gadget* gadget) { return int(float(virtualY) - gadget->y); }

}  // namespace

// ---------------------------------------------------------------------------
// Life

App::App() {
    // Before anything else, so a fault anywhere later is reported.
    gCrashReporter.Install();
    // WriteCrashInfo measures the running time from this tick.
    mStartTick = platform::Ticks();
    mCurrentStep = "(none)";
    mCurrentObject = "App";
    mCurrentOperation = "Startup";
    mRegistry = new Registry();
    Instance = this;
    mGadgetManager = new GadgetManager(this);
    mCurrentCursor = CursorKind::Arrow;
    // A virtual call inside a constructor runs App's own version, so an override in a derived
    // class does not take part here. With the default 640 by 480 window both scales come out as 1.
    SetMouseScale(640, 480);
}

// The order matters: the gadgets go first, while the graphics and sound they may use still exist,
// and the window outlives the graphics object that draws into it.
App::~App() {
    delete mGadgetManager;
    mGadgetManager = nullptr;
    appgraphics::Destroy(mGraphics);
    mGraphics = nullptr;
    delete mSound;
    mSound = nullptr;
    delete mMusic;
    mMusic = nullptr;
    delete mInput;
    mInput = nullptr;
    DestroyMainWindow();
    delete mRegistry;
    mRegistry = nullptr;
    // The check keeps a later App's registration intact if Instance has been pointed at another
    // object in the meantime.
    if (Instance == this) Instance = nullptr;
}

// The numbered step texts show in a crash report how far start-up came, because GetExtendedInfo
// returns the current one. Keep each text ahead of the stage it names when adding or moving
// stages.
bool App::Initialize(void* instance, const char* commandLine) {
    mCurrentStep = "App::Initialize(1)";
    SetCommandLine(commandLine);
    mInstance = instance;
    mCurrentStep = "App::Initialize(2)";
    // The path must be set before LoadSettings opens the registry, and the settings must be loaded
    // before CreateMainWindow, which takes its size and mode from them.
    mRegistry->SetPath(mRegistrySubKey.c_str());
    mCurrentStep = "App::Initialize(3)";
    LoadSettings();
    mCurrentStep = "App::Initialize(4)";
    RegisterWindowClass();
    mCurrentStep = "App::Initialize(5)";
    CreateMainWindow();
    mCurrentStep = "App::Initialize(6)";
    CreateGraphics();
    mCurrentStep = "App::Initialize(7)";
    CreateInput();
    mCurrentStep = "App::Initialize(8)";
    CreateSound();
    mCurrentStep = "App::Initialize(9)";
    CreateMusic();
    mCurrentStep = "App::Initialize(10)";
    CreateExtras();
    mCurrentStep = "App::Initialize(11)";
    // Without a window there is nothing to draw into: the same failure as a
    // device that cannot be made.
    if (!mWindow || !appgraphics::Initialize(mGraphics, mWindow, mWidth, mHeight, mFullscreen)) {
        platform::ShowMessageBox(kInitErrorTitle, kInitErrorText);
        // With the flag set, a Run that follows a failed start leaves its loop before the first
        // pass.
        mQuit = true;
        return false;
    }
    mCurrentStep = "App::Initialize(12)";
    if (mHasCommandLine) {
        // The text after the first dash, up to the end of the line, becomes the texture directory:
        // "game -alt" gives "alt". Without a dash the directory is left as it was.
        const size_t dash = mCommandLine.find('-');
        if (dash != std::string::npos)
            appgraphics::SetTextureDirectory(mGraphics, mCommandLine.c_str() + dash + 1);
    }
    mCurrentStep = "App::Initialize(Ok)";
    return true;
}

void App::SaveSettings() {
    mRegistry->Open();
    mRegistry->WriteBool("Fullscreen", mFullscreen);
    mRegistry->WriteInt("Screen Width", mWidth);
    mRegistry->WriteInt("Screen Height", mHeight);
    mRegistry->Close();
}

// A value that is absent leaves its field alone, so what the constructor or a derived class put
// there serves as the default.
void App::LoadSettings() {
    mRegistry->Open();
    if (mRegistry->Exists("Fullscreen")) mFullscreen = mRegistry->ReadBool("Fullscreen");
    auto readSide = [this](const char* name, int32_t& side) {
        if (!mRegistry->Exists(name)) return;
        const int32_t value = mRegistry->ReadInt(name);
        // Each side is judged by itself: a stored width of 800 with a height of 0 changes the
        // width and keeps the default height.
        if (value > 0 && value <= kLargestScreenSide) side = value;
    };
    readSide("Screen Width", mWidth);
    readSide("Screen Height", mHeight);
    mRegistry->Close();
}

void App::Quit() {
    mQuit = true;
    SaveSettings();
}

void App::RegisterWindowClass() { mWindowClass = kWindowClassName; }

// Any earlier window is destroyed first. mOwnedWindow holds the new one and mWindow is a plain
// alias to it, so the two must change together. On failure mWindow stays null, which Initialize
// reports as a failed start.
void App::CreateMainWindow() {
    DestroyMainWindow();
    platform::WindowSettings settings;
    settings.title = mTitle ? mTitle : "";
    settings.className = mWindowClass ? mWindowClass : kWindowClassName;
    settings.width = mWidth;
    settings.height = mHeight;
    settings.fullscreen = mFullscreen;
    mOwnedWindow = platform::CreateWindow(settings);
    mWindow = mOwnedWindow.get();
    if (!mWindow) return;
    // A display that cannot show the game's mode leaves it in a window.
    mFullscreen = mWindow->Fullscreen();
    mWindow->SetCursor(ShapeOf(mCurrentCursor));
}

void App::DestroyMainWindow() {
    // This must come before mWindow is cleared, or Update would go on comparing against the
    // address of a destroyed window.
    if (mWindowUnderPointer == mWindow) mWindowUnderPointer = nullptr;
    mWindow = nullptr;
    mOwnedWindow.reset();
}

// These factories are virtual so that a derived class can supply its own objects or none. The
// destructor deletes whatever they store, so it must come from new. Users of the sound, music,
// input and graphics pointers here accept null.
void App::CreateGraphics() { mGraphics = appgraphics::Create(this, false); }
void App::CreateSound() { mSound = new SoundSystem(this); }
void App::CreateMusic() { mMusic = new MusicSystem(this); }
void App::CreateInput() { mInput = new InputManager(this); }
void App::CreateExtras() {}
void App::FinishLoad() {}

void App::ShowSplash() { mGadgetManager->Add(new SplashGadget(this)); }

void App::SplashDone() {}
void App::GraphicsRestored() {}

void App::SetCommandLine(const char* text) {
    // The flag tells a missing command line from an empty one; the string alone cannot, and it
    // must not be built from a null pointer.
    mHasCommandLine = text != nullptr;
    mCommandLine = text ? text : "";
}

bool App::MessageHook(const platform::WindowEvent& event) {
    (void)event;
    return false;
}

String App::GetExtendedInfo() { return String(mCurrentStep); }

String App::WriteCrashInfo() {
    CrashFacts facts;
    facts.haveApp = true;
    facts.product = mTitle ? mTitle : "";
    facts.version = mVersionText;
    // Unsigned subtraction stays right when the tick counter wraps past zero between the two
    // readings. The division drops the remainder: 1999 ms is reported as 1 second.
    facts.runSeconds = uint32_t(platform::Ticks() - mStartTick) / 1000u;
    facts.fullscreen = mFullscreen;
    facts.width = mWidth;
    facts.height = mHeight;
    facts.os = CrashReporter::OsVersion();
    facts.currentObject = mCurrentObject ? mCurrentObject : "";
    facts.currentOperation = mCurrentOperation ? mCurrentOperation : "";
    facts.extendedInfo = GetExtendedInfo().Text();
    return ::WriteCrashInfo(facts);
}

// ---------------------------------------------------------------------------
// The main loop

void App::Run() {
    StartLoop();
    RunPasses(mRunLimitMs);
}

// The loop leaves mQuit set when the time is up, so the caller has to clear it before the next
// slice or that slice returns without a pass. A value of 0 means no time limit, not an empty
// slice.
void App::RunSlice(uint32_t milliseconds) {
    if (!mLoopStarted) StartLoop();
    RunPasses(milliseconds);
}

// The frame length is fixed for the whole run; the step length follows the
// update rate from one pass to the next.
void App::StartLoop() {
    // The lower bound of 1 prevents a division by zero. Whole milliseconds are kept: the default
    // rate of 75 gives 13 ms.
    mFrameLength = 1000 / std::max<int32_t>(1, mDrawRate);
    mStepsSinceDraw = 0;
    mLastDrawTime = 0;
    mHaveDrawTime = false;
    mNextStepTime = platform::Ticks();
    mLoopStarted = true;
}

void App::RunPasses(uint32_t limitMs) {
    const uint32_t start = platform::Ticks();
    while (!mQuit) {
        ++mLoopStats.passes;
        platform::Sleep(0);
        mStepLength = 1000 / std::max<int32_t>(1, mUpdateRate);
        mCurrentOperation = "Background";
        DrainEvents();
        // An event may have ended the game; leaving here avoids one more step or frame after that.
        if (mQuit) break;
        const uint32_t now = platform::Ticks();
        if (limitMs != 0 && platform::TicksSince(now, start) >= int32_t(limitMs)) {
            mQuit = true;
            break;
        }
        // mNextStepTime marks the start of the step's period, so the step falls due one step
        // length later, less the early allowance. At 100 updates a second the length is 10 ms, and
        // a step runs once 5 ms have passed since the mark.
        const bool stepDue = platform::TicksSince(now, mNextStepTime) >= mStepLength - kEarlyMs;
        // The counter goes up only when a step is due, because the second test is skipped
        // otherwise. Counts 1 to 9 run a step; the tenth takes the draw branch instead, which
        // resets the count. The step passed over stays due, since its schedule has not moved.
        if (stepDue && ++mStepsSinceDraw < kStepsPerDrawBranch) {
            RunStep(now);
            continue;
        }
        const uint32_t framesBefore = mLoopStats.framesDue;
        RunDrawBranch(now);
        // Nothing was due: wait a millisecond rather than spin.
        if (!stepDue && mLoopStats.framesDue == framesBefore) {
            ++mLoopStats.idleSleeps;
            platform::Sleep(1);
        }
    }
}

void App::DrainEvents() {
    if (!mWindow) return;
    platform::WindowEvent event;
    // The window is tested again for each event because a handler may destroy or replace it.
    while (mWindow && mWindow->PollEvent(event)) {
        // An event that arrives once the game is quitting is dropped.
        if (mQuit) return;
        WindowProc(event);
    }
}

void App::RunStep(uint32_t now) {
    mCurrentOperation = "Update";
    appgraphics::SetWorldIdentity(mGraphics);
    Update();
    ++mLoopStats.steps;
    mLoopStats.longestStepRun = std::max(mLoopStats.longestStepRun, mStepsSinceDraw);
    // The schedule moves by one step length from its old value, not from the clock, so late steps
    // are made up on the following passes. The limit then cuts a long lag: with the clock at 5000
    // and the schedule at 3010, it jumps to 4000 and the older steps are dropped.
    mNextStepTime += uint32_t(mStepLength);
    if (platform::TicksSince(now, mNextStepTime) > kMaxLagMs) mNextStepTime = now - uint32_t(kMaxLagMs);
}

void App::RunDrawBranch(uint32_t now) {
    mCurrentOperation = "Draw";
    mStepsSinceDraw = 0;
    ++mLoopStats.drawBranches;
    // With a frame length of 13 ms a new frame is due once more than 8 ms have passed since the
    // last. The flag lets the first frame through, when there is no earlier time to compare with.
    if (mHaveDrawTime && platform::TicksSince(now, mLastDrawTime) <= mFrameLength - kEarlyMs) return;
    ++mLoopStats.framesDue;
    const bool drawn = DrawFrame();
    if (drawn) ++mLoopStats.framesDrawn;
    // The draw time is taken once the frame is issued, before the present
    // waits: a software rasteriser does all its work inside the swap, and
    // timing the next frame from after that wait would halve the frame rate.
    // A frame skipped (no device, or full screen in the background) still
    // counts as drawn for the timing.
    mLastDrawTime = platform::Ticks();
    mHaveDrawTime = true;
    mLoopStats.lastFrameTick = mLastDrawTime;
    if (drawn) appgraphics::Present(mGraphics);
}

// Issues the frame; the caller presents it.
bool App::DrawFrame() {
    // An inactive window that is not full screen goes on drawing; only full screen pauses in the
    // background.
    if (!mGraphics || (!mActive && mFullscreen)) return false;
    appgraphics::SetWorldIdentity(mGraphics);
    BeginDraw();
    Draw();
    EndDraw();
    return true;
}

void App::Update() {
    platform::Window* under = platform::WindowUnderPointer();
    if (under != mWindowUnderPointer) {
        // The hover is cleared when the pointer enters or leaves this window. A move between two
        // other windows does not touch it.
        if (mWindow && (under == mWindow || mWindowUnderPointer == mWindow)) mGadgetManager->ClearHover();
        mWindowUnderPointer = under;
    }
    if (mSound) mSound->Update();
    if (mMusic) mMusic->Update();
    if (mInput) mInput->Poll();
    mGadgetManager->Update();
}

void App::BeginDraw() { appgraphics::BeginFrame(mGraphics); }
void App::Draw() { mGadgetManager->Draw(mGraphics); }
void App::EndDraw() { appgraphics::EndScene(mGraphics); }

// ---------------------------------------------------------------------------
// Screen mode, cursor, activation

void App::SetFullscreen(bool on) {
    mFullscreen = on;
    appgraphics::Reset(mGraphics, mWindow, mWidth, mHeight, on);
    RefreshMouseScale();
    if (mWindow && !mWindow->SetMode(on, mWidth, mHeight)) {
        // The display refused the mode: the game stays as the window is.
        mFullscreen = mWindow->Fullscreen();
        appgraphics::Reset(mGraphics, mWindow, mWidth, mHeight, mFullscreen);
    } else if (!on) {
        appgraphics::Reset(mGraphics, mWindow, mWidth, mHeight, on);
    }
    // A press begun in the old mode is dropped, since its release may arrive in a different scale
    // or not at all.
    CancelMouse();
}

void App::SetMouseCursor(CursorKind cursor) {
    // While anything is busy the requested cursor is replaced by the wait cursor and is not
    // remembered, so it has to be requested again afterwards.
    mCurrentCursor = mBusyCount > 0 ? CursorKind::Wait : cursor;
    if (mWindow) mWindow->SetCursor(ShapeOf(mCurrentCursor));
}

void App::ResetBusy() { mBusyCount = 0; }

// Calls nest: two calls with true need two with false before the count is back at 0. Changing the
// count does not change the cursor; that happens at the next SetMouseCursor.
void App::SetBusy(bool busy) {
    mBusyCount += busy ? 1 : -1;
    if (mBusyCount < 0) mBusyCount = 0;
}

// Call this after mWidth or mHeight changes; it repeats the calculation with the virtual size
// already stored.
void App::RefreshMouseScale() { SetMouseScale(mVirtualWidth, mVirtualHeight); }

void App::SetMouseScale(int virtualWidth, int virtualHeight) {
    mVirtualWidth = virtualWidth;
    mVirtualHeight = virtualHeight;
    // The pair -1, -1 asks for virtual units equal to window pixels. Otherwise the scale is pixels
    // per virtual unit: a window 1280 wide over 640 units gives 2. A size of zero or less falls
    // back to 1 for its axis, which avoids a division by zero.
    if (virtualWidth == -1 && virtualHeight == -1) {
        mMouseScaleX = 1.0f;
        mMouseScaleY = 1.0f;
        return;
    }
    mMouseScaleX = virtualWidth > 0 ? float(mWidth) / float(virtualWidth) : 1.0f;
    mMouseScaleY = virtualHeight > 0 ? float(mHeight) / float(virtualHeight) : 1.0f;
}

void App::OnActivate(bool active) {
    CancelMouse();
    mGadgetManager->Activate(active);
    if (mMusic) mMusic->Enable(active);
}

// ---------------------------------------------------------------------------
// Window events

void App::WindowProc(const platform::WindowEvent& event) {
    using platform::WindowEventType;
    if (MessageHook(event)) return;
    switch (event.type) {
        case WindowEventType::Close: mQuit = true; break;
        case WindowEventType::ActivateApp: HandleActivateApp(event); break;
        // Losing the focus quiets the gadgets and music but leaves mActive alone, so it does not
        // by itself stop full-screen drawing.
        case WindowEventType::KillFocus: OnActivate(false); break;
        case WindowEventType::SetCursor:
            if (mWindow) mWindow->SetCursor(ShapeOf(mCurrentCursor));
            break;
        case WindowEventType::KeyDown: KeyDown(event.key); break;
        case WindowEventType::KeyUp: KeyUp(event.key); break;
        case WindowEventType::Char: KeyChar(event.key); break;
        case WindowEventType::SysKeyDown:
        case WindowEventType::SysKeyUp: HandleSystemKey(event); break;
        case WindowEventType::MouseMove:
            // The capture count is above zero from a press until the matching release, and that is
            // what turns a move into a drag.
            if (mCaptureCount < 1)
                MouseMove(event.x, event.y);
            else
                MouseDrag(event.x, event.y);
            break;
        case WindowEventType::MouseDown: MouseDown(event.x, event.y, event.button); break;
        case WindowEventType::MouseUp: MouseUp(event.x, event.y, event.button); break;
        case WindowEventType::MouseWheel: MouseWheel(event.wheelDelta); break;
    }
}

void App::HandleActivateApp(const platform::WindowEvent& event) {
    if (mQuit) return;
    if (event.window != mWindow) {
        OnActivate(false);
        return;
    }
    mActive = event.active;
    // The device is restored before the gadgets and music are told that the game is active again.
    if (mFullscreen && mActive) appgraphics::ResetDevice(mGraphics);
    OnActivate(mActive);
}

// Alt+Enter switches the screen mode once per press, however long the keys
// are held and however often the Enter key repeats.
void App::HandleSystemKey(const platform::WindowEvent& event) {
    constexpr int kEnter = 0x0D;
    if (event.type == platform::WindowEventType::SysKeyUp) {
        mAltEnterLatch = false;
        return;
    }
    if (event.key == kEnter && !mAltEnterLatch) {
        SetFullscreen(!mFullscreen);
        mAltEnterLatch = true;
    }
}

void App::KeyDown(int virtualKey) { mGadgetManager->KeyDown(virtualKey); }
void App::KeyUp(int virtualKey) { mGadgetManager->KeyUp(virtualKey); }
void App::KeyChar(int character) { mGadgetManager->KeyChar(character); }

// ---------------------------------------------------------------------------
// Mouse routing. Positions arrive in window pixels (signed: a captured drag
// can leave the window) and reach gadgets in virtual-screen units.

int App::VirtualX(int windowX) const { return mMouseScaleX > 0.0f ? int(float(windowX) / mMouseScaleX) : windowX; }
int App::VirtualY(int windowY) const { return mMouseScaleY > 0.0f ? int(float(windowY) / mMouseScaleY) : windowY; }

void App::Capture(bool on) {
    if (mWindow) mWindow->CaptureMouse(on);
}

// Presses are counted so that the first of two released buttons does not end the capture: the
// count goes from 2 to 1 and the capture holds until it reaches 0. The clamp absorbs a release
// without a press, as when CancelMouse runs with nothing held.
void App::ReleaseCapture() {
    --mCaptureCount;
    if (mCaptureCount <= 0) {
        mCaptureCount = 0;
        Capture(false);
    }
}

void App::MouseDown(int x, int y, int button) {
    ++mCaptureCount;
    Capture(true);
    if (ValidButton(button)) mHeld[button] = true;
    mMouseX = VirtualX(x);
    mMouseY = VirtualY(y);
    // An interceptor takes the press ahead of the gadgets and receives window pixels, whereas a
    // gadget gets virtual units relative to its corner.
    if (mMouseInterceptor) {
        mCurrentOperation = "MouseDown";
        mCurrentObject = MouseInterceptor::kDebugName;
        mMouseInterceptor->MouseDown(x, y, button);
        return;
    }
    // The gadget is remembered so that MouseUp reaches the one that was pressed, even if the
    // pointer has since moved off it.
    mCapturedGadget = mGadgetManager->HitTest(float(mMouseX), float(mMouseY));
    Gadget* gadget = mCapturedGadget;
    if (!gadget) return;
    mCurrentOperation = "MouseDown";
    mCurrentObject = gadget->mDebugName;
    if (ValidButton(button)) gadget->mHeld[button] = true;
    gadget->MouseDown(LocalX(mMouseX, gadget), LocalY(mMouseY, gadget), button);
}

// The caller must have checked that mMouseInterceptor is set.
void App::CallInterceptorUp(int x, int y, int button) {
    mCurrentOperation = "MouseUp";
    mCurrentObject = MouseInterceptor::kDebugName;
    mMouseInterceptor->MouseUp(x, y, button);
}

void App::MouseUp(int x, int y, int button) {
    ReleaseCapture();
    if (mMouseInterceptor) {
        CallInterceptorUp(x, y, button);
        mCapturedGadget = nullptr;
        return;
    }
    Gadget* gadget = mCapturedGadget;
    // The gadget may have been removed since the press, so its pointer is looked up in the manager
    // before it is used.
    if (gadget && mGadgetManager->Contains(gadget)) {
        mCurrentOperation = "MouseUp";
        mCurrentObject = gadget->mDebugName;
        if (ValidButton(button)) gadget->mHeld[button] = false;
        const int vx = VirtualX(x);
        const int vy = VirtualY(y);
        gadget->MouseUp(LocalX(vx, gadget), LocalY(vy, gadget), button);
    }
    mCapturedGadget = nullptr;
    if (ValidButton(button)) mHeld[button] = false;
}

void App::CancelMouse() {
    ReleaseCapture();
    mCapturedGadget = nullptr;
    mHeld[0] = mHeld[1] = mHeld[2] = false;
    // The interceptor expects window pixels, so the stored virtual position is scaled back: 150 at
    // scale 2 becomes 300. No real button event exists here, and button 0 is passed.
    if (mMouseInterceptor) CallInterceptorUp(VirtualToWindowX(mMouseX), VirtualToWindowY(mMouseY), 0);
}

void App::MoveOverGadgets() {
    Gadget* gadget = mGadgetManager->UpdateHover(float(mMouseX), float(mMouseY));
    if (!gadget) {
        // Over no gadget the arrow becomes the cursor; the window shows it
        // at its next set-cursor event (every move of the pointer).
        mCurrentCursor = CursorKind::Arrow;
        return;
    }
    mCurrentOperation = "MouseMove";
    mCurrentObject = gadget->mDebugName;
    gadget->MouseMove(LocalX(mMouseX, gadget), LocalY(mMouseY, gadget));
}

void App::MouseMove(int x, int y) {
    mMouseX = VirtualX(x);
    mMouseY = VirtualY(y);
    if (mMouseInterceptor) {
        mMouseInterceptor->MouseMove(x, y);
        return;
    }
    MoveOverGadgets();
}

void App::MouseDrag(int x, int y) {
    mMouseX = VirtualX(x);
    mMouseY = VirtualY(y);
    if (mMouseInterceptor) {
        mCurrentOperation = "MouseDrag";
        mCurrentObject = MouseInterceptor::kDebugName;
        mMouseInterceptor->MouseDrag(x, y);
        return;
    }
    // A drag goes to the gadget now under the pointer, which need not be the one that was pressed.
    // With several buttons held it gets one call for each.
    Gadget* gadget = mGadgetManager->UpdateHover(float(mMouseX), float(mMouseY));
    if (!gadget) return;
    mCurrentOperation = "MouseDrag";
    mCurrentObject = gadget->mDebugName;
    for (int button = 0; button < 3; ++button) {
        // A drag handler may take the gadget away.
        if (!mHeld[button] || !mGadgetManager->Contains(gadget)) continue;
        gadget->MouseDrag(LocalX(mMouseX, gadget), LocalY(mMouseY, gadget), button);
    }
}

void App::MouseWheel(int delta) {
    // The wheel uses the position stored by the last mouse event, not one from the wheel event
    // itself.
    Gadget* gadget = mGadgetManager->HitTest(float(mMouseX), float(mMouseY));
    if (!gadget) return;
    gadget->MouseWheel(LocalX(mMouseX, gadget), LocalY(mMouseY, gadget), delta);
}

// Repeats the hover test and the move call at the stored position, for when the gadgets change
// under a pointer that stays still.
void App::RefreshMouse() { MoveOverGadgets(); }
