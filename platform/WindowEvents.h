#pragma once
// The events of the game's window, in the vocabulary the application's
// window procedure speaks: close, activation, focus loss, keys as virtual-key
// codes (VirtualKeys.h), characters, system keys (Alt held), the mouse in
// window pixels.
//
// Both backends build their events with WindowEventQueue, so the rules below
// hold the same for SDL and for a test's script:
// - A key held down repeats its key-down event.
// - Backspace (8), Tab (9), Enter (13) and Escape (27) also give a
//   character event, as typing them would on the system the game was made
//   for; other characters come from the text the keyboard layout produces.
// - While Alt is held every key is a system key: its down and up events are
//   system events and it gives no character.
// - Mouse positions are signed: a drag held beyond the window's left or top
//   edge reads negative.
// - The second press of a double click is dropped (its release is not).
// - The wheel moves 120 per notch, positive away from the player.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

class Window;

enum class WindowEventType {
    Close,        // the player asked to close the window (or the program)
    ActivateApp,  // the application became active or inactive (`active`)
    KillFocus,    // the window lost the keyboard focus
    SetCursor,    // the pointer came over the window or moved: show the current cursor
    KeyDown,      // `key` is a virtual-key code, `repeat` for auto-repeat
    KeyUp,
    Char,         // `key` is the character
    SysKeyDown,   // a key pressed with Alt held
    SysKeyUp,
    MouseMove,    // `x`, `y` in window pixels
    MouseDown,    // `button` 0 left, 1 right, 2 middle
    MouseUp,
    MouseWheel,   // `wheelDelta`
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Close;
    // The window the event is for; filled in when it is taken from the queue.
    Window* window = nullptr;
    int32_t key = 0;
    bool repeat = false;
    bool active = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t button = 0;
    int32_t wheelDelta = 0;
};

// Mouse buttons as the events number them.
constexpr int32_t kMouseLeft = 0;
constexpr int32_t kMouseRight = 1;
constexpr int32_t kMouseMiddle = 2;
constexpr int32_t kWheelNotch = 120;

class WindowEventQueue {
public:
    // A key by its virtual-key code (0: a key the game has no code for, which
    // gives nothing).
    void Key(int32_t virtualKey, bool down, bool repeat, bool altHeld);
    // UTF-8 text from the keyboard layout; characters beyond 255 are dropped.
    void Text(const char* utf8, bool altHeld);
    // `clicks` counts the presses of a quick series (1 single, 2 double...).
    void Button(int32_t button, bool down, int32_t clicks, int32_t x, int32_t y);
    void Motion(int32_t x, int32_t y);
    void Wheel(int32_t notches);
    void Focus(bool gained);
    void Close();
    void PointerEntered();

    void Push(const WindowEvent& event) { mEvents.push_back(event); }
    bool Pop(WindowEvent& event);
    bool Empty() const { return mEvents.empty(); }
    size_t Size() const { return mEvents.size(); }
    void Clear() { mEvents.clear(); }

private:
    std::deque<WindowEvent> mEvents;
};

}  // namespace platform
