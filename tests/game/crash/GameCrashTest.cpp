// The game dies of a fault: a child process makes the game's application
// object, lets an hour of play pass on the clock and faults. The real fault
// handler writes the game's facts, this program is started again with the
// report flag (CrashRestartHook.cpp), shows the report and - the scripted
// player pressing "Send Report" - sends it to the report server named in the
// settings, here a test server on the loopback address.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/crash/CrashSettings.h"
#include "framework/util/Registry.h"
#include "game/core/GameApp.h"
#include "platform/Clock.h"
#include "platform/CrashHandler.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "tests/framework/crash/CrashRestartHook.h"
#include "tests/framework/net/TestHttpServer.h"
#include "tests/support/ChildProcess.h"

namespace {

int* volatile gNullPointer = nullptr;

// Meant as a fault: the undefined-behaviour checker must let it happen.
[[noreturn]] __attribute__((no_sanitize("undefined"))) void Fault() {
    *gNullPointer = 1;
    _exit(99);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class GameCrashTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv(CrashSettings::kHostVariable);
        std::remove(platform::SettingsStore::DefaultFilePath().c_str());
    }
    void TearDown() override { std::remove(platform::SettingsStore::DefaultFilePath().c_str()); }

    // The player's setting, as the game's settings hold it.
    static void SetReportHost(const std::string& host) {
        Registry registry;
        registry.SetPath(CrashSettings::kSettingsKey);
        registry.Open();
        ASSERT_TRUE(registry.IsOpen());
        registry.WriteData(CrashSettings::kHostValue, host.data(), host.size());
        registry.Close();
    }

    // The run's output is the child's standard error, where every box is
    // written.
    static testsupport::ChildRun CrashTheGame(uint32_t playedMs) {
        return testsupport::RunChild(2, 30000, [playedMs] {
            int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) dup2(devnull, 1);
            setenv("TRUNDLEBOWL_CRASH_ANSWERS", "Send Report;Close", 1);
            crashtest::KeepHomeForReport();
            platform::virtualclock::Set(100000);
            // Never destroyed: the fault ends the process.
            new GameApp();
            platform::virtualclock::Advance(playedMs);
            Fault();
        });
    }
};

TEST_F(GameCrashTest, AFaultingGameReportsItselfAndTheReportIsSent) {
    TestHttpServer server(TestHttpServer::Answer("<RESULT>OK</RESULT>"));
    ASSERT_TRUE(server.Listening());
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    SetReportHost(host);

    testsupport::ChildRun run = CrashTheGame(3725 * 1000 + 400);
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGSEGV);

    const std::string& e = run.output;
    EXPECT_TRUE(Has(e, "[Trundlebowl - Unexpected Error]\nTrundlebowl has encountered an unexpected error!")) << e;
    EXPECT_TRUE(Has(e, "Error Report:\nMODULE: " + platform::ProgramPath() + "\nCRASH_ADDRESS: ")) << e;
    EXPECT_FALSE(Has(e, "CRASH_ADDRESS: 0000:00000000")) << e;
    // The game's identity, its time since it was made, its screen and the
    // progress texts its constructor left behind.
    EXPECT_TRUE(Has(e, "\nPRODUCT: Trundlebowl\nVERSION: V3.6.b\nRUNTIME: 01:02:05\nFULLSCREEN: true\n"
                       "DXDISPLAY: (unknown)\nRESOLUTION: 800 x 600 : 16\nSAFEMODE: false\nOS: Linux "))
        << e;
    EXPECT_TRUE(Has(e, "\nCURRENTOBJECT: App\nCURRENTOPERATION: Startup\nEXTENDED_INFO: Startup(Constructor OK)\n"))
        << e;
    EXPECT_TRUE(Has(e, "Sending Error Report...\nContacting Quillvane ...\n\nError report sent successfully!\n"
                       "Thank you for your feedback!\n\nYou can click the close button to safely shut down this\n"
                       "program now."))
        << e;

    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.rfind("GET http://" + host + "/cgi-bin/errorreport.cgi?\"Trundlebowl%20<ERRORREPORT><MODULE>", 0),
              0u)
        << request;
    EXPECT_TRUE(Has(request, "<PRODUCT>Trundlebowl</PRODUCT><VERSION>V3.6.b</VERSION><RUNTIME>01:02:05</RUNTIME>"))
        << request;
    EXPECT_TRUE(Has(request, "<CURRENTOBJECT>App</CURRENTOBJECT><CURRENTOPERATION>Startup</CURRENTOPERATION>"
                             "<EXTENDED_INFO>Startup(Constructor%20OK)</EXTENDED_INFO></ERRORREPORT>\""))
        << request;
}

TEST_F(GameCrashTest, WithNoReportServerSetTheGameSaysItCouldNotSend) {
    testsupport::ChildRun run = CrashTheGame(0);
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGSEGV);
    EXPECT_TRUE(Has(run.output, "\nPRODUCT: Trundlebowl\nVERSION: V3.6.b\nRUNTIME: 00:00:00\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "Could not send error report:\nNo report server is set\n")) << run.output;
}

}  // namespace
