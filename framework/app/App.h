#pragma once
// The application object: owns the window and the framework services, runs
// the fixed-step main loop on the one thread, and turns window events into
// calls on gadgets. Exactly one exists (the game's derives from it).
//
// The entry function calls Initialize, Run and Quit, in that order. A false
// Initialize is a start-up failure that has already been shown to the
// player: the entry function then ends with kExitStartupFailed.

#include <cstdint>
#include <memory>
#include <string>

class Registry;
class Graphics;
class SoundSystem;
class MusicSystem;
class InputManager;
class GadgetManager;
class Gadget;
class MouseInterceptor;
class String;

namespace platform {
class Window;
struct WindowEvent;
}  // namespace platform

// A system cursor, as the platform layer knows it.
enum class CursorKind : int { Arrow = 0, Wait, Hand, Text, Blank };

// What the main loop did since it started: for the headless run's report and
// for tests of the loop's timing.
struct LoopStats {
    uint32_t passes = 0;
    uint32_t steps = 0;
    // Draw branches taken, and those in which a frame was due (drawn or not).
    uint32_t drawBranches = 0;
    uint32_t framesDue = 0;
    uint32_t framesDrawn = 0;
    // Passes that found nothing to do and slept.
    uint32_t idleSleeps = 0;
    // The longest run of steps between two draw branches.
    uint32_t longestStepRun = 0;
    uint32_t lastFrameTick = 0;
};

class App {
public:
    static constexpr int kExitStartupFailed = 1;
    static constexpr const char* kWindowClassName = "VireonWindow";

    App();
    virtual ~App();

    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Instance;

    // Progress texts the crash report sends. They always point at static
    // texts or at a gadget's debug name, never owned.
    static const char* mCurrentStep;
    static const char* mCurrentObject;
    static const char* mCurrentOperation;

    // --- virtual operations, in the order of the framework's table ---
    virtual bool Initialize(void* instance, const char* commandLine);
    virtual void SaveSettings();
    virtual void LoadSettings();
    virtual void Quit();
    virtual void Run();
    virtual void CreateMainWindow();
    virtual void RegisterWindowClass();
    virtual void Update();
    virtual void BeginDraw();
    virtual void Draw();
    virtual void EndDraw();
    virtual void CreateGraphics();
    virtual void CreateSound();
    virtual void CreateMusic();
    virtual void CreateInput();
    virtual void CreateExtras();
    virtual void FinishLoad();
    virtual void ShowSplash();
    virtual void SplashDone();
    virtual void KeyDown(int virtualKey);
    virtual void KeyUp(int virtualKey);
    virtual void KeyChar(int character);
    virtual void MouseDown(int x, int y, int button);
    virtual void CancelMouse();
    virtual void MouseUp(int x, int y, int button);
    virtual void MouseMove(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int delta);
    virtual void RefreshMouse();
    virtual void GraphicsRestored();
    virtual void SetMouseCursor(CursorKind cursor);
    virtual void ResetBusy();
    virtual void SetBusy(bool busy);
    virtual void RefreshMouseScale();
    virtual void SetMouseScale(int virtualWidth, int virtualHeight);
    virtual void OnActivate(bool active);
    virtual void SetCommandLine(const char* text);
    // First look at every window event; true hands it straight to the
    // default handling (none here), skipping the App's own.
    virtual bool MessageHook(const platform::WindowEvent& event);
    virtual String GetExtendedInfo();

    void SetFullscreen(bool on);
    // Handles one window event as the window procedure would.
    void WindowProc(const platform::WindowEvent& event);
    // The crash report's elements from PRODUCT to EXTENDED_INFO.
    String WriteCrashInfo();

    // Ends the main loop once this many milliseconds have passed on the
    // clock since Run started (0: no limit). The headless run uses it.
    void SetRunLimit(uint32_t milliseconds) { mRunLimitMs = milliseconds; }
    // Runs the loop for this many milliseconds on the clock (or until the
    // quit flag), carrying on the step and frame schedule of the slice
    // before, so a test can run the game in short slices with the timing of
    // one long run. The first slice starts the schedule as Run does. The
    // quit flag is left set at the end of the slice.
    void RunSlice(uint32_t milliseconds);
    const LoopStats& Stats() const { return mLoopStats; }
    // The window position of the pointer's virtual position (for tests and
    // for gadgets that place the pointer).
    int VirtualToWindowX(int x) const { return int(float(x) * mMouseScaleX); }
    int VirtualToWindowY(int y) const { return int(float(y) * mMouseScaleY); }

    // --- fields ---
    void* mInstance = nullptr;
    platform::Window* mWindow = nullptr;
    platform::Window* mWindowUnderPointer = nullptr;
    const char* mTitle = nullptr;
    std::string mVersionText;
    float mVersionNumber = 0.0f;
    Registry* mRegistry = nullptr;
    std::string mRegistrySubKey;
    bool mFullscreen = false;
    bool mQuit = false;
    bool mActive = true;
    int32_t mWidth = 640;
    int32_t mHeight = 480;
    uint32_t mNextStepTime = 0;
    int32_t mStepLength = 0;
    int32_t mUpdateRate = 100;
    int32_t mDrawRate = 75;
    Graphics* mGraphics = nullptr;
    SoundSystem* mSound = nullptr;
    MusicSystem* mMusic = nullptr;
    InputManager* mInput = nullptr;
    GadgetManager* mGadgetManager = nullptr;
    Gadget* mCapturedGadget = nullptr;
    int32_t mCaptureCount = 0;
    bool mAltEnterLatch = false;
    MouseInterceptor* mMouseInterceptor = nullptr;
    std::string mCommandLine;
    bool mHasCommandLine = false;
    int32_t mMouseX = 0;
    int32_t mMouseY = 0;
    bool mHeld[3] = {false, false, false};
    CursorKind mCurrentCursor = CursorKind::Arrow;
    int32_t mBusyCount = 0;
    int32_t mVirtualWidth = 640;
    int32_t mVirtualHeight = 480;
    float mMouseScaleX = 1.0f;
    float mMouseScaleY = 1.0f;
    uint32_t mStartTick = 0;
    // The window class registered by RegisterWindowClass (null before).
    const char* mWindowClass = nullptr;

private:
    void StartLoop();
    void RunPasses(uint32_t limitMs);
    void DrainEvents();
    void RunStep(uint32_t now);
    void RunDrawBranch(uint32_t now);
    bool DrawFrame();
    void Capture(bool on);
    void ReleaseCapture();
    void CallInterceptorUp(int x, int y, int button);
    void MoveOverGadgets();
    void HandleSystemKey(const platform::WindowEvent& event);
    void HandleActivateApp(const platform::WindowEvent& event);
    int VirtualX(int windowX) const;
    int VirtualY(int windowY) const;
    void DestroyMainWindow();

    std::unique_ptr<platform::Window> mOwnedWindow;
    uint32_t mRunLimitMs = 0;
    LoopStats mLoopStats;
    // The loop's frame timing: the frame length is taken when Run starts.
    int32_t mFrameLength = 0;
    uint32_t mStepsSinceDraw = 0;
    uint32_t mLastDrawTime = 0;
    bool mHaveDrawTime = false;
    bool mLoopStarted = false;
};
