/*
 * Builds SDL events by hand and pushes them into SDL's queue, so a test drives a window through
 * the same translation as real input. Events meant for one window carry its SDL id, which the
 * window checks before it accepts them. Pushing only queues: the game's event appears when the
 * window is next polled. Text is the exception in one respect, as its modifiers travel in SDL's
 * global state and not in the event.
 */
#include <SDL.h>

#include <cstring>

#include "platform/Window.h"
#include "platform/WindowSdlTesting.h"

namespace platform::sdlwindowtest {

namespace {

Uint32 IdOf(Window& window) { return SDL_GetWindowID(static_cast<SDL_Window*>(window.NativeHandle())); }

// The two Alt keys stay apart because the window lets only the left one turn text into system
// keys.
Uint16 SdlModifiers(uint16_t modifiers) {
    Uint16 mod = KMOD_NONE;
    if (modifiers & kLeftAlt) mod |= KMOD_LALT;
    if (modifiers & kRightAlt) mod |= KMOD_RALT;
    if (modifiers & kShift) mod |= KMOD_LSHIFT;
    return mod;
}

}  // namespace

int32_t KeycodeFromName(const char* name) { return SDL_GetKeyFromName(name); }

// The modifiers go into the event itself; SDL's global modifier state is left alone.
void PostKey(Window& window, int32_t keycode, bool down, uint16_t modifiers, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = IdOf(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = keycode;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
    e.key.keysym.mod = SdlModifiers(modifiers);
    SDL_PushEvent(&e);
}

// The modifiers stay set after the call and are read at polling time, so two texts queued before
// one poll are both judged by the later call's modifiers.
void PostText(Window& window, const char* utf8, uint16_t modifiers) {
    // The text event carries no modifiers: SDL's own state says what is held.
    SDL_SetModState(static_cast<SDL_Keymod>(SdlModifiers(modifiers)));
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = IdOf(window);
    // Copies at most one byte less than the buffer holds; the zeroed event supplies the
    // terminator, and longer text is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void PostButton(Window& window, int sdlButton, bool down, int clicks, int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = IdOf(window);
    e.button.button = Uint8(sdlButton);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = Uint8(clicks);
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PostMotion(Window& window, int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = IdOf(window);
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// The window negates a flipped wheel, so 2 notches posted as flipped arrive as -2.
void PostWheel(Window& window, int32_t notches, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = IdOf(window);
    e.wheel.y = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void PostFocus(Window& window, bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = IdOf(window);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void PostClose(Window& window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = IdOf(window);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
}

void PostQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace platform::sdlwindowtest
