/*
 * Redirects the process to a throwaway folder under /tmp and deletes it with the holder; a
 * non-empty mFolder marks the redirection as done.
 */
#include "bench/PrivateHome.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/Paths.h"

namespace bench {

PrivateHome::~PrivateHome() {
    if (mFolder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

void PrivateHome::Use(const std::string& contentRoot) {
    if (!mFolder.empty()) return;
    char folder[] = "/tmp/trundlebowl-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    mFolder = folder;
    setenv("TRUNDLEBOWL_HOME", folder, 1);
    platform::PathResolver& paths = platform::PathResolver::Instance();
    // Reads the variable set above, so it follows setenv; the explicit content root goes last to
    // override the configured one.
    paths.ConfigureFromEnvironment(nullptr);
    paths.SetContentRoot(contentRoot);
}

std::string BuiltContent() { return std::string(TB_BINARY_DIR) + "/content"; }

}  // namespace bench
