/*
 * Keeps the backend in force in one variable and works out a choice from arguments and
 * environment; ChooseBackend only returns its answer, which takes effect once passed to
 * SelectBackend.
 */
#include "platform/Backend.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
Backend gBackend = Backend::Real;
}

Backend CurrentBackend() { return gBackend; }
void SelectBackend(Backend backend) { gBackend = backend; }
bool IsHeadless() { return gBackend == Backend::Headless; }

Backend ChooseBackend(int argc, const char* const* argv) {
    // Starts at 1 to skip the program name; the first of the two flags found decides.
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--headless") == 0) return Backend::Headless;
        if (argv[i] && std::strcmp(argv[i], "--windowed-backend") == 0) return Backend::Real;
    }
    const char* env = std::getenv("TRUNDLEBOWL_HEADLESS");
    if (env && env[0] == '1') return Backend::Headless;
    return Backend::Real;
}

bool CanShowDialogs() {
    if (gBackend != Backend::Real) return false;
    // Being set at all is enough, even to an empty value.
    if (std::getenv("CI")) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    return true;
}

}  // namespace platform
