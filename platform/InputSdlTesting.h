#pragma once
// Test aids for the real input backend on a machine without input devices:
// SDL's virtual joysticks, and a bare window on the current video driver so
// that a key sent by a display server's test extension reaches SDL. The game
// itself never calls these.

#include <cstdint>
#include <string>

namespace platform::sdlinputtest {

// Attaches a virtual joystick; the input devices started after this find it.
// Returns its handle (0, 1, ...), or -1 when SDL cannot make one.
int AttachVirtualJoystick(const std::string& name, int axes, int buttons, int hats);
// Raw SDL values: axes -32768 .. 32767.
bool SetVirtualAxis(int handle, int axis, int16_t value);
bool SetVirtualButton(int handle, int button, bool down);
// The hat pushed towards the given sides (none: centred).
bool SetVirtualHat(int handle, int hat, bool up, bool right, bool down, bool left);
// Unplugs one virtual joystick; devices that had it see it lost.
bool DetachVirtualJoystick(int handle);
// Unplugs every virtual joystick and lets go of SDL's joystick subsystem.
void DetachAllVirtualJoysticks();

// A shown window with the given title on the current video driver.
bool OpenWindow(const std::string& title, int width, int height);
// Asks the display server to give the window the keyboard focus.
void FocusWindow();
bool WindowHasFocus();
// Hands the window system's queued events to SDL (keys, focus changes).
void PumpEvents();
void CloseWindow();

}  // namespace platform::sdlinputtest
