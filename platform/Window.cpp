/*
 * Sends window creation and the pointer query to the headless or the SDL implementation, asking
 * IsHeadless afresh at each call rather than remembering the answer.
 */
#include "platform/Window.h"

#include "platform/Backend.h"

namespace platform {

Window* SdlWindowUnderPointer();
Window* HeadlessWindowUnderPointer();

Window::~Window() = default;

std::unique_ptr<Window> CreateWindow(const WindowSettings& settings) {
    if (IsHeadless()) return CreateHeadlessWindow(settings);
    return CreateSdlWindow(settings);
}

Window* WindowUnderPointer() {
    if (IsHeadless()) return HeadlessWindowUnderPointer();
    return SdlWindowUnderPointer();
}

}  // namespace platform
