// This test program is started again after the game's fault in its tests.
#include "tests/framework/crash/CrashRestartHook.h"

namespace {

testing::Environment* const gRestartEnvironment =
    testing::AddGlobalTestEnvironment(new crashtest::CrashRestartEnvironment);

}  // namespace
