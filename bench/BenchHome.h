#pragma once
// The game's services save their settings when they go: into a folder of
// the benchmarks' own, never the player's, made once for the whole program
// and removed at exit.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Paths.h"

namespace benchsupport {

// Sends the user files to the private folder and reads content from the
// given folder.
inline void UsePrivateHome(const std::string& contentRoot) {
    static std::string home;
    platform::PathResolver& paths = platform::PathResolver::Instance();
    if (home.empty()) {
        char folder[] = "/tmp/trundlebowl-bench-XXXXXX";
        if (!mkdtemp(folder)) return;
        home = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(home, ignored);
        });
        setenv("TRUNDLEBOWL_HOME", folder, 1);
        paths.ConfigureFromEnvironment(nullptr);
    }
    paths.SetContentRoot(contentRoot);
}

// The content set the build made beside the benchmarks.
inline std::string BuiltContent() { return std::string(TB_BINARY_DIR) + "/content"; }

}  // namespace benchsupport
