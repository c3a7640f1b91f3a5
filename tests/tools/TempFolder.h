/*
 * Makes a uniquely named folder when constructed and deletes it with all its contents when
 * destroyed, so a test owns its files for exactly the object's lifetime.
 */
#pragma once
// A fresh folder under /tmp for one test, removed afterwards.

#include <cstdlib>
#include <string>

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/trundlebowl-content-XXXXXX";
        // mkdtemp writes the unique name over the X's in pattern, so that must be a writable
        // array. On failure it returns null and mPath stays empty, which the destructor checks.
        if (const char* made = mkdtemp(pattern)) mPath = made;
    }
    ~TempFolder() {
        if (!mPath.empty()) {
            std::string cmd = "rm -rf '" + mPath + "'";
            if (std::system(cmd.c_str()) != 0) {
            }
        }
    }
    // Two copies would both remove the same folder, the first while the other still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};
