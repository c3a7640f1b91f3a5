#pragma once
// Every file name the game uses goes through the path resolver. Game names
// use "\" or "/" and any letter case ("DATA\HS.CFG", "Data/hs.cfg" are one
// file); each component is matched without regard to case against the real
// directory entries, and a new file keeps the spelling it was given.
//
// Two roots: the content root (read-only game files, beside the program,
// TRUNDLEBOWL_CONTENT or --content overrides it) and the user root (writable,
// $XDG_DATA_HOME/trundlebowl, TRUNDLEBOWL_HOME overrides it). Reads look in
// the user root first, then the content root; writes go to the user root.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PathResolver {
public:
    static PathResolver& Instance();

    // Sets both roots from the environment and the program's location
    // (argv0); called once at start-up, and again by tests.
    void ConfigureFromEnvironment(const char* argv0);
    void SetContentRoot(std::string root);
    void SetUserRoot(std::string root);
    const std::string& ContentRoot() const { return mContentRoot; }
    const std::string& UserRoot() const { return mUserRoot; }
    // The folder of the settings file ($XDG_CONFIG_HOME/trundlebowl, or the
    // user root when TRUNDLEBOWL_HOME is set).
    std::string ConfigDir() const;

    // The real path of an existing file or folder for reading: user root
    // first, then content root. Empty when neither holds it.
    std::string ResolveRead(std::string_view gameName) const;
    // The real path to write a game file under the user root; existing
    // components keep their real spelling, missing folders are created.
    // Empty when a folder cannot be made.
    std::string ResolveWrite(std::string_view gameName) const;

    // Resolves a game name below any real folder, matching case-insensitively.
    // Empty when some component does not exist.
    static std::string ResolveBelow(const std::string& root, std::string_view gameName);

    // Forget the cached folder listings (after files were created outside).
    void InvalidateCache() const;

    // "\" to "/", repeated and trailing separators dropped.
    static std::string Normalize(std::string_view gameName);

private:
    std::string mContentRoot = ".";
    std::string mUserRoot = ".";
    std::string mConfigDir;
};

// Whole-file helpers on real paths.
bool ReadWholeFile(const std::string& realPath, std::vector<uint8_t>& out);
// Writes to a temporary file in the same folder, then renames it over the
// target, so a failed save leaves the old file whole.
bool WriteFileAtomic(const std::string& realPath, const void* data, size_t size);
bool FileExists(const std::string& realPath);
// Test seam: while set, an atomic write stops as a crash between writing the
// temporary file and renaming it would, and reports failure.
void SetAtomicWriteInterruptedForTests(bool interrupted);
bool MakeDirectories(const std::string& realPath);

}  // namespace platform
