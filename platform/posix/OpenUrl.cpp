/*
 * Hands web addresses to the desktop's xdg-open and refuses anything that is not http or https. In
 * a headless run nothing is started: the address is recorded and a scripted result returned.
 * Started openers are remembered by process id and collected without waiting when the next one is
 * launched.
 */
#include "platform/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <strings.h>

#include "platform/Backend.h"

extern char** environ;

namespace platform {

namespace {

struct Record {
    std::vector<std::string> requested;
    bool result = true;
};

Record& R() {
    static Record record;
    return record;
}

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

// The opener hands the address to the browser and ends; its exit is
// collected on the next call so no finished opener lingers.
void ReapChildren() {
    std::vector<pid_t>& children = Children();
    for (size_t k = 0; k < children.size();) {
        int status = 0;
        // Zero means still running. A finished child or an error both drop the entry; the next one
        // then moves into place k, so k stays.
        if (waitpid(children[k], &status, WNOHANG) != 0) {
            children.erase(children.begin() + long(k));
            continue;
        }
        ++k;
    }
}

bool HasPrefix(const std::string& text, const char* prefix, size_t n) {
    return text.size() > n && strncasecmp(text.c_str(), prefix, n) == 0;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    return HasPrefix(url, "http://", 7) || HasPrefix(url, "https://", 8);
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        std::fprintf(stderr, "Not opening \"%s\": only http and https addresses are opened\n", url.c_str());
        if (IsHeadless()) R().requested.push_back(url);
        return false;
    }
    if (IsHeadless()) {
        R().requested.push_back(url);
        return R().result;
    }
    ReapChildren();
    std::string program = "xdg-open";
    std::string address = url;
    // The address is one argument with no shell in between, so characters such as & keep their
    // plain meaning.
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "Cannot start xdg-open for \"%s\"\n", url.c_str());
        return false;
    }
    Children().push_back(pid);
    // True means the opener was started, not that a page appeared.
    return true;
}

namespace urlscript {
const std::vector<std::string>& Requested() { return R().requested; }
// Refused addresses still return false whatever is set here.
void SetOpenResult(bool opened) { R().result = opened; }
void Reset() {
    R().requested.clear();
    R().result = true;
}
}  // namespace urlscript

}  // namespace platform
