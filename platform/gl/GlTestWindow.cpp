/*
 * Creates a hidden SDL window for OpenGL tests, keeping SDL's error text when a step fails, and on
 * destruction undoes only what the constructor itself set up.
 */
#include "platform/gl/GlTestWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/RenderDevice.h"

namespace platform {

bool MissingIsFailure() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

GlTestWindow::GlTestWindow(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            mError = SDL_GetError();
            return;
        }
        mStartedVideo = true;
    }
    // Must come before SDL_CreateWindow: SDL applies OpenGL attributes at window creation, so
    // later changes would not reach this window.
    PrepareGlWindowAttributes();
    mWindow = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                               height, GlWindowFlags() | SDL_WINDOW_HIDDEN);
    if (!mWindow) mError = SDL_GetError();
}

GlTestWindow::~GlTestWindow() {
    if (mWindow) SDL_DestroyWindow(static_cast<SDL_Window*>(mWindow));
    if (mStartedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform
