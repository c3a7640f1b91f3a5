// The headless window: no window at all. Its events come from the script of
// WindowScript.h, and what the game asks of it is recorded there.
#include <vector>

#include "platform/Backend.h"
#include "platform/InputScript.h"
#include "platform/Window.h"
#include "platform/WindowScript.h"

namespace platform {

namespace {

// One record stands in for all headless windows. Each window writes its requests here as well as
// in its own fields, so what remains is the latest request from whichever window made it. The
// pointers in alive are not owned: windows add and remove themselves, in order of creation.
struct Script {
    WindowEventQueue events;
    std::vector<Window*> alive;
    int made = 0;
    bool pointerOver = false;
    bool createFails = false;
    CursorShape cursor = CursorShape::Arrow;
    std::string title;
    bool captured = false;
    int captureCount = 0;
    bool fullscreen = false;
    int32_t width = 0;
    int32_t height = 0;
};

Script& S() {
    static Script script;
    return script;
}

class HeadlessWindow final : public Window {
public:
    // The newest window overwrites the title, mode and size recorded for earlier ones. The members
    // keep this window's own mode and size, so its getters stay right when another window changes
    // the record.
    explicit HeadlessWindow(const WindowSettings& settings) {
        Script& s = S();
        s.alive.push_back(this);
        ++s.made;
        s.title = settings.title;
        s.fullscreen = settings.fullscreen;
        s.width = settings.width;
        s.height = settings.height;
        mFullscreen = settings.fullscreen;
        mWidth = settings.width;
        mHeight = settings.height;
    }

    // Capture is shared by all windows, so it is dropped only when the last one goes. Erasing
    // keeps the others in creation order, which HeadlessWindowUnderPointer relies on.
    ~HeadlessWindow() override {
        std::vector<Window*>& alive = S().alive;
        std::erase(alive, this);
        if (alive.empty()) S().captured = false;
    }

    // The queue is shared: whichever window polls first takes the event and is stamped as its
    // target, replacing any window the script had set.
    bool PollEvent(WindowEvent& event) override {
        if (!S().events.Pop(event)) return false;
        event.window = this;
        return true;
    }

    void SetTitle(const std::string& title) override { S().title = title; }

    bool SetMode(bool fullscreen, int32_t width, int32_t height) override {
        mFullscreen = fullscreen;
        mWidth = width;
        mHeight = height;
        S().fullscreen = fullscreen;
        S().width = width;
        S().height = height;
        return true;
    }

    bool Fullscreen() const override { return mFullscreen; }
    int32_t Width() const override { return mWidth; }
    int32_t Height() const override { return mHeight; }

    void SetCursor(CursorShape cursor) override { S().cursor = cursor; }

    // Only a change from free to captured is counted. The calls on, on, off, on give a count of 2.
    void CaptureMouse(bool on) override {
        if (on && !S().captured) ++S().captureCount;
        S().captured = on;
    }

    void* NativeHandle() override { return nullptr; }

private:
    bool mFullscreen = false;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

}  // namespace

// A scripted failure returns before any window exists, so the counts of windows made and alive
// stay as they were.
std::unique_ptr<Window> CreateHeadlessWindow(const WindowSettings& settings) {
    if (S().createFails) return nullptr;
    return std::make_unique<HeadlessWindow>(settings);
}

// With several windows alive the most recently created one is taken to be under the pointer.
Window* HeadlessWindowUnderPointer() {
    const Script& s = S();
    if (!s.pointerOver || s.alive.empty()) return nullptr;
    return s.alive.back();
}

namespace windowscript {

// The list of living windows is left alone, since those windows still exist and take themselves
// out on destruction. Focus is given back to the input script too, because Focus(false) would have
// taken it away there.
void Reset() {
    Script& s = S();
    s.events.Clear();
    s.made = 0;
    s.pointerOver = false;
    s.createFails = false;
    s.cursor = CursorShape::Arrow;
    s.title.clear();
    s.captured = false;
    s.captureCount = 0;
    s.fullscreen = false;
    s.width = 0;
    s.height = 0;
    inputscript::SetFocused(true);
}

void Push(const WindowEvent& event) { S().events.Push(event); }
void PressKey(int32_t virtualKey, bool altHeld, bool repeat) { S().events.Key(virtualKey, true, repeat, altHeld); }
void ReleaseKey(int32_t virtualKey, bool altHeld) { S().events.Key(virtualKey, false, false, altHeld); }
void TypeText(const char* utf8) { S().events.Text(utf8, false); }
void MoveMouse(int32_t x, int32_t y) { S().events.Motion(x, y); }
void PressButton(int32_t button, int32_t x, int32_t y, int32_t clicks) { S().events.Button(button, true, clicks, x, y); }
void ReleaseButton(int32_t button, int32_t x, int32_t y) { S().events.Button(button, false, 1, x, y); }
void TurnWheel(int32_t notches) { S().events.Wheel(notches); }
void Focus(bool gained) {
    S().events.Focus(gained);
    // A window in the background has no keyboard or joysticks either.
    inputscript::SetFocused(gained);
}
// This only queues the request; the window lives on until its owner destroys it.
void RequestClose() { S().events.Close(); }

int PendingEvents() { return int(S().events.Size()); }

void SetPointerOverWindow(bool over) { S().pointerOver = over; }
void SetCreateFails(bool fails) { S().createFails = fails; }

int WindowsMade() { return S().made; }
int WindowsAlive() { return int(S().alive.size()); }
CursorShape Cursor() { return S().cursor; }
std::string Title() { return S().title; }
bool Captured() { return S().captured; }
int CaptureCount() { return S().captureCount; }
bool Fullscreen() { return S().fullscreen; }
int32_t Width() { return S().width; }
int32_t Height() { return S().height; }

}  // namespace windowscript

}  // namespace platform
