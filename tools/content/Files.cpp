/*
 * Turns game names into lower-case paths and moves bytes between memory and disk. Write takes a
 * name through PathOf and DiskName, compares the file already there, makes the parent folders and
 * only then writes. It keeps two lists: disk names for the attempts, full paths for the failures.
 */
#include "tools/content/Files.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

namespace content {

std::string DiskName(std::string_view gameName) {
    std::string out;
    out.reserve(gameName.size());
    for (char c : gameName) {
        if (c == '\\') c = '/';
        // tolower is undefined for negative values, and a byte above 127 can be negative as a
        // plain char, hence the cast.
        out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    // fread gives 0 both at the end and on an error; ferror tells them apart. After an error, out
    // keeps what was read so far.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeFolders(const std::string& path) {
    if (path.empty()) return true;
    std::string partial;
    size_t start = 0;
    // "a/b" makes "a", then "a/b", and start = 4 ends the loop. A leading slash gives an empty
    // first piece, which is skipped.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        start = slash + 1;
    }
    // EEXIST also comes back when a plain file has the name, so the last word is whether a folder
    // stands there.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ContentFolder::PathOf(std::string_view name) const { return mRoot + "/" + DiskName(name); }

bool ContentFolder::Write(std::string_view name, const std::vector<uint8_t>& bytes) {
    std::string path = PathOf(name);
    mWritten.push_back(DiskName(name));
    std::vector<uint8_t> old;
    if (ReadFileBytes(path, old) && old == bytes) return true;
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash))) {
        mFailures.push_back(path);
        return false;
    }
    // Written beside and renamed, so a build cut short never leaves half a file.
    std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so a full disk can first show here, before
    // the rename.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        mFailures.push_back(path);
    }
    return ok;
}

bool ContentFolder::WriteText(std::string_view name, std::string_view text) {
    return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void ContentFolder::Remove(std::string_view name) { std::remove(PathOf(name).c_str()); }

}  // namespace content
