/*
 * Forks a child that writes into a pipe, drains that pipe in the parent first and only then polls
 * for the child's end, with one start time shared by both waits so that they spend a single limit.
 */
#include "tests/support/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Socket.h"

namespace testsupport {

namespace {

void ReadUntilClosed(int fd, uint32_t start, uint32_t limitMs, std::string& output) {
    char buffer[4096];
    while (platform::NetworkTicks() - start < limitMs) {
        pollfd p{fd, POLLIN, 0};
        // Waking at least every 100 ms lets the loop test the time limit even while the child
        // writes nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, size_t(n));
    }
}

}  // namespace

ChildRun RunChild(int capturedFd, uint32_t limitMs, const std::function<void()>& body) {
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], capturedFd);
        close(pipeFds[0]);
        close(pipeFds[1]);
        body();
        _exit(97);
    }
    // While the parent held its own write end, read would never report the end of the output.
    close(pipeFds[1]);
    // Without a child there is nothing to wait for, and nothing to kill: a
    // kill of pid -1 would reach every process of the user.
    if (pid < 0) {
        close(pipeFds[0]);
        return run;
    }
    run.pid = pid;
    uint32_t start = platform::NetworkTicks();
    ReadUntilClosed(pipeFds[0], start, limitMs, run.output);
    close(pipeFds[0]);
    while (platform::NetworkTicks() - start < limitMs) {
        if (waitpid(pid, &run.status, WNOHANG) == pid) {
            run.finished = true;
            return run;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    // Collects the killed child, so that it does not stay behind as a zombie.
    waitpid(pid, &run.status, 0);
    return run;
}

}  // namespace testsupport
