#pragma once
// The script of the headless input devices: what the keyboard, the mouse and
// the joysticks of a headless run report. A test sets the state it wants
// before a step and the next poll reads it; a state stays until it is
// changed. Scan codes are those of ScanCodes.h; joystick axes are given as
// the game reads them (-1000 .. 1000 once the game has set that range).
//
// Joysticks added here are found by the next InputDevices::Start, as real
// ones are found when the game starts: one added later is not seen by an
// input system already running.

#include <cstdint>
#include <string>

namespace platform::inputscript {

// Everything back to the start: no keys, no motion, no buttons, no joysticks,
// the window focused, the input system present and nothing failing.
void Reset();

// --- the input system as a whole ---
// While set, starting the input system fails (no keyboard, no joysticks).
void SetInputSystemMissing(bool missing);
// While cleared, the window is in the background: nothing can be acquired.
void SetFocused(bool focused);

// --- keyboard ---
void SetKey(int scanCode, bool down);
void ReleaseAllKeys();
// While set, every read of the keyboard reports it lost, and acquiring it
// fails with the same answer.
void SetKeyboardLost(bool lost);
// How often the keyboard was acquired since Reset.
int KeyboardAcquireCount();

// --- mouse ---
// Adds to the motion that the next read reports.
void MoveMouse(int32_t dx, int32_t dy);
void SetMouseButton(int button, bool down);
// Whether the game holds the pointer for steering (SetMouseSteering).
bool MouseSteering();

// --- joysticks ---
// Adds a joystick and returns its number (0, 1, ...). It has the given
// number of axes (at most 8), buttons (at most 128) and hats (at most 4).
int AddJoystick(const std::string& productName, int axes = 2, int buttons = 4, int hats = 0);
// Axis 0 is x, 1 y, 2 z, 3 and 4 the sliders; other axes are not read.
void SetJoystickAxis(int stick, int axis, int32_t value);
void SetJoystickButton(int stick, int button, bool down);
// Hundredths of a degree clockwise from up; -1 centred.
void SetJoystickPov(int stick, int pov, int32_t value);
// While set, the device cannot be created (it is skipped when found).
void SetJoystickOpenFails(int stick, bool fails);
// While set, preparing the device fails (it is dropped at start-up).
void SetJoystickPrepareFails(int stick, bool fails);
// The device reports its input lost: on every poll, and on the next `count`
// attempts to acquire it (-1: every attempt, for good).
void SetJoystickLost(int stick, int count);
// While set, reading the state fails (polling still works).
void SetJoystickReadFails(int stick, bool fails);
// How often the device was acquired since Reset.
int JoystickAcquireCount(int stick);
// The range the game gave the stick's axis, or false when none was given.
bool JoystickAxisRange(int stick, int axis, int32_t& minimum, int32_t& maximum);
// Whether the device is open now.
bool JoystickOpen(int stick);

}  // namespace platform::inputscript
