// A whole crash: a child process installs the crash reporter and faults; the
// handler starts this test program again with "--crash-report" (handled in
// CrashRestartHook.h as the game's main handles it), which shows the
// report, sends it when the scripted player presses "Send Report", and exits.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "framework/crash/CrashReporter.h"
#include "platform/CrashHandler.h"
#include "platform/Paths.h"
#include "tests/framework/net/TestHttpServer.h"
#include "tests/framework/crash/CrashRestartHook.h"
#include "tests/support/ChildProcess.h"

namespace {

// The pointer itself is volatile, so the compiler must load it at run time and cannot use its
// known null value to drop or rewrite the faulting store.
int* volatile gNullPointer = nullptr;
using Function = void (*)();
// Volatile for the same reason, here so that the call really jumps to address 0.
volatile Function gNullFunction = nullptr;

// The application facts of a game 3725 seconds into a race.
void FakeGameFacts(platform::CrashFactSink& sink) {
    sink.WriteBool("HAVE_APP", true);
    sink.Write("PRODUCT", "Trundlebowl");
    sink.Write("VERSION", "V3.6.b");
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds, expected in the report as 01:02:05.
    sink.WriteUnsigned("RUNTIME", 3725);
    sink.WriteBool("FULLSCREEN", false);
    sink.WriteUnsigned("WIDTH", 800);
    sink.WriteUnsigned("HEIGHT", 600);
    // No colour depth or safe mode fact follows, so the report is expected to show 16 and false
    // for them.
    sink.Write("DXDISPLAY", "D3DFMT_R5G6B5");
    sink.Write("CURRENTOBJECT", "RumbleBoard");
    sink.Write("CURRENTOPERATION", "Update");
    sink.Write("EXTENDED_INFO", "(none)");
}

// Meant as a fault: the undefined-behaviour checker must let it happen.
[[noreturn]] __attribute__((no_sanitize("undefined"))) void Fault(bool callNull) {
    // The two faults differ in where execution stands: the call leaves the program counter at
    // address 0, outside any module, while the store faults inside this program's own code.
    if (callNull) gNullFunction();
    *gNullPointer = 1;
    // Reached only if the store did not fault. 99 cannot be mistaken for the 128 + SIGSEGV that
    // the tests expect.
    _exit(99);
}

using testsupport::ChildRun;

// The run's output is the child's standard error, where every box is written.
ChildRun CrashChild(platform::CrashFactWriter writer, bool callNull, const std::string& host,
                    const std::string& answers) {
    return testsupport::RunChild(2, 30000, [&] {
        // The child's ordinary output is discarded, so it does not mix with that of the test
        // program.
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 1);
        if (host.empty()) {
            // Removed rather than left alone, because a value inherited from the surrounding
            // environment would give the child a server to contact.
            unsetenv(CrashSettings::kHostVariable);
        } else {
            setenv(CrashSettings::kHostVariable, host.c_str(), 1);
        }
        // The button names to press, in order, separated by semicolons. They go into the
        // environment because the report is shown by a newly started program, which does not share
        // this process's variables.
        setenv("TRUNDLEBOWL_CRASH_ANSWERS", answers.c_str(), 1);
        crashtest::KeepHomeForReport();
        // The reporter must be in place before the fault, otherwise the signal would simply kill
        // the child.
        gCrashReporter.Install(writer);
        Fault(callNull);
    });
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CrashChildTest, FaultingGameShowsItsReportSendsItAndExits) {
    TestHttpServer server(TestHttpServer::Answer("<RESULT>OK</RESULT>"));
    ASSERT_TRUE(server.Listening());
    // The server is already listening here, so its port can be passed to the child as part of the
    // host.
    ChildRun run = CrashChild(FakeGameFacts, false, "127.0.0.1:" + std::to_string(server.Port()),
                              "Send Report;Close");
    ASSERT_TRUE(run.finished) << run.output;
    // The child must exit by itself with 128 + SIGSEGV, 139 on Linux, and not be killed by the
    // signal.
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGSEGV);

    const std::string& e = run.output;
    EXPECT_TRUE(Has(e, "[Trundlebowl - Unexpected Error]\nTrundlebowl has encountered an unexpected error!")) << e;
    EXPECT_TRUE(Has(e, "Error Report:\nMODULE: " + platform::ProgramPath() + "\nCRASH_ADDRESS: ")) << e;
    // An all-zero address is what an unresolved fault prints, so this shows that the store was
    // traced to a section.
    EXPECT_FALSE(Has(e, "CRASH_ADDRESS: 0000:00000000")) << e;
    EXPECT_TRUE(Has(e, "\nPRODUCT: Trundlebowl\nVERSION: V3.6.b\nRUNTIME: 01:02:05\nFULLSCREEN: false\n"
                       "DXDISPLAY: D3DFMT_R5G6B5\nRESOLUTION: 800 x 600 : 16\nSAFEMODE: false\nOS: Linux "))
        << e;
    EXPECT_TRUE(Has(e, "\nCURRENTOBJECT: RumbleBoard\nCURRENTOPERATION: Update\nEXTENDED_INFO: (none)\n")) << e;
    EXPECT_TRUE(Has(e, "Sending Error Report...\nContacting Quillvane ...\n\nError report sent successfully!")) << e;

    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The request line carries the full address of the server, and the report follows as a
    // quoted query.
    EXPECT_EQ(request.rfind("GET http://127.0.0.1:" + std::to_string(server.Port()) +
                                "/cgi-bin/errorreport.cgi?\"Trundlebowl%20<ERRORREPORT><MODULE>",
                            0),
              0u);
    EXPECT_TRUE(Has(request, "<RUNTIME>01:02:05</RUNTIME>")) << request;
    EXPECT_TRUE(Has(request, "</ERRORREPORT>\" HTTP/1.0\r\nUser-Agent:QuillvaneBugTracker\r\n\r\n")) << request;

    // The facts file was read and removed.
    std::string facts = platform::PathResolver::Instance().UserRoot() + "/crash-" + std::to_string(run.pid) + ".txt";
    EXPECT_FALSE(platform::FileExists(facts));
}

TEST(CrashChildTest, JumpToNowhereReportsNoSection) {
    ChildRun run = CrashChild(FakeGameFacts, true, "", "Close");
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGSEGV);
    // Address 0 belongs to no module, so the module name is empty and the address takes its
    // all-zero form.
    EXPECT_TRUE(Has(run.output, "MODULE: \nCRASH_ADDRESS: 0000:00000000\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "-> Close Trundlebowl")) << run.output;
}

TEST(CrashChildTest, WithoutAnApplicationTheReportIsNullAndSendingNeedsAServer) {
    // The game's own fact writer, with no application made yet.
    ChildRun run = CrashChild(nullptr, false, "", "Send Report;Close");
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGSEGV);
    EXPECT_TRUE(Has(run.output, "[(null) - Unexpected Error]\n(null) has encountered an unexpected error!"))
        << run.output;
    EXPECT_TRUE(Has(run.output, "Could not send error report:\nNo report server is set\n")) << run.output;
}

}  // namespace
