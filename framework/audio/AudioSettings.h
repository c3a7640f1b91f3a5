#pragma once
// What the sound and the music take from the application: the volume
// settings kept in its registry, and its update rate.

class App;
class Registry;

// The registry given, else the application's (null without one).
Registry* AudioRegistry(App* app, Registry* given);
// The stored value when there is one, else the fallback. A value that is not
// a number from 0 to 1 (a hand-edited settings file) is brought into range.
float ReadVolumeSetting(Registry* registry, const char* name, float fallback);
// The update rate of the application given, else of App::Instance; the
// fallback without either.
int AppUpdateRate(const App* app, int fallback);
void WriteVolumeSetting(Registry* registry, const char* name, float value);
