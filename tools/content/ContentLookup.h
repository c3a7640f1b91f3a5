#pragma once
// Finds content files the way the game does: "\" is "/", every part of a
// name matches a folder entry without regard to case, pictures are looked
// for under "textures\" first and then by the name itself, sounds as
// ".ogg" and then ".wav".

#include <map>
#include <string>
#include <vector>

namespace content {

class ContentLookup {
public:
    explicit ContentLookup(std::string root) : mRoot(std::move(root)) {}

    // The real path of a game name, or empty when there is none.
    std::string Find(const std::string& gameName) const;
    std::string FindTexture(const std::string& name) const;
    // The sound's file and whether it is the Ogg one.
    std::string FindSound(const std::string& name, bool* ogg = nullptr) const;
    const std::string& Root() const { return mRoot; }

private:
    const std::vector<std::string>& Listing(const std::string& folder) const;

    std::string mRoot;
    mutable std::map<std::string, std::vector<std::string>> mListings;
};

}  // namespace content
