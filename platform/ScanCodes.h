#pragma once
// The keyboard's scan codes as the game knows them: the PC set-1 make codes,
// with the extended (E0-prefixed) keys at 0x80 | code and Pause at 0xC5.
// The polled keyboard state and the saved key bindings ("KeyUp" 200 and so
// on) are indexed by these codes, so a binding saved on one machine means the
// same key on another whatever the windowing system calls it.
//
// SDL reports keys by USB usage ids (its scancodes); this table links the two.

#include <cstdint>

namespace platform {

// How many scan codes there are (the size of the polled keyboard state).
constexpr int kScanCodeCount = 256;
// How many SDL scancodes the table covers (SDL_NUM_SCANCODES).
constexpr int kSdlScancodeCount = 512;

// The scan code of an SDL scancode; 0 when the key has none (or the value is
// out of range).
uint8_t ScanCodeFromSdlScancode(int sdlScancode);

// The SDL scancode that reports the key of a scan code; 0 (SDL's "unknown")
// when SDL has no such key (or the value is out of range).
int SdlScancodeFromScanCode(int scanCode);

}  // namespace platform
