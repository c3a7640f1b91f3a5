/*
 * Plays the crash window with scripted button presses and checks the boxes shown, the requests
 * sent and the state the reporter is left in. A test queues its presses, runs the window until it
 * closes, then reads the recorded boxes and the reporter's status. Tests that need a server start
 * one on the loopback address and name it through the host variable. That variable and the dialog
 * records belong to the whole process, so the fixture clears them before and after each test.
 */
#include "framework/crash/CrashReporter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/CrashDialog.h"
#include "platform/Socket.h"
#include "tests/framework/net/TestHttpServer.h"

namespace {

// Status() is compared with these texts whole, so a changed space or line break in the reporter's
// wording fails the tests.
const std::string kThanks =
    "Contacting Quillvane ...\r\n\r\n"
    "Error report sent successfully!\r\nThank you for your feedback!\r\n\r\n"
    "You can click the close button to safely shut down this\r\nprogram now.";
const std::string kNoContactText =
    "Error: Could not contact Quillvane reporting server!\r\n\r\n"
    "We're sorry, we could not process your error report.  This\r\n"
    "may be due to a temporary server outage, or could be because\r\n"
    "you are not connected to the internet.  You may press\r\n"
    "Send Report if you wish to try to report this error again,\r\n"
    "or click the close button to close the program.";
// Has to stay below kNoContactText: namespace-scope objects of one source file are initialised in
// the order they are defined.
const std::string kNoContact = "Contacting Quillvane ...\r\n\r\n" + kNoContactText;

// The reason stands on its own line between fixed texts, so a test names just the part that
// differs from failure to failure.
std::string CouldNotSend(const std::string& reason) {
    return "Contacting Quillvane ...\r\n\r\nCould not send error report:\r\n" + reason +
           "\r\n\r\nWe're sorry we couldn't connect to deliver this error\r\n"
           "report, but we appreciate the effort!  You can click\r\n"
           "Send Report to try again, or simply click the close\r\n"
           "button to shut down the program.";
}

class CrashReporterTest : public testing::Test {
protected:
    void SetUp() override {
        platform::ClearRecordedCrashDialogs();
        // A host inherited from the shell would otherwise be used, and the test that expects no
        // server would have one.
        unsetenv(CrashSettings::kHostVariable);
        reporter.SetTitle("Trundlebowl");
        // The space in the path is there for the request test, which expects it to arrive as %20.
        reporter.SetReport("<MODULE>/opt/tb x</MODULE><PRODUCT>Trundlebowl</PRODUCT>");
    }
    void TearDown() override {
        unsetenv(CrashSettings::kHostVariable);
        platform::ClearRecordedCrashDialogs();
    }
    // Callers check Listening() first, because the server's port goes into the variable. It must
    // be called before the report is sent.
    void UseServer(const TestHttpServer& server) {
        setenv(CrashSettings::kHostVariable, ("127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);
    }
    // The player presses the given buttons, in order, then closes.
    void Run(std::vector<std::string> presses) {
        // The closing press is added here so that every script ends with the window shut; Run({})
        // closes the first box at once.
        presses.push_back("Close");
        platform::QueueCrashDialogAnswers(presses);
        reporter.RunWindow(reporter.GetReport().TagsToLines());
    }
    // The boxes shown (progress notes left out).
    std::vector<platform::RecordedCrashDialog> Boxes() {
        std::vector<platform::RecordedCrashDialog> boxes;
        // An answered box holds 0 or more; progress notes are recorded with a negative answer.
        for (const auto& d : platform::RecordedCrashDialogs())
            if (d.answer >= 0) boxes.push_back(d);
        return boxes;
    }

    // GoogleTest builds a new fixture object for each test, so no status or retry count carries
    // over from one test to the next.
    CrashReporter reporter;
};

TEST_F(CrashReporterTest, ReportBoxShowsTheTextsAndButtons) {
    Run({});
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Trundlebowl - Unexpected Error");
    // Each element of the report becomes a "NAME: value" line ended by CR LF, in the order of the
    // report.
    EXPECT_EQ(boxes[0].text,
              "Trundlebowl has encountered an unexpected error!  Pressing the 'Send Report' button will send this "
              "error report to Quillvane via the web (an internet connection is required).  This may help us "
              "resolve the problem in future releases.\r\n\r\nError Report:\r\n"
              "MODULE: /opt/tb x\r\nPRODUCT: Trundlebowl\r\n");
    // The extra parentheses keep the macro from taking the commas of the braced list as separators
    // between its own arguments.
    EXPECT_EQ(boxes[0].buttons, (std::vector<std::string>{"Send Report", "Close Trundlebowl"}));
    EXPECT_FALSE(reporter.Sending());
}

TEST_F(CrashReporterTest, SendsTheReportAsTheQueryOfOneRequest) {
    TestHttpServer server(TestHttpServer::Answer("<RESULT>OK</RESULT>"));
    ASSERT_TRUE(server.Listening());
    UseServer(server);
    Run({"Send Report"});
    ASSERT_EQ(server.Requests().size(), 1u);
    // The query is in quotes and holds the title, an encoded space and the report wrapped in
    // ERRORREPORT. Spaces become %20, while angle brackets and slashes go out as they are.
    EXPECT_EQ(server.Requests()[0], "GET http://127.0.0.1:" + std::to_string(server.Port()) +
                                        "/cgi-bin/errorreport.cgi?\"Trundlebowl%20<ERRORREPORT><MODULE>/opt/tb%20x"
                                        "</MODULE><PRODUCT>Trundlebowl</PRODUCT></ERRORREPORT>\" HTTP/1.0\r\n"
                                        "User-Agent:QuillvaneBugTracker\r\n\r\n");
}

TEST_F(CrashReporterTest, RepliesGiveTheirOutcomes) {
    struct Case {
        std::vector<std::string> bodies;  // one per request the server takes
        std::string status;
        bool sendEnabled;
        size_t requests;
    };
    // Upper, lower and mixed case count alike. Another value, another element or no element at all
    // gives the no-contact text and leaves sending enabled.
    const std::vector<Case> cases = {
        {{"<RESULT>OK</RESULT>"}, kThanks, false, 1},
        {{"<result>ok</result>"}, kThanks, false, 1},
        {{"<Result>oK</Result>"}, kThanks, false, 1},
        {{"<RESULT>nope</RESULT>"}, kNoContact, true, 1},
        {{"no elements at all"}, kNoContact, true, 1},
        {{"<OTHER>OK</OTHER>"}, kNoContact, true, 1},
        // "retry" resends at once; the last send's outcome is what shows.
        {{"<RESULT>retry</RESULT>", "<RESULT>OK</RESULT>"}, kThanks, false, 2},
        // ... but at most three times.
        {{"<RESULT>retry</RESULT>", "<RESULT>retry</RESULT>", "<RESULT>retry</RESULT>", "<RESULT>retry</RESULT>",
          "<RESULT>retry</RESULT>", "<RESULT>retry</RESULT>"},
         kNoContact,
         true,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodies.front());
        // Clears the boxes of the case before, so that boxes[1] below is the box this case shows
        // after its send.
        SetUp();
        std::vector<TestHttpServer::Reply> replies;
        // The last case supplies six replies but expects four requests, the first send and three
        // resends. The spare replies mean that a reporter which kept resending would be answered
        // and show up in the count.
        for (const std::string& b : c.bodies) replies.push_back(TestHttpServer::Answer(b));
        TestHttpServer server(replies);
        ASSERT_TRUE(server.Listening());
        UseServer(server);
        // A new reporter for each case, since the status and the enabled state of the one before
        // would hide a missing update.
        CrashReporter fresh;
        fresh.SetTitle("Trundlebowl");
        fresh.SetReport("<MODULE>m</MODULE>");
        platform::QueueCrashDialogAnswers({"Send Report", "Close"});
        fresh.RunWindow(fresh.GetReport().TagsToLines());
        EXPECT_EQ(fresh.Status(), c.status);
        EXPECT_EQ(fresh.SendEnabled(), c.sendEnabled);
        EXPECT_TRUE(fresh.Answered());
        EXPECT_EQ(server.Requests().size(), c.requests);
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, "Sending Error Report...\r\n" + c.status);
        std::vector<std::string> buttons;
        // After a success only the close button is left, so the same report can't be sent twice
        // from this window.
        if (c.sendEnabled) buttons.push_back("Send Report");
        buttons.push_back("Close Trundlebowl");
        EXPECT_EQ(boxes[1].buttons, buttons);
    }
}

TEST_F(CrashReporterTest, NetworkFailuresSayWhyAndAllowAnotherTry) {
    uint16_t closedPort;
    {
        // The listener serves only to obtain a port number. It is gone at the end of the block,
        // before the report is sent, so that the connection fails.
        platform::TcpListener l;
        ASSERT_TRUE(l.Listen());
        closedPort = l.Port();
    }
    setenv(CrashSettings::kHostVariable, ("127.0.0.1:" + std::to_string(closedPort)).c_str(), 1);
    Run({"Send Report"});
    EXPECT_EQ(reporter.Status(), CouldNotSend("Could not connect to server"));
    EXPECT_TRUE(reporter.SendEnabled());
}

TEST_F(CrashReporterTest, WithoutAServerSendingSaysItCouldNotSend) {
    Run({"Send Report"});
    EXPECT_EQ(reporter.Status(), CouldNotSend("No report server is set"));
    EXPECT_TRUE(reporter.SendEnabled());
    auto boxes = Boxes();
    // One box with the report and one after the failed send, which again offers both buttons.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].buttons, (std::vector<std::string>{"Send Report", "Close Trundlebowl"}));
}

TEST_F(CrashReporterTest, SendingAgainAfterAFailureCanSucceed) {
    // "busy" is neither OK nor retry, so it causes no resend by itself; the second request comes
    // from the second press.
    TestHttpServer server(std::vector<TestHttpServer::Reply>{TestHttpServer::Answer("<RESULT>busy</RESULT>"),
                                                             TestHttpServer::Answer("<RESULT>OK</RESULT>")});
    ASSERT_TRUE(server.Listening());
    UseServer(server);
    Run({"Send Report", "Send Report"});
    EXPECT_EQ(reporter.Status(), kThanks);
    EXPECT_EQ(server.Requests().size(), 2u);
    // The report, the failed send and the successful send each show a box.
    EXPECT_EQ(Boxes().size(), 3u);
}

TEST_F(CrashReporterTest, ManualSendStartsANewCountOfRetries) {
    // Two presses with one send and three resends each use all 8 replies.
    std::vector<TestHttpServer::Reply> replies(8, TestHttpServer::Answer("<RESULT>retry</RESULT>"));
    TestHttpServer server(replies);
    ASSERT_TRUE(server.Listening());
    UseServer(server);
    Run({"Send Report", "Send Report"});
    EXPECT_EQ(server.Requests().size(), 8u);
    // The count is 3 and not 6 because the second press started it again from zero.
    EXPECT_EQ(reporter.Retries(), 3);
    EXPECT_EQ(reporter.Status(), kNoContact);
}

}  // namespace
