/*
 * Resolves a name to a real file by walking down from the root one part at a time, matching each
 * part against its folder's listing. Listings are read once and kept in the object, so files added
 * later to a folder already read go unseen. The texture and sound lookups try their candidate
 * names in turn through the same walk.
 */
#include "tools/content/ContentLookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace content {

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// A folder that can't be opened is kept as an empty list, so names below it aren't found.
const std::vector<std::string>& ContentLookup::Listing(const std::string& folder) const {
    auto it = mListings.find(folder);
    if (it != mListings.end()) return it->second;
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    // readdir promises no order; sorted, "goal.png" picks GOAL.png over Goal.png on every run.
    std::sort(names.begin(), names.end());
    return mListings.emplace(folder, std::move(names)).first->second;
}

std::string ContentLookup::Find(const std::string& gameName) const {
    std::string path = mRoot;
    size_t start = 0;
    std::string name = gameName;
    std::replace(name.begin(), name.end(), '\\', '/');
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        std::string found;
        // An exact spelling wins over one that differs in case.
        for (const std::string& entry : Listing(path))
            if (entry == part) found = entry;
        if (found.empty())
            for (const std::string& entry : Listing(path))
                if (found.empty() && SameNoCase(entry, part)) found = entry;
        if (found.empty()) return {};
        path += "/" + found;
    }
    struct stat st;
    // A name that leads to a folder counts as not found.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
}

std::string ContentLookup::FindTexture(const std::string& name) const {
    std::string path = Find("textures\\" + name);
    return path.empty() ? Find(name) : path;
}

// The flag is also false when neither file exists; test the returned path.
std::string ContentLookup::FindSound(const std::string& name, bool* ogg) const {
    std::string path = Find(name + ".ogg");
    if (ogg) *ogg = !path.empty();
    return path.empty() ? Find(name + ".wav") : path;
}

}  // namespace content
