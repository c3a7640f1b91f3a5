// The real window: an SDL window made for OpenGL, whose SDL events become the
// game's window events (WindowEvents.h).
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

namespace platform {

namespace {

// Every game window alive, so events and the pointer's window can be told
// apart from windows the game did not make.
std::vector<Window*>& LiveWindows() {
    static std::vector<Window*> windows;
    return windows;
}

SDL_Cursor* MakeCursor(CursorShape shape) {
    switch (shape) {
        case CursorShape::Arrow: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        case CursorShape::Wait: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
        case CursorShape::Hand: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        case CursorShape::IBeam: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
        case CursorShape::Blank: {
            // No visible pixel: the pointer stays over the game (and keeps
            // its events) but is not seen.
            static const Uint8 kClear[8] = {};
            return SDL_CreateCursor(kClear, kClear, 8, 8, 0, 0);
        }
    }
    return nullptr;
}

// What the OpenGL device needs of the window (double buffer, depth 24,
// stencil 8, the compatibility profile 2.1), with an alpha channel when the
// display has one.
void SetGlAttributes(bool withAlpha) {
    PrepareGlWindowAttributes();
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, withAlpha ? 8 : 0);
}

int32_t SdlButtonToGame(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kMouseLeft;
        case SDL_BUTTON_RIGHT: return kMouseRight;
        case SDL_BUTTON_MIDDLE: return kMouseMiddle;
        default: return -1;
    }
}

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, const WindowSettings& settings)
        : mWindow(window), mId(SDL_GetWindowID(window)), mWidth(settings.width), mHeight(settings.height) {
        LiveWindows().push_back(this);
        SDL_StartTextInput();
    }

    ~SdlWindow() override {
        std::vector<Window*>& live = LiveWindows();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
        if (mCaptured) SDL_CaptureMouse(SDL_FALSE);
        // Cursors die with the video system, which may stop with this window.
        SDL_SetCursor(SDL_GetDefaultCursor());
        for (SDL_Cursor*& cursor : mCursors) {
            if (cursor) SDL_FreeCursor(cursor);
            cursor = nullptr;
        }
        SDL_DestroyWindow(mWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool PollEvent(WindowEvent& event) override {
        while (mQueue.Empty()) {
            SDL_Event sdl;
            if (!SDL_PollEvent(&sdl)) return false;
            Translate(sdl);
        }
        mQueue.Pop(event);
        event.window = this;
        return true;
    }

    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(mWindow, title.c_str()); }

    bool SetMode(bool fullscreen, int32_t width, int32_t height) override {
        if (fullscreen) {
            if (!GoFullscreen(width, height)) return false;
        } else {
            if (SDL_SetWindowFullscreen(mWindow, 0) != 0) return false;
            SDL_SetWindowSize(mWindow, width, height);
            PlaceWindowOnDesktop(mWindow, width, height);
        }
        mFullscreen = fullscreen;
        mWidth = width;
        mHeight = height;
        return true;
    }

    bool Fullscreen() const override { return mFullscreen; }
    int32_t Width() const override { return mWidth; }
    int32_t Height() const override { return mHeight; }

    void SetCursor(CursorShape cursor) override {
        const int index = int(cursor);
        if (index < 0 || index >= kCursorShapes) return;
        if (!mCursorTried[index]) {
            mCursorTried[index] = true;
            mCursors[index] = MakeCursor(cursor);
        }
        if (mCursors[index]) SDL_SetCursor(mCursors[index]);
    }

    void CaptureMouse(bool on) override {
        if (on == mCaptured) return;
        // Capture may be refused (no focus, or a driver without a pointer);
        // the drag then simply ends at the window's edge.
        SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
        mCaptured = on;
    }

    void* NativeHandle() override { return mWindow; }

    Uint32 Id() const { return mId; }
    SDL_Window* Sdl() const { return mWindow; }

private:
    // The display is switched to the mode of the game's size; a display
    // without that mode leaves the window as it was, so the game's idea of
    // its size and the window's never differ.
    bool GoFullscreen(int32_t width, int32_t height) {
        SDL_DisplayMode mode{};
        mode.w = width;
        mode.h = height;
        SDL_SetWindowSize(mWindow, width, height);
        if (SDL_SetWindowDisplayMode(mWindow, &mode) != 0 ||
            SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN) != 0) {
            std::fprintf(stderr, "Window: cannot go full screen at %dx%d (%s)\n", width, height, SDL_GetError());
            return false;
        }
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(mWindow, &w, &h);
        if (w != width || h != height) {
            std::fprintf(stderr, "Window: the display has no %dx%d mode\n", width, height);
            SDL_SetWindowFullscreen(mWindow, 0);
            SDL_SetWindowSize(mWindow, mWidth, mHeight);
            return false;
        }
        return true;
    }

    bool Mine(Uint32 windowId) const { return windowId == mId || windowId == 0; }

    void Translate(const SDL_Event& sdl) {
        switch (sdl.type) {
            case SDL_QUIT: mQueue.Close(); break;
            case SDL_WINDOWEVENT: TranslateWindow(sdl.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (!Mine(sdl.key.windowID)) break;
                const int32_t vk = VirtualKeyFromSdlKeycode(sdl.key.keysym.sym);
                const bool alt = (sdl.key.keysym.mod & KMOD_ALT) != 0 || vk == kVkMenu;
                mQueue.Key(vk, sdl.type == SDL_KEYDOWN, sdl.key.repeat != 0, alt);
                break;
            }
            case SDL_TEXTINPUT:
                // Only the left Alt makes system keys out of letters: the right
                // one is the third-level shift of many layouts ("@", "€").
                if (Mine(sdl.text.windowID)) mQueue.Text(sdl.text.text, (SDL_GetModState() & KMOD_LALT) != 0);
                break;
            case SDL_MOUSEMOTION:
                if (Mine(sdl.motion.windowID) && sdl.motion.which != SDL_TOUCH_MOUSEID)
                    mQueue.Motion(sdl.motion.x, sdl.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (!Mine(sdl.button.windowID)) break;
                const int32_t button = SdlButtonToGame(sdl.button.button);
                mQueue.Button(button, sdl.type == SDL_MOUSEBUTTONDOWN, sdl.button.clicks, sdl.button.x, sdl.button.y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (!Mine(sdl.wheel.windowID)) break;
                const int32_t notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
                mQueue.Wheel(notches);
                break;
            }
            default: break;
        }
    }

    void TranslateWindow(const SDL_WindowEvent& window) {
        if (window.windowID != mId) return;
        switch (window.event) {
            case SDL_WINDOWEVENT_CLOSE: mQueue.Close(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: mQueue.Focus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: mQueue.Focus(false); break;
            case SDL_WINDOWEVENT_ENTER: mQueue.PointerEntered(); break;
            default: break;
        }
    }

    SDL_Window* mWindow;
    Uint32 mId;
    bool mFullscreen = false;
    int32_t mWidth;
    int32_t mHeight;
    bool mCaptured = false;
    WindowEventQueue mQueue;
    static constexpr int kCursorShapes = 5;
    SDL_Cursor* mCursors[kCursorShapes] = {};
    bool mCursorTried[kCursorShapes] = {};
};

SDL_Window* MakeSdlWindow(const WindowSettings& settings) {
    const Uint32 flags = GlWindowFlags() | SDL_WINDOW_SHOWN;
    // Displays without an alpha channel in their visuals still give the game
    // its depth and stencil buffers.
    for (bool alpha : {true, false}) {
        SetGlAttributes(alpha);
        SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), kWindowedLeft, kWindowedTop,
                                              settings.width, settings.height, flags);
        if (window) return window;
        std::fprintf(stderr, "Window: cannot make a %dx%d window%s (%s)\n", settings.width, settings.height,
                     alpha ? " with alpha" : "", SDL_GetError());
    }
    return nullptr;
}

// Whether SDL_VIDEODRIVER (a comma-separated list) names the driver.
bool AskedForByName(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (!wanted) return false;
    auto lower = [](std::string t) {
        for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string name = lower(driver);
    std::string list = lower(wanted) + ",";
    for (size_t start = 0, comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
        if (list.compare(start, comma - start, name) == 0) return true;
    return false;
}

// Takes one reference on SDL's video. When no display can be opened SDL
// falls back to a driver that shows nothing, and the game would run unseen
// for ever: that counts as no video unless such a driver was asked for by
// name (tests and benchmarks do).
bool StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Window: no video (%s)\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool shows = !driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0);
    if (shows || AskedForByName(driver)) return true;
    std::fprintf(stderr,
                 "Window: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY leads to one; "
                 "SDL_VIDEODRIVER=offscreen runs without a display)\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

}  // namespace

void PlaceWindowOnDesktop(void* sdlWindow, int32_t w, int32_t h) {
    SDL_Window* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) display = 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0) {
        SDL_SetWindowPosition(window, kWindowedLeft, kWindowedTop);
        return;
    }
    FrameEdges frame;
    // Unknown before the window manager has framed the window: none then.
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = FrameEdges{};
    int32_t x = 0, y = 0;
    PlaceOnDesktop(DesktopArea{usable.x, usable.y, usable.w, usable.h}, frame, w, h, x, y);
    SDL_SetWindowPosition(window, x, y);
}

bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return StartVideo();
}

std::unique_ptr<Window> CreateSdlWindow(const WindowSettings& settings) {
    // Each window holds one reference on SDL's video, given back when it goes.
    if (!StartVideo()) return nullptr;
    // X11 groups windows by the class SDL reads from its environment; a
    // class the player set there stands.
    if (!settings.className.empty()) SDL_setenv("SDL_VIDEO_X11_WMCLASS", settings.className.c_str(), 0);
    SDL_Window* sdl = MakeSdlWindow(settings);
    if (!sdl) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto window = std::make_unique<SdlWindow>(sdl, settings);
    if (!settings.fullscreen) PlaceWindowOnDesktop(sdl, settings.width, settings.height);
    if (settings.fullscreen && !window->SetMode(true, settings.width, settings.height))
        std::fprintf(stderr, "Window: staying windowed\n");
    return window;
}

Window* SdlWindowUnderPointer() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    SDL_Window* focus = SDL_GetMouseFocus();
    if (!focus) return nullptr;
    for (Window* w : LiveWindows())
        if (w->NativeHandle() == focus) return w;
    return nullptr;
}

}  // namespace platform
