// Lets this test program stand in for the game after a fault: a crash test
// forks a child that installs the crash handler and faults, the handler
// starts this program again with "--crash-report <file>", and here - before
// any test runs, as the game's main does first thing - that run shows the
// report and exits with the reporter's code instead of running the tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/crash/CrashReporter.h"

namespace {

std::vector<std::string> CommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

class CrashRestartEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::vector<std::string> args = CommandLine();
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int exitCode = 0;
        if (!CrashReporter::HandleCommandLine(int(args.size()), argv.data(), exitCode)) return;
        std::fflush(stdout);
        std::fflush(stderr);
        // The test main made a home folder for this run that it will never
        // get to remove.
        if (const char* home = std::getenv("TRUNDLEBOWL_HOME")) ::rmdir(home);
        _exit(exitCode);
    }
};

testing::Environment* const gRestartEnvironment = testing::AddGlobalTestEnvironment(new CrashRestartEnvironment);

}  // namespace
