/*
 * Writes each message to standard error and appends it to one list that the query and clear
 * functions share, then opens an SDL dialog only if the backend, the video driver and SDL's video
 * state all allow it.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/Backend.h"

namespace platform {

namespace {
std::vector<RecordedMessageBox>& Boxes() {
    static std::vector<RecordedMessageBox> boxes;
    return boxes;
}

// False when no driver is running; ShowMessageBox covers that case with SDL_WasInit.
bool VideoDriverIsQuiet() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

void ShowMessageBox(const char* title, const char* text) {
    const char* t = title ? title : "";
    const char* m = text ? text : "";
    std::fprintf(stderr, "[%s] %s\n", t, m);
    Boxes().push_back({t, m});
    if (CanShowDialogs() && !VideoDriverIsQuiet() && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t, m, nullptr);
}

const std::vector<RecordedMessageBox>& RecordedMessageBoxes() { return Boxes(); }
void ClearRecordedMessageBoxes() { Boxes().clear(); }

}  // namespace platform
