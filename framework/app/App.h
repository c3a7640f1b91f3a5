#pragma once
// The application object: owns the window and the framework services, runs
// the fixed-step main loop on the one thread, and turns window events into
// calls on gadgets. Exactly one exists (the game's derives from it).

#include <cstdint>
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
}

// A system cursor, as the platform layer knows it.
enum class CursorKind : int { Arrow = 0, Wait, Hand, Text, Blank };

class App {
public:
    App();
    virtual ~App();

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
    virtual bool MessageHook(const platform::WindowEvent& event);
    virtual String GetExtendedInfo();

    void SetFullscreen(bool on);
    // Handles one window event as the window procedure would.
    void WindowProc(const platform::WindowEvent& event);
    void WriteCrashInfo();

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
};
