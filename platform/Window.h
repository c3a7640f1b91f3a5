#pragma once
// The game's one window: made windowed at a client size or full screen at a
// display mode, switched between the two at run time, with a title, the
// system cursors, mouse capture and the queue of its events (WindowEvents.h).
//
// The real backend is an SDL window made for OpenGL (double buffer, depth 24,
// stencil 8, the compatibility profile); SDL's video starts only when the
// first window is made, so programs and tests without windows never touch
// it. The headless backend has no window at all: its events come from a
// script (WindowScript.h) and its cursor, title, mode and capture are
// recorded for tests.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/WindowEvents.h"

namespace platform {

enum class CursorShape : int { Arrow = 0, Wait, Hand, IBeam, Blank };

struct WindowSettings {
    std::string title;
    // The name the windowing system groups the game's windows under.
    std::string className;
    int32_t width = 640;
    int32_t height = 480;
    bool fullscreen = false;
};

// Where a windowed game window's client area is placed.
constexpr int32_t kWindowedLeft = 64;
constexpr int32_t kWindowedTop = 64;

// The client corner of a window of w x h (with frame edges of the given
// sizes) at the usual place, moved so the whole window lies on the usable
// desktop (x, y, width, height); a window larger than the desktop keeps its
// title bar and left edge on it.
struct DesktopArea {
    int32_t x = 0, y = 0, width = 0, height = 0;
};
struct FrameEdges {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
void PlaceOnDesktop(const DesktopArea& desktop, const FrameEdges& frame, int32_t w, int32_t h, int32_t& x,
                    int32_t& y);
// Places a real (SDL) window of that client size so, by the rule above.
void PlaceWindowOnDesktop(void* sdlWindow, int32_t w, int32_t h);

class Window {
public:
    virtual ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The next event of this window, false when none is waiting. Taking
    // events also brings the keyboard and mouse state up to date.
    virtual bool PollEvent(WindowEvent& event) = 0;

    virtual void SetTitle(const std::string& title) = 0;
    // Full screen at width x height (the display mode), or windowed with a
    // client area of that size. False when the mode could not be set; the
    // window then stays as it was.
    virtual bool SetMode(bool fullscreen, int32_t width, int32_t height) = 0;
    virtual bool Fullscreen() const = 0;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;

    // The cursor shown while the pointer is over the game.
    virtual void SetCursor(CursorShape cursor) = 0;
    // While captured, the mouse's events reach the window even when the
    // pointer leaves it (a drag), with positions outside its area.
    virtual void CaptureMouse(bool on) = 0;

    // The SDL window, for the render device; null on the headless backend.
    virtual void* NativeHandle() = 0;

protected:
    Window() = default;
};

// A window of the backend in force; null when none could be made (the
// reason goes to standard error).
std::unique_ptr<Window> CreateWindow(const WindowSettings& settings);
std::unique_ptr<Window> CreateSdlWindow(const WindowSettings& settings);
std::unique_ptr<Window> CreateHeadlessWindow(const WindowSettings& settings);

// The game's window that the pointer is over, or null when it is over
// anything else.
Window* WindowUnderPointer();

// Starts SDL's video (once); false when there is no video. Window creation
// calls it.
bool InitVideo();

}  // namespace platform
