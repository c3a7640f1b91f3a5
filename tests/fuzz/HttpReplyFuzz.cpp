// The crash server's reply over hostile bytes. A loopback server in this
// process takes the request and answers with the input; the web client must
// hand back exactly the bytes sent, cut at its size limit, and the reply is
// then read for its RESULT elements as the crash report does.
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "framework/net/WebClient.h"
#include "framework/util/XmlReader.h"
#include "platform/Socket.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The crash report's limit on the reply.
constexpr int32_t kMaxReplySize = 65535;
constexpr int32_t kTimeoutMs = 5000;
constexpr uint32_t kGiveUpMs = 10000;

platform::TcpListener& Listener() {
    static platform::TcpListener* listener = [] {
        auto* l = new platform::TcpListener;
        FUZZ_CHECK(l->Listen(0));
        return l;
    }();
    return *listener;
}

bool TooLong(uint32_t started) { return platform::NetworkTicks() - started > kGiveUpMs; }

// Runs the client until the server has the whole request.
platform::TcpSocket TakeRequest(WebClient& client) {
    uint32_t started = platform::NetworkTicks();
    platform::TcpSocket server;
    while (!server.IsOpen()) {
        FUZZ_CHECK(!TooLong(started));
        FUZZ_CHECK(client.GetState() == WebClient::kBusy);
        // The host lookup runs on a thread of its own: spin, not sleep, while
        // it answers, or every input would wait out a whole time slice.
        client.Update(0);
        server = Listener().Accept(0);
        if (!server.IsOpen()) std::this_thread::yield();
    }
    std::string request;
    char buffer[512];
    while (request.find("\r\n\r\n") == std::string::npos) {
        FUZZ_CHECK(!TooLong(started));
        FUZZ_CHECK(client.GetState() == WebClient::kBusy);
        client.Update(0);
        size_t got = 0;
        platform::SocketResult r = server.Receive(buffer, sizeof buffer, got);
        FUZZ_CHECK(r == platform::SocketResult::Done || r == platform::SocketResult::WouldBlock);
        if (r == platform::SocketResult::Done) request.append(buffer, got);
        else server.Wait(false, 1);
    }
    FUZZ_CHECK(request == client.Request());
    return server;
}

// Sends the reply while the client reads it; the client may hang up first
// once it has all it takes.
void SendReply(WebClient& client, platform::TcpSocket& server, const uint8_t* data, size_t size) {
    uint32_t started = platform::NetworkTicks();
    size_t at = 0;
    while (at < size && client.GetState() == WebClient::kBusy) {
        FUZZ_CHECK(!TooLong(started));
        size_t sent = 0;
        platform::SocketResult r = server.Send(data + at, size - at, sent);
        if (r == platform::SocketResult::Failed || r == platform::SocketResult::Closed) break;
        at += sent;
        client.Update(r == platform::SocketResult::WouldBlock ? 1 : 0);
    }
    server.Close();
    while (client.GetState() == WebClient::kBusy) {
        FUZZ_CHECK(!TooLong(started));
        client.Update(1);
    }
}

// How many RESULT elements say "OK" or "retry".
int ReadOutcome(const std::string& reply) {
    XmlReader reader;
    reader.OpenText(reply.c_str());
    int answers = 0;
    while (std::unique_ptr<XmlTag> tag = reader.NextTag()) {
        if (!tag->NameIs("RESULT")) continue;
        if (std::strcmp(tag->Content(), "retry") == 0 || std::strcmp(tag->Content(), "OK") == 0) ++answers;
    }
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs of some lengths meet a smaller limit, so the cut is tried too.
    const int32_t limit = size % 16 == 15 ? int32_t(size / 2) : kMaxReplySize;
    const std::string url = "http://127.0.0.1:" + std::to_string(Listener().Port()) + "/crash/report";

    WebClient client;
    client.Get(url.c_str(), kTimeoutMs, limit);
    platform::TcpSocket server = TakeRequest(client);
    SendReply(client, server, data, size);

    FUZZ_CHECK(client.GetState() == WebClient::kDone);
    const std::string& reply = client.Result();
    const size_t expected = size < size_t(limit) ? size : size_t(limit);
    FUZZ_CHECK(reply.size() == expected);
    FUZZ_CHECK(std::memcmp(reply.data(), data, expected) == 0);
    FUZZ_CHECK(ReadOutcome(reply) >= 0);
    return 0;
}
