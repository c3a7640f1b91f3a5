// This test program is started again after the faults of its crash tests.
#include "tests/framework/crash/CrashRestartHook.h"

namespace {

testing::Environment* const gRestartEnvironment =
    testing::AddGlobalTestEnvironment(new crashtest::CrashRestartEnvironment);

}  // namespace
