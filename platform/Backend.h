#pragma once
// Which implementation of the platform layer the program runs on. Chosen once
// at start-up, before any window, device or store is made.

namespace platform {

enum class Backend {
    Real,      // SDL2 window, OpenGL, audio device, POSIX files and sockets
    Headless,  // virtual clock, scripted input, recording devices, no window
};

// The backend in force; Real until SelectBackend says otherwise.
Backend CurrentBackend();
void SelectBackend(Backend backend);
bool IsHeadless();

// Picks the backend from the command line ("--headless") and the
// environment (TRUNDLEBOWL_HEADLESS=1); the command line wins.
Backend ChooseBackend(int argc, const char* const* argv);

// True when a real display can show a blocking dialog: the real backend, no
// CI variable, and a video driver that is neither offscreen nor dummy.
bool CanShowDialogs();

}  // namespace platform
