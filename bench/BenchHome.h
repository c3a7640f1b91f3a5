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

// The private folder, made on first use (and never destroyed, so it is
// still there for its removal at exit); empty when none could be made.
inline const std::string& PrivateHome() {
    static const std::string* home = [] {
        char folder[] = "/tmp/trundlebowl-bench-XXXXXX";
        if (!mkdtemp(folder)) return new std::string();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(PrivateHome(), ignored);
        });
        return new std::string(folder);
    }();
    return *home;
}

// Sends the user files to the private folder and reads content from the
// given folder.
inline void UsePrivateHome(const std::string& contentRoot) {
    platform::PathResolver& paths = platform::PathResolver::Instance();
    const std::string& home = PrivateHome();
    if (home.empty()) return;
    const char* now = std::getenv("TRUNDLEBOWL_HOME");
    if (!now || home != now) {
        setenv("TRUNDLEBOWL_HOME", home.c_str(), 1);
        paths.ConfigureFromEnvironment(nullptr);
    }
    paths.SetContentRoot(contentRoot);
}

// The content set the build made beside the benchmarks.
inline std::string BuiltContent() { return std::string(TB_BINARY_DIR) + "/content"; }

}  // namespace benchsupport
