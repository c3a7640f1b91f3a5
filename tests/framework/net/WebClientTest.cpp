/*
 * Runs WebClient against a scripted server on the loopback address and checks the exact request
 * bytes, the result text and the sequence of states. Get starts a request, or fails at once, and
 * repeated Update calls carry it on until the state is no longer kBusy; a small loop here plays
 * the caller's part. The server runs on its own thread and must be listening before its port is
 * put into a URL. Time limits are checked with wide margins, so that a slow machine does not fail
 * them.
 */
#include "framework/net/WebClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Socket.h"
#include "tests/framework/net/TestHttpServer.h"

namespace {

// Records every state it passes through.
class RecordingClient : public WebClient {
public:
    // Kept in order and with repeats, so a state reported twice or skipped shows up in the
    // comparison.
    void OnStateChange() override { states.push_back(GetState()); }
    std::vector<int32_t> states;
};

// Drives the client as the caller's loop would, never longer than `limitMs`.
void RunUntilSettled(WebClient& client, uint32_t limitMs = 10000) {
    // Unsigned subtraction gives the right span even if the tick counter wraps: from 0xFFFFFFF0 to
    // 0x10 is 32. At the limit the loop simply ends, and the caller's check of the state reports
    // the failure.
    uint32_t start = platform::NetworkTicks();
    while (client.GetState() == WebClient::kBusy && platform::NetworkTicks() - start < limitMs) client.Update(20);
}

std::string BaseUrl(uint16_t port) { return "http://127.0.0.1:" + std::to_string(port); }

// A port with nothing listening on it.
uint16_t ClosedPort() {
    // Port 0 lets the system pick a free port. The listener closes when the function returns,
    // which leaves a number that was valid a moment ago and now has nobody behind it.
    platform::TcpListener l;
    if (!l.Listen(0)) return 1;
    return l.Port();
}

TEST(WebClientTest, SendsExactRequestBytesWithEverythingUnsafeEscaped) {
    TestHttpServer server(TestHttpServer::Answer("<RESULT>OK</RESULT>"));
    ASSERT_TRUE(server.Listening());
    std::string base = BaseUrl(server.Port());
    // CR LF would end the request line and start a header of the sender's
    // choosing; '%' and '#' would change what the server decodes.
    std::string url = base + "/cgi-bin/errorreport.cgi?\"a b%#\r\nX-Evil: 1\x01\x7F\xC3\xA9\"<R>";
    RecordingClient client;
    client.Get(url.c_str(), 5000, 65535);
    RunUntilSettled(client);

    // The request line carries the whole URL, scheme and host included. Blank, '%', '#', control
    // bytes and bytes from 0x7F up become %XX one byte at a time, so the two-byte character turns
    // into %C3%A9. Quotes, colon, '?' and angle brackets pass unchanged.
    std::string expected = "GET " + base +
                           "/cgi-bin/errorreport.cgi?\"a%20b%25%23%0D%0AX-Evil:%201%01%7F%C3%A9\"<R> HTTP/1.0\r\n"
                           "User-Agent:Quillvaneware\r\n\r\n";
    // The server stores a request before it sends the reply, so a client that is done can rely on
    // finding it here.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], expected);
    EXPECT_EQ(client.Request(), expected);
    EXPECT_EQ(client.GetState(), WebClient::kDone);
    // The result is the raw reply, status line and headers included; callers have to find the body
    // themselves.
    EXPECT_EQ(client.Result(), "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<RESULT>OK</RESULT>");
    EXPECT_EQ(client.states, (std::vector<int32_t>{WebClient::kBusy, WebClient::kDone}));
}

TEST(WebClientTest, SendsTheUserAgentItWasGiven) {
    TestHttpServer server(TestHttpServer::Answer("x"));
    ASSERT_TRUE(server.Listening());
    WebClient client;
    client.SetUserAgent("QuillvaneBugTracker");
    client.Get((BaseUrl(server.Port()) + "/").c_str(), 5000, 100);
    RunUntilSettled(client);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0],
              "GET " + BaseUrl(server.Port()) + "/ HTTP/1.0\r\nUser-Agent:QuillvaneBugTracker\r\n\r\n");
}

TEST(WebClientTest, EarlyFailuresGiveTheirTexts) {
    struct Case {
        std::string url;
        int32_t state;
        const char* result;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1/cgi-bin/errorreport.cgi", WebClient::kError, "Invalid URL (no http://)"},
        {"", WebClient::kError, "Invalid URL (no http://)"},
        {"http://nosuchhost.invalid/x", WebClient::kError, "Host was not found"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", WebClient::kError, "Could not connect to server"},
        // A port that is no number stays part of the name and is not found.
        {"http://127.0.0.1:80x/", WebClient::kError, "Host was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        RecordingClient client;
        client.Get(c.url.c_str(), 20000, 100);
        // The loop's limit lies above the client's own 20000 ms, so a slow name lookup ends in the
        // client's time-out and not in a loop that gives up while still busy.
        RunUntilSettled(client, 25000);
        EXPECT_EQ(client.GetState(), c.state);
        EXPECT_EQ(client.Result(), c.result);
        // back() on an empty vector is undefined, so this has to stop the test.
        ASSERT_FALSE(client.states.empty());
        EXPECT_EQ(client.states.back(), c.state);
    }
}

TEST(WebClientTest, UrlWithoutSchemeFailsAtOnceWithOneStateChange) {
    RecordingClient client;
    client.Get("www.example.org/cgi-bin/errorreport.cgi", 5000, 100);
    // No Update has run: the URL is rejected inside Get, and kBusy is never reported.
    EXPECT_EQ(client.GetState(), WebClient::kError);
    EXPECT_EQ(client.states, (std::vector<int32_t>{WebClient::kError}));
    client.Get(nullptr, 5000, 100);
    EXPECT_EQ(client.Result(), "Invalid URL (no http://)");
}

TEST(WebClientTest, SilentServerEndsInTimeOut) {
    TestHttpServer::Reply silent;
    silent.silent = true;
    TestHttpServer server(silent);
    ASSERT_TRUE(server.Listening());
    RecordingClient client;
    // Taken before Get, so the measured time includes the whole wait and cannot fall short of the
    // 300 ms.
    uint32_t start = platform::NetworkTicks();
    client.Get((BaseUrl(server.Port()) + "/").c_str(), 300, 100);
    RunUntilSettled(client);
    uint32_t spent = platform::NetworkTicks() - start;
    EXPECT_EQ(client.GetState(), WebClient::kTimeOut);
    EXPECT_EQ(client.Result(), "Time-out");
    EXPECT_GE(spent, 300u);
    EXPECT_LT(spent, 3000u);
    EXPECT_EQ(client.states, (std::vector<int32_t>{WebClient::kBusy, WebClient::kTimeOut}));
}

TEST(WebClientTest, ConnectThatCannotFinishNeverOutlastsTheTimeOut) {
    // A server whose queue of unaccepted connections is full lets further
    // connects wait; the client's wait must end with its time-out.
    platform::TcpListener full;
    // The second argument asks for the shortest queue, and nothing ever accepts from it.
    ASSERT_TRUE(full.Listen(0, 0));
    std::vector<platform::TcpSocket> fillers(4);
    // These connects take up the places in the queue and stay open until the test ends, so the
    // client's own connect finds none free. The short waits below give them time to get there.
    for (auto& f : fillers) f.StartConnect({platform::kLoopbackAddress, full.Port()});
    for (auto& f : fillers) f.Wait(true, 50);
    RecordingClient client;
    uint32_t start = platform::NetworkTicks();
    client.Get((BaseUrl(full.Port()) + "/").c_str(), 300, 100);
    RunUntilSettled(client);
    uint32_t spent = platform::NetworkTicks() - start;
    EXPECT_EQ(client.GetState(), WebClient::kTimeOut);
    EXPECT_EQ(client.Result(), "Time-out");
    EXPECT_LT(spent, 2000u);
}

TEST(WebClientTest, ReplyOverTheLimitIsCut) {
    TestHttpServer server(TestHttpServer::Reply{{std::string(1000, 'a') + std::string(1000, 'b')}, 0, false});
    ASSERT_TRUE(server.Listening());
    WebClient client;
    client.Get((BaseUrl(server.Port()) + "/").c_str(), 5000, 1200);
    RunUntilSettled(client);
    EXPECT_EQ(client.GetState(), WebClient::kDone);
    // 1200 bytes are allowed: all 1000 a's and the first 200 b's. A cut reply still ends in kDone,
    // so the state does not tell a caller that something is missing.
    EXPECT_EQ(client.Result(), std::string(1000, 'a') + std::string(200, 'b'));
}

TEST(WebClientTest, ReplyInSeveralPiecesIsReadUntilTheServerCloses) {
    // The breaks fall inside the blank line after the header and inside a tag, and the 60 ms
    // pauses make the pieces arrive apart. Only the closed connection marks the end of the reply.
    TestHttpServer::Reply pieces{{"HTTP/1.0 200 OK\r\n", "\r\n<RES", "ULT>OK</RESULT>"}, 60, false};
    TestHttpServer server(pieces);
    ASSERT_TRUE(server.Listening());
    WebClient client;
    client.Get((BaseUrl(server.Port()) + "/").c_str(), 5000, 65535);
    RunUntilSettled(client);
    EXPECT_EQ(client.GetState(), WebClient::kDone);
    EXPECT_EQ(client.Result(), "HTTP/1.0 200 OK\r\n\r\n<RESULT>OK</RESULT>");
}

TEST(WebClientTest, UpdateNeverWaitsLongerThanAsked) {
    TestHttpServer::Reply silent;
    silent.silent = true;
    TestHttpServer server(silent);
    ASSERT_TRUE(server.Listening());
    WebClient client;
    client.Get((BaseUrl(server.Port()) + "/").c_str(), 5000, 100);
    uint32_t start = platform::NetworkTicks();
    client.Update(0);
    client.Update(30);
    // The two calls may wait 30 ms together; 500 leaves room for a slow machine and is still far
    // below the 5000 ms time-out.
    EXPECT_LT(platform::NetworkTicks() - start, 500u);
    EXPECT_EQ(client.GetState(), WebClient::kBusy);
    client.Close();
}

TEST(WebClientTest, SecondGetStartsAfresh) {
    TestHttpServer server(std::vector<TestHttpServer::Reply>{TestHttpServer::Answer("one"), TestHttpServer::Answer("two")});
    ASSERT_TRUE(server.Listening());
    WebClient client;
    std::string url = BaseUrl(server.Port()) + "/";
    client.Get(url.c_str(), 5000, 65535);
    RunUntilSettled(client);
    EXPECT_NE(client.Result().find("one"), std::string::npos);
    client.Get(url.c_str(), 5000, 65535);
    // Get itself must replace the old kDone, or the loop below would return at once with the first
    // reply still in place.
    EXPECT_EQ(client.GetState(), WebClient::kBusy);
    RunUntilSettled(client);
    EXPECT_EQ(client.GetState(), WebClient::kDone);
    EXPECT_NE(client.Result().find("two"), std::string::npos);
}

}  // namespace
