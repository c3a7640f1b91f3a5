#pragma once
// Test aids for the real window: SDL events made up as a windowing system
// would send them, posted to a real SDL window (on SDL's offscreen driver in
// the tests), so the window's translation into the game's events can be
// checked without a display. The game itself never calls these.

#include <cstdint>

namespace platform {
class Window;
}

namespace platform::sdlwindowtest {

// The SDL keycode SDL gives the named key ("A", "Return", "Left Alt", "F1").
int32_t KeycodeFromName(const char* name);

enum Modifier : uint16_t { kNone = 0, kLeftAlt = 1, kRightAlt = 2, kShift = 4 };

void PostKey(Window& window, int32_t keycode, bool down, uint16_t modifiers = kNone, bool repeat = false);
// Text as the keyboard layout typed it; the modifiers are those held.
void PostText(Window& window, const char* utf8, uint16_t modifiers = kNone);
// SDL's buttons: 1 left, 2 middle, 3 right.
void PostButton(Window& window, int sdlButton, bool down, int clicks, int32_t x, int32_t y);
void PostMotion(Window& window, int32_t x, int32_t y);
void PostWheel(Window& window, int32_t notches, bool flipped = false);
void PostFocus(Window& window, bool gained);
void PostClose(Window& window);
void PostQuit();

}  // namespace platform::sdlwindowtest
