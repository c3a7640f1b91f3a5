#pragma once
// A home folder of a benchmark's own: the settings and saves an App writes
// when it goes land there, never in the player's. The folder is made at the
// first Use and removed when the holder goes (at exit, for one of static
// storage).

#include <string>

namespace bench {

class PrivateHome {
public:
    PrivateHome() = default;
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;
    ~PrivateHome();

    // The first call makes the folder, points TRUNDLEBOWL_HOME at it and
    // reconfigures the paths from the environment, with `contentRoot` as
    // the content root; later calls do nothing. Without a folder (none could
    // be made) nothing changes.
    void Use(const std::string& contentRoot);

private:
    std::string mFolder;
};

// The content set built beside the benchmarks.
std::string BuiltContent();

}  // namespace bench
