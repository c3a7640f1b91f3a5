#pragma once
// Lets a test program stand in for the game after a fault: a crash test
// forks a child that installs the crash handler and faults, the handler
// starts the test program again with "--crash-report <file>", and before any
// test runs - as the game's main does first thing - that run shows the
// report and exits with the reporter's code instead of running the tests.
//
// The game started again reads the settings of the run that faulted. The
// test main gives every run a fresh home folder, so the faulting child names
// its own (KeepHomeForReport) and the report run goes back to it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/crash/CrashReporter.h"
#include "platform/Paths.h"

namespace crashtest {

inline constexpr const char* kHomeVariable = "TRUNDLEBOWL_CRASH_TEST_HOME";

// Called in the child before it faults.
inline void KeepHomeForReport() {
    if (const char* home = std::getenv("TRUNDLEBOWL_HOME")) setenv(kHomeVariable, home, 1);
}

inline std::vector<std::string> CommandLine() {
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

inline bool HasReportFlag(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == CrashReporter::kReportFlag) return true;
    return false;
}

// The home folder the test main made for this run is never used: it is
// removed, and the faulting run's folder (which its own test program
// removes) takes its place.
inline void UseFaultingRunsHome(const char* argv0) {
    const char* kept = std::getenv(kHomeVariable);
    if (!kept || !*kept) return;
    if (const char* home = std::getenv("TRUNDLEBOWL_HOME"); home && std::strcmp(home, kept) != 0) ::rmdir(home);
    setenv("TRUNDLEBOWL_HOME", kept, 1);
    platform::PathResolver::Instance().ConfigureFromEnvironment(argv0);
}

class CrashRestartEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::vector<std::string> args = CommandLine();
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const bool report = HasReportFlag(args);
        if (report) UseFaultingRunsHome(args.empty() ? nullptr : args[0].c_str());
        int exitCode = 0;
        if (!CrashReporter::HandleCommandLine(int(args.size()), argv.data(), exitCode)) return;
        std::fflush(stdout);
        std::fflush(stderr);
        // A home folder the test main made for this run that it will never
        // get to remove (the faulting run's own folder is not empty).
        if (const char* home = std::getenv("TRUNDLEBOWL_HOME"); home && !std::getenv(kHomeVariable)) ::rmdir(home);
        _exit(exitCode);
    }
};

}  // namespace crashtest
