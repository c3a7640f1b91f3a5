#pragma once
// Runs part of a test in a child process, so that it may fault or end the
// process as it likes, and collects what it writes on one descriptor.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

struct ChildRun {
    bool finished = false;  // the child ended within the time limit
    int status = -1;        // as waitpid gives it
    std::string output;     // what the child wrote on the captured descriptor
    pid_t pid = -1;
};

// Forks; the child sends capturedFd (1 or 2) into a pipe and runs body,
// which is not meant to return (a child that does ends with status 97). The
// parent reads the pipe until the child closes it, then waits for the child
// to end. Bounded by limitMs of real time: a child still running then is
// killed, and the run is not finished.
ChildRun RunChild(int capturedFd, uint32_t limitMs, const std::function<void()>& body);

}  // namespace testsupport
