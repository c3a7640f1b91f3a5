#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Backend.h"
#include "platform/Paths.h"

namespace fuzz {
namespace {

std::string gHome;

void RemoveHome() {
    std::error_code ignored;
    if (!gHome.empty()) std::filesystem::remove_all(gHome, ignored);
}

// Below TB_FUZZ_SCRATCH when set, else memory-backed when the machine has
// it: the file readers are fuzzed through a file written for every input.
std::string MakeHome() {
    const char* scratch = std::getenv("TB_FUZZ_SCRATCH");
    for (const char* base : {scratch ? scratch : "/dev/shm", "/dev/shm", "/tmp"}) {
        std::string tmpl = std::string(base) + "/trundlebowl-fuzz-XXXXXX";
        if (mkdtemp(tmpl.data())) return tmpl;
    }
    std::fprintf(stderr, "fuzz: cannot make a home folder\n");
    std::abort();
}

}  // namespace

const std::string& HomeDir() { return gHome; }

void WriteFile(const std::string& realPath, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(realPath.c_str(), "wb");
    bool ok = file != nullptr;
    if (ok && size > 0) ok = std::fwrite(data, 1, size, file) == size;
    if (file) ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", realPath.c_str());
        std::abort();
    }
    // The game creates files through the resolver, which then forgets its
    // folder listings; a file written behind its back must do the same.
    platform::PathResolver::Instance().InvalidateCache();
}

void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz: check failed at %s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    RemoveHome();
    std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    fuzz::gHome = fuzz::MakeHome();
    // A run that ends in a sanitizer's report leaves the folder behind, so
    // scripts/fuzz.sh puts it in a scratch folder of its own.
    std::atexit(fuzz::RemoveHome);
    setenv("TRUNDLEBOWL_HOME", fuzz::gHome.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    platform::SelectBackend(platform::Backend::Headless);
    platform::PathResolver::Instance().ConfigureFromEnvironment(argv && *argv ? (*argv)[0] : "fuzz");
    return 0;
}
