// The main of every test program: the headless backend, SDL's quiet drivers
// for the tests that open real OpenGL or audio, and a private home folder so
// no test reads or writes a player's settings or saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Backend.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    char tmpl[] = "/tmp/trundlebowl-test-XXXXXX";
    const char* home = mkdtemp(tmpl);
    if (home) setenv("TRUNDLEBOWL_HOME", home, 1);
    platform::SelectBackend(platform::Backend::Headless);
    platform::PathResolver::Instance().ConfigureFromEnvironment(argv[0]);
    testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    if (home) {
        std::string cmd = std::string("rm -rf '") + home + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    }
    return rc;
}
