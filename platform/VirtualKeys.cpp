/*
 * Translates SDL keycodes into the virtual-key codes of the game's key events: contiguous runs go
 * by arithmetic, the ten keypad digits and the remaining keys by table search, and a keycode found
 * in none of them gives 0, for which WindowEventQueue::Key queues nothing.
 */
#include "platform/VirtualKeys.h"

#include <SDL.h>

namespace platform {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int32_t vk;
};

// Keys outside the runs of letters, digits, function and keypad keys. The
// punctuation codes are those of a US layout, where most players' keys sit.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, kVkBack},
    {SDLK_TAB, kVkTab},
    {SDLK_RETURN, kVkReturn},
    {SDLK_RETURN2, kVkReturn},
    {SDLK_KP_ENTER, kVkReturn},
    {SDLK_ESCAPE, kVkEscape},
    {SDLK_SPACE, kVkSpace},
    {SDLK_LSHIFT, kVkShift},
    {SDLK_RSHIFT, kVkShift},
    {SDLK_LCTRL, kVkControl},
    {SDLK_RCTRL, kVkControl},
    {SDLK_LALT, kVkMenu},
    {SDLK_RALT, kVkMenu},
    {SDLK_PAUSE, kVkPause},
    {SDLK_CAPSLOCK, kVkCapital},
    {SDLK_PAGEUP, kVkPrior},
    {SDLK_PAGEDOWN, kVkNext},
    {SDLK_END, kVkEnd},
    {SDLK_HOME, kVkHome},
    {SDLK_LEFT, kVkLeft},
    {SDLK_UP, kVkUp},
    {SDLK_RIGHT, kVkRight},
    {SDLK_DOWN, kVkDown},
    {SDLK_PRINTSCREEN, kVkSnapshot},
    {SDLK_INSERT, kVkInsert},
    {SDLK_DELETE, kVkDelete},
    {SDLK_LGUI, kVkLeftWin},
    {SDLK_RGUI, kVkRightWin},
    {SDLK_APPLICATION, kVkApps},
    {SDLK_KP_MULTIPLY, kVkMultiply},
    {SDLK_KP_PLUS, kVkAdd},
    {SDLK_KP_MINUS, kVkSubtract},
    {SDLK_KP_PERIOD, kVkDecimal},
    {SDLK_KP_DIVIDE, kVkDivide},
    {SDLK_NUMLOCKCLEAR, kVkNumLock},
    {SDLK_SCROLLLOCK, kVkScroll},
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_PLUS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

// Listed digit by digit because SDL numbers the keypad 1 to 9 and then 0, so no single offset
// fits; the index here is the digit and is added to kVkNumpad0.
constexpr SDL_Keycode kKeypadDigits[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                           SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

}  // namespace

int32_t VirtualKeyFromSdlKeycode(int32_t sdlKeycode) {
    // Letters move from SDL's lower case to capitals: SDLK_c is 2 past SDLK_a and gives 'A' + 2 =
    // 67.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return '0' + (sdlKeycode - SDLK_0);
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return kVkF1 + (sdlKeycode - SDLK_F1);
    // A second range is needed because SDL's codes for F13 to F24 do not follow on from F12,
    // although the virtual keys do: kVkF1 + 12 is kVkF13.
    if (sdlKeycode >= SDLK_F13 && sdlKeycode <= SDLK_F24) return kVkF13 + (sdlKeycode - SDLK_F13);
    for (int k = 0; k < 10; ++k)
        if (sdlKeycode == kKeypadDigits[k]) return kVkNumpad0 + k;
    for (const KeyPair& pair : kNamedKeys)
        if (pair.sdl == sdlKeycode) return pair.vk;
    return 0;
}

}  // namespace platform
