/*
 * Turns the names the game uses, with backslashes and any letter case, into real paths, and reads
 * and writes whole files. Reads look in the user's folder before the content folder, while
 * relative names for writing lead to the user's folder. Matching case needs folder listings, which
 * are cached behind a mutex and shared by all resolvers. Code that creates or removes an entry
 * must therefore call ForgetFolder on its folder, or later lookups work from the old listing.
 */
#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace platform {

namespace {

// Folder listings, cached by real path; cleared when a file is created.
struct ListingCache {
    std::mutex lock;
    std::map<std::string, std::vector<std::string>> entries;
};
ListingCache& Cache() {
    static ListingCache cache;
    return cache;
}

// The cache key is the path exactly as spelled. A folder that cannot be opened is cached as empty,
// and the caller gets a copy, so it can walk the names without the lock.
std::vector<std::string> ListFolder(const std::string& dir) {
    auto& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    auto it = cache.entries.find(dir);
    if (it != cache.entries.end()) return it->second;
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(std::move(name));
        }
        closedir(d);
    }
    cache.entries[dir] = names;
    return names;
}

void ForgetFolder(const std::string& dir) {
    auto& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.entries.erase(dir);
}

// Empty pieces are dropped, so "a//b/" gives a and b.
std::vector<std::string> SplitComponents(std::string_view normalized) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= normalized.size()) {
        size_t slash = normalized.find('/', start);
        if (slash == std::string_view::npos) slash = normalized.size();
        if (slash > start) parts.emplace_back(normalized.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The real entry of `dir` matching `name` without regard to case; an exact
// match is preferred.
std::string MatchEntry(const std::string& dir, const std::string& name) {
    std::string found;
    for (const std::string& entry : ListFolder(dir)) {
        if (entry == name) return entry;
        if (found.empty() && strcasecmp(entry.c_str(), name.c_str()) == 0) found = entry;
    }
    return found;
}

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

std::string HomeDir() { return EnvOr("HOME", "."); }

// Makes WriteFileAtomic stop just before its rename, as if the program had been killed there.
bool gInterruptAtomicWrites = false;

// Temporary files left by saves that never reached their rename (the game
// was killed mid-save) are cleared by the next save of the same file.
void RemoveStaleTemporaries(const std::string& realPath) {
    size_t slash = realPath.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : realPath.substr(0, slash);
    std::string prefix = (slash == std::string::npos ? realPath : realPath.substr(slash + 1)) + ".tmp-";
    // The listing is read afresh because the temporary files may be newer than the cached one, and
    // dropped again afterwards because some may now be gone.
    ForgetFolder(dir);
    for (const std::string& entry : ListFolder(dir)) {
        // mkstemp replaces exactly six characters, so for "a.sav" only names of 11 + 6 = 17
        // characters qualify.
        if (entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0)
            unlink(Join(dir, entry).c_str());
    }
    ForgetFolder(dir);
}

}  // namespace

void SetAtomicWriteInterruptedForTests(bool interrupted) { gInterruptAtomicWrites = interrupted; }

PathResolver& PathResolver::Instance() {
    // Configured from the environment on first use, so a program that never
    // calls ConfigureFromEnvironment still keeps the player's files in the
    // user's folders and not wherever it was started.
    static PathResolver resolver = [] {
        PathResolver r;
        r.ConfigureFromEnvironment(nullptr);
        return r;
    }();
    return resolver;
}

void PathResolver::ConfigureFromEnvironment(const char* argv0) {
    std::string exeDir = ".";
    char buf[PATH_MAX];
    // readlink adds no terminator; one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = 0;
        exeDir = buf;
    } else if (argv0) {
        exeDir = argv0;
    }
    size_t slash = exeDir.rfind('/');
    // The program's own name is cut off: "/opt/game/run" becomes "/opt/game".
    exeDir = (slash == std::string::npos) ? "." : exeDir.substr(0, slash);
    // Content sits beside the program, or in the build's content folder.
    std::string content = exeDir;
    if (IsDirectory(exeDir + "/content")) content = exeDir + "/content";
    mContentRoot = EnvOr("TRUNDLEBOWL_CONTENT", content);

    // A set home variable puts saves and settings in one folder; otherwise they go to the separate
    // XDG data and config folders.
    if (const char* home = std::getenv("TRUNDLEBOWL_HOME"); home && *home) {
        mUserRoot = home;
        mConfigDir = home;
    } else {
        mUserRoot = Join(EnvOr("XDG_DATA_HOME", HomeDir() + "/.local/share"), "trundlebowl");
        mConfigDir = Join(EnvOr("XDG_CONFIG_HOME", HomeDir() + "/.config"), "trundlebowl");
    }
    InvalidateCache();
}

void PathResolver::SetContentRoot(std::string root) {
    mContentRoot = std::move(root);
    InvalidateCache();
}

// The settings folder moves along with the user folder.
void PathResolver::SetUserRoot(std::string root) {
    mUserRoot = std::move(root);
    mConfigDir = mUserRoot;
    InvalidateCache();
}

std::string PathResolver::ConfigDir() const { return mConfigDir.empty() ? mUserRoot : mConfigDir; }

// Backslashes become slashes, and repeated and trailing ones go: "Data\Maps//a\" becomes
// "Data/Maps/a". A lone "/" is kept.
std::string PathResolver::Normalize(std::string_view gameName) {
    std::string out;
    out.reserve(gameName.size());
    for (char c : gameName) {
        char d = (c == '\\') ? '/' : c;
        if (d == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(d);
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string PathResolver::ResolveBelow(const std::string& root, std::string_view gameName) {
    std::string norm = Normalize(gameName);
    std::string path = (!norm.empty() && norm[0] == '/') ? std::string("/") : root;
    for (const std::string& part : SplitComponents(norm)) {
        if (part == ".") continue;
        // Listings leave out "..", so it is appended as it stands and not looked up.
        if (part == "..") {
            path = Join(path, part);
            continue;
        }
        std::string real = MatchEntry(path, part);
        // One missing part makes the whole name unresolved.
        if (real.empty()) return {};
        path = Join(path, real);
    }
    return path;
}

std::string PathResolver::ResolveRead(std::string_view gameName) const {
    std::string norm = Normalize(gameName);
    if (norm.empty()) return {};
    // An absolute path is tried as spelled first, which spares the folder listings when the case
    // is already right.
    if (norm[0] == '/') return FileExists(norm) ? norm : ResolveBelow("/", norm);
    // A file in the user's folder hides one of the same name in the content folder.
    if (std::string p = ResolveBelow(mUserRoot, norm); !p.empty()) return p;
    return ResolveBelow(mContentRoot, norm);
}

// Existing entries keep their spelling: with a folder "Save" present, "save\slot.dat" leads to
// "Save/slot.dat" and makes no second folder. Missing folders on the way are created, but the last
// part is only named. An empty result means a folder could not be made or the name was empty.
std::string PathResolver::ResolveWrite(std::string_view gameName) const {
    std::string norm = Normalize(gameName);
    if (norm.empty()) return {};
    std::vector<std::string> parts = SplitComponents(norm);
    std::string path = norm[0] == '/' ? std::string("/") : mUserRoot;
    if (!MakeDirectories(path)) return {};
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        std::string real = parts[i] == ".." ? std::string() : MatchEntry(path, parts[i]);
        std::string next = Join(path, real.empty() ? parts[i] : real);
        if (!last && real.empty()) {
            // EEXIST is accepted because ".." and folders absent from a cached listing also come
            // through here.
            if (mkdir(next.c_str(), 0755) != 0 && errno != EEXIST) return {};
            ForgetFolder(path);
        }
        path = next;
    }
    return path;
}

void PathResolver::InvalidateCache() const {
    auto& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.entries.clear();
}

// An empty file succeeds with no bytes. After a read error the partial content is discarded.
bool ReadWholeFile(const std::string& realPath, std::vector<uint8_t>& out) {
    out.clear();
    int fd = open(realPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t block[65536];
    for (;;) {
        ssize_t n = read(fd, block, sizeof(block));
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), block, block + n);
    }
    close(fd);
    return true;
}

bool WriteFileAtomic(const std::string& realPath, const void* data, size_t size) {
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    std::string tmp = realPath + ".tmp-XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) return false;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // The bytes are flushed to disk before the rename, so a crash should leave the old file or the
    // complete new one under the real name.
    if (ok && fsync(fd) != 0) ok = false;
    // mkstemp creates files readable by their owner alone.
    fchmod(fd, 0644);
    if (close(fd) != 0) ok = false;
    // The temporary file is left behind on purpose here, for the next save to clear.
    if (ok && gInterruptAtomicWrites) return false;
    if (ok && rename(tmp.c_str(), realPath.c_str()) != 0) ok = false;
    if (!ok) unlink(tmp.c_str());
    if (ok) RemoveStaleTemporaries(realPath);
    size_t slash = realPath.rfind('/');
    ForgetFolder(slash == std::string::npos ? std::string(".") : realPath.substr(0, slash));
    return ok;
}

// Folders count as existing too.
bool FileExists(const std::string& realPath) {
    struct stat st{};
    return !realPath.empty() && stat(realPath.c_str(), &st) == 0;
}

bool MakeDirectories(const std::string& realPath) {
    if (realPath.empty()) return false;
    std::string path;
    size_t pos = 0;
    while (pos <= realPath.size()) {
        size_t slash = realPath.find('/', pos);
        if (slash == std::string::npos) slash = realPath.size();
        // Works on growing prefixes: "/a/b" gives an empty one, which is skipped, then "/a", then
        // "/a/b".
        path = realPath.substr(0, slash);
        if (!path.empty() && !IsDirectory(path)) {
            if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
            size_t up = path.rfind('/');
            ForgetFolder(up == std::string::npos ? std::string(".") : path.substr(0, up));
        }
        pos = slash + 1;
    }
    // EEXIST is also returned when a plain file holds the name, so the final check decides the
    // result.
    return IsDirectory(realPath);
}

}  // namespace platform
