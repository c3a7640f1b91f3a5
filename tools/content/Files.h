#pragma once
// Where content files go: game names ("Levels\MouseTrap.meshworld") become
// lower-case paths with "/" under the content folder, which the game's path
// resolver finds again whatever case a Part spells them in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// "Levels\MouseTrap" -> "levels/mousetrap".
std::string DiskName(std::string_view gameName);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
bool FileExists(const std::string& path);
// Creates the folder and its parents.
bool MakeFolders(const std::string& path);

// Writes the content set into one folder. A file whose bytes are already on
// disk is left alone, so a rebuild touches only what changed.
class ContentFolder {
public:
    explicit ContentFolder(std::string root) : mRoot(std::move(root)) {}

    // name is a game name or a relative path; it is stored lower case.
    bool Write(std::string_view name, const std::vector<uint8_t>& bytes);
    bool WriteText(std::string_view name, std::string_view text);
    // Removes a file of the set that another form replaces (a sound that
    // became Ogg loses its old WAV).
    void Remove(std::string_view name);

    std::string PathOf(std::string_view name) const;
    const std::string& Root() const { return mRoot; }
    const std::vector<std::string>& Written() const { return mWritten; }
    const std::vector<std::string>& Failures() const { return mFailures; }

private:
    std::string mRoot;
    std::vector<std::string> mWritten;
    std::vector<std::string> mFailures;
};

}  // namespace content
