#pragma once
// The keys of key events as the game knows them: the virtual-key codes of
// the system the game was made for. Letters are their capital ASCII codes
// ('A' 65), digits their ASCII codes, the arrows 37 to 40 (menus react to
// 1000 plus these), Escape 27. Letters follow the keyboard layout: the key
// that types "a" gives 'A' whatever its place on the keyboard.
//
// The polled keyboard state and the saved bindings use scan codes instead
// (ScanCodes.h).

#include <cstdint>

namespace platform {

constexpr int32_t kVkBack = 0x08;
constexpr int32_t kVkTab = 0x09;
constexpr int32_t kVkReturn = 0x0D;
constexpr int32_t kVkShift = 0x10;
constexpr int32_t kVkControl = 0x11;
constexpr int32_t kVkMenu = 0x12;  // Alt
constexpr int32_t kVkPause = 0x13;
constexpr int32_t kVkCapital = 0x14;
constexpr int32_t kVkEscape = 0x1B;
constexpr int32_t kVkSpace = 0x20;
constexpr int32_t kVkPrior = 0x21;  // Page Up
constexpr int32_t kVkNext = 0x22;   // Page Down
constexpr int32_t kVkEnd = 0x23;
constexpr int32_t kVkHome = 0x24;
constexpr int32_t kVkLeft = 0x25;
constexpr int32_t kVkUp = 0x26;
constexpr int32_t kVkRight = 0x27;
constexpr int32_t kVkDown = 0x28;
constexpr int32_t kVkSnapshot = 0x2C;
constexpr int32_t kVkInsert = 0x2D;
constexpr int32_t kVkDelete = 0x2E;
constexpr int32_t kVkLeftWin = 0x5B;
constexpr int32_t kVkRightWin = 0x5C;
constexpr int32_t kVkApps = 0x5D;
constexpr int32_t kVkNumpad0 = 0x60;
constexpr int32_t kVkMultiply = 0x6A;
constexpr int32_t kVkAdd = 0x6B;
constexpr int32_t kVkSubtract = 0x6D;
constexpr int32_t kVkDecimal = 0x6E;
constexpr int32_t kVkDivide = 0x6F;
constexpr int32_t kVkF1 = 0x70;
constexpr int32_t kVkF13 = 0x7C;
constexpr int32_t kVkNumLock = 0x90;
constexpr int32_t kVkScroll = 0x91;

// The virtual-key code of an SDL keycode; 0 for a key the game has no code
// for (such keys give no key events).
int32_t VirtualKeyFromSdlKeycode(int32_t sdlKeycode);

}  // namespace platform
