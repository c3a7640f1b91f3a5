// Test aids of the real input backend: virtual joysticks and a bare window.
#include <SDL.h>

#include <vector>

#include "platform/InputSdlTesting.h"

namespace platform::sdlinputtest {

namespace {

struct VirtualStick {
    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;  // kept open so its values can be set
};

// A handle is an index into this vector, so a detached entry keeps its slot and later handles stay
// valid. DetachAllVirtualJoysticks empties it, and handles then start at 0 again.
std::vector<VirtualStick> gSticks;
// True while this code holds its one reference on SDL's joystick subsystem, so that it is given
// back exactly once.
bool gJoysticksStarted = false;
SDL_Window* gWindow = nullptr;

// Null for a handle out of range and for a detached stick, whose pointer was cleared; the setters
// turn that null into false.
SDL_Joystick* Handle(int handle) {
    if (handle < 0 || size_t(handle) >= gSticks.size()) return nullptr;
    return gSticks[size_t(handle)].joystick;
}

// Device indices shift as joysticks come and go while the instance id stays, so the index is
// looked up just before it is needed.
int DeviceIndexOf(SDL_JoystickID id) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
}

}  // namespace

// Returns the new stick's handle, or -1 on failure. A failed attach leaves the subsystem started
// until DetachAllVirtualJoysticks.
int AttachVirtualJoystick(const std::string& name, int axes, int buttons, int hats) {
    if (!gJoysticksStarted) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
        gJoysticksStarted = true;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = Uint16(axes);
    desc.nbuttons = Uint16(buttons);
    desc.nhats = Uint16(hats);
    desc.name = name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    VirtualStick stick;
    stick.id = SDL_JoystickGetDeviceInstanceID(index);
    stick.joystick = SDL_JoystickOpen(index);
    // Without an open joystick no value could be set, so the device is taken away again and no
    // handle is given out.
    if (!stick.joystick) {
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    gSticks.push_back(stick);
    return int(gSticks.size()) - 1;
}

bool SetVirtualAxis(int handle, int axis, int16_t value) {
    SDL_Joystick* js = Handle(handle);
    return js && SDL_JoystickSetVirtualAxis(js, axis, value) == 0;
}

bool SetVirtualButton(int handle, int button, bool down) {
    SDL_Joystick* js = Handle(handle);
    return js && SDL_JoystickSetVirtualButton(js, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SetVirtualHat(int handle, int hat, bool up, bool right, bool down, bool left) {
    SDL_Joystick* js = Handle(handle);
    // A hat is a bit mask: up and right together give 1 | 2 = 3, a diagonal, and no direction
    // gives 0, centred.
    const Uint8 value = Uint8((up ? SDL_HAT_UP : 0) | (right ? SDL_HAT_RIGHT : 0) |
                              (down ? SDL_HAT_DOWN : 0) | (left ? SDL_HAT_LEFT : 0));
    return js && SDL_JoystickSetVirtualHat(js, hat, value) == 0;
}

// A second call for the same handle skips the close, finds no device with the id and returns
// false.
bool DetachVirtualJoystick(int handle) {
    if (handle < 0 || size_t(handle) >= gSticks.size()) return false;
    VirtualStick& stick = gSticks[size_t(handle)];
    if (stick.joystick) {
        SDL_JoystickClose(stick.joystick);
        stick.joystick = nullptr;
    }
    const int index = DeviceIndexOf(stick.id);
    return index >= 0 && SDL_JoystickDetachVirtual(index) == 0;
}

void DetachAllVirtualJoysticks() {
    for (size_t i = 0; i < gSticks.size(); ++i) DetachVirtualJoystick(int(i));
    // Cleared only after the loop, which reads the ids from the entries.
    gSticks.clear();
    if (gJoysticksStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    gJoysticksStarted = false;
}

bool OpenWindow(const std::string& title, int width, int height) {
    // An open window is kept as it is; the new title and size are ignored.
    if (gWindow) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    gWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_SHOWN);
    if (!gWindow) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    PumpEvents();
    return true;
}

void FocusWindow() {
    if (!gWindow) return;
    SDL_RaiseWindow(gWindow);
    SDL_SetWindowInputFocus(gWindow);
}

// The gWindow test matters: with no window and no focus, two null pointers would compare equal.
bool WindowHasFocus() { return gWindow && SDL_GetKeyboardFocus() == gWindow; }

void PumpEvents() {
    SDL_PumpEvents();
    // The test reads state, not events; keep the queue from filling up.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void CloseWindow() {
    if (!gWindow) return;
    SDL_DestroyWindow(gWindow);
    // Cleared so that a later OpenWindow makes a new window instead of reporting this one as open.
    gWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform::sdlinputtest
