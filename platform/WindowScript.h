#pragma once
// The script of the headless window: tests queue the events the player
// would cause and read back what the game did to its window. Events queued
// here go through the same rules as real ones (WindowEvents.h): Enter also
// types 13, Alt makes system keys, the second press of a double click is
// dropped.

#include <cstdint>
#include <string>

#include "platform/Window.h"

namespace platform::windowscript {

// No events, no windows remembered, the pointer outside, the focus back.
void Reset();

// --- events, taken by the next PollEvent of the headless window ---
void Push(const WindowEvent& event);
void PressKey(int32_t virtualKey, bool altHeld = false, bool repeat = false);
void ReleaseKey(int32_t virtualKey, bool altHeld = false);
void TypeText(const char* utf8);
void MoveMouse(int32_t x, int32_t y);
void PressButton(int32_t button, int32_t x, int32_t y, int32_t clicks = 1);
void ReleaseButton(int32_t button, int32_t x, int32_t y);
void TurnWheel(int32_t notches);
// The window gains or loses the focus: its events, and the input devices'
// focus of InputScript.h with them.
void Focus(bool gained);
void RequestClose();
int PendingEvents();

// While set, WindowUnderPointer gives the newest headless window.
void SetPointerOverWindow(bool over);
// While set, making a headless window fails.
void SetCreateFails(bool fails);

// --- what the game did ---
int WindowsMade();
int WindowsAlive();
CursorShape Cursor();
std::string Title();
bool Captured();
// How often capture was switched on.
int CaptureCount();
bool Fullscreen();
int32_t Width();
int32_t Height();

}  // namespace platform::windowscript
