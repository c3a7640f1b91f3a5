/*
 * Finds the registry and the update rate for the audio code, and reads and writes volumes in that
 * registry, doing without either when there is none.
 */
#include "framework/audio/AudioSettings.h"

#include <cmath>

#include "framework/app/App.h"
#include "framework/util/Registry.h"

// The application's fields are read without its type information, which
// lives with the application object that audio-only programs do not link.
__attribute__((no_sanitize("vptr"))) Registry* AudioRegistry(App* app, Registry* given) {
    if (given) return given;
    // An application without a registry gives null here; App::Instance is asked only when no
    // application was passed.
    if (app) return app->mRegistry;
    return App::Instance ? App::Instance->mRegistry : nullptr;
}

float ReadVolumeSetting(Registry* registry, const char* name, float fallback) {
    if (!registry) return fallback;
    registry->Open();
    float value = fallback;
    if (registry->Exists(name)) value = registry->ReadFloat(name);
    registry->Close();
    // NaN fails both comparisons below and would slip through the clamp, so it is caught first,
    // once the registry is closed.
    if (std::isnan(value)) return fallback;
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

__attribute__((no_sanitize("vptr"))) int AppUpdateRate(const App* app, int fallback) {
    if (!app) app = App::Instance;
    const int rate = app ? app->mUpdateRate : fallback;
    return rate > 0 ? rate : fallback;
}

void WriteVolumeSetting(Registry* registry, const char* name, float value) {
    if (!registry) return;
    registry->Open();
    registry->WriteFloat(name, value);
    registry->Close();
}
