/*
 * Runs the TCP sockets, the listener and the background host lookup against the local machine.
 * Connects are started without blocking and then settled by checking between short waits, while
 * the client takes its port from the listener. A lookup begins as None, is Pending once started,
 * and is waited on in slices until it has an answer. The waits carry limits, so a peer that stays
 * silent shows up as a failed check.
 */
#include "platform/Socket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SocketLookup.h"

namespace {

using platform::LookupState;
using platform::SocketResult;
using platform::TcpListener;
using platform::TcpSocket;

// Waits (bounded) until a connect settles.
SocketResult SettleConnect(TcpSocket& s, uint32_t limitMs) {
    uint32_t start = platform::NetworkTicks();
    SocketResult r = s.CheckConnected();
    // Subtracting unsigned 32-bit ticks stays right when the counter wraps: from 0xFFFFFFF0 to
    // 0x10 is still 32. The last wait may run past the limit by about 20 ms.
    while (r == SocketResult::WouldBlock && platform::NetworkTicks() - start < limitMs) {
        s.Wait(true, 20);
        r = s.CheckConnected();
    }
    return r;
}

TEST(SocketTest, LoopbackBytesTravelBothWaysAndCloseIsSeen) {
    TcpListener listener;
    ASSERT_TRUE(listener.Listen());
    ASSERT_NE(listener.Port(), 0);
    TcpSocket client;
    ASSERT_TRUE(client.StartConnect({platform::kLoopbackAddress, listener.Port()}));
    // Both ends live in one thread, so the connect is just started above, accepted here and
    // settled afterwards.
    TcpSocket server = listener.Accept(2000);
    ASSERT_TRUE(server.IsOpen());
    ASSERT_EQ(SettleConnect(client, 2000), SocketResult::Done);

    size_t sent = 0;
    ASSERT_EQ(client.Send("ping", 4, sent), SocketResult::Done);
    EXPECT_EQ(sent, 4u);
    char buffer[16];
    size_t got = 0;
    ASSERT_TRUE(server.Wait(false, 2000));
    ASSERT_EQ(server.Receive(buffer, sizeof buffer, got), SocketResult::Done);
    EXPECT_EQ(std::string(buffer, got), "ping");

    // Nothing more to read yet.
    EXPECT_EQ(client.Receive(buffer, sizeof buffer, got), SocketResult::WouldBlock);
    // A closed peer makes the socket readable. Wait therefore returns true, and Receive must tell
    // this end of the stream apart from having no data yet.
    server.Close();
    ASSERT_TRUE(client.Wait(false, 2000));
    EXPECT_EQ(client.Receive(buffer, sizeof buffer, got), SocketResult::Closed);
    // Writing to a closed peer fails instead of killing the program.
    SocketResult r = SocketResult::Done;
    // The first sends can still succeed, because the system accepts the bytes before the peer's
    // reset comes back. The loop goes on until that reset is noticed.
    for (int i = 0; i < 50 && r == SocketResult::Done; ++i) r = client.Send("x", 1, sent);
    EXPECT_EQ(r, SocketResult::Failed);
}

TEST(SocketTest, RefusedConnectFails) {
    uint16_t port;
    {
        // The inner scope closes the listener and leaves a port number on which nobody listens.
        // The refusal may come at once from StartConnect or later from CheckConnected; both are
        // right.
        TcpListener l;
        ASSERT_TRUE(l.Listen());
        port = l.Port();
    }
    TcpSocket s;
    if (s.StartConnect({platform::kLoopbackAddress, port})) {
        EXPECT_EQ(SettleConnect(s, 2000), SocketResult::Failed);
    }
}

TEST(SocketTest, ConnectToAFullQueueWaitsWithoutBlocking) {
    TcpListener full;
    // The queue is as short as can be asked for and nothing is accepted. The four fillers use it
    // up, so the connect under test has to stay pending.
    ASSERT_TRUE(full.Listen(0, 0));
    std::vector<TcpSocket> fillers(4);
    for (auto& f : fillers) f.StartConnect({platform::kLoopbackAddress, full.Port()});
    for (auto& f : fillers) f.Wait(true, 50);
    TcpSocket s;
    uint32_t start = platform::NetworkTicks();
    ASSERT_TRUE(s.StartConnect({platform::kLoopbackAddress, full.Port()}));
    // Starting must return at once even though this connect cannot complete.
    EXPECT_LT(platform::NetworkTicks() - start, 100u);
    s.Wait(true, 100);
    EXPECT_EQ(s.CheckConnected(), SocketResult::WouldBlock);
}

TEST(SocketTest, ClosedSocketsRefuseEverything) {
    TcpSocket s;
    size_t n = 0;
    char c = 0;
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.CheckConnected(), SocketResult::Failed);
    EXPECT_EQ(s.Send("x", 1, n), SocketResult::Failed);
    EXPECT_EQ(s.Receive(&c, 1, n), SocketResult::Failed);
    EXPECT_FALSE(s.Wait(false, 10));
    TcpListener l;
    EXPECT_FALSE(l.Accept(10).IsOpen());
}

TEST(SocketTest, HostLookupAnswers) {
    struct Case {
        const char* host;
        LookupState state;
        uint32_t address;
    };
    const Case cases[] = {
        {"127.0.0.1", LookupState::Found, platform::kLoopbackAddress},
        {"localhost", LookupState::Found, platform::kLoopbackAddress},
        {"10.1.2.3", LookupState::Found, 0x0A010203u},
        {"", LookupState::NotFound, 0},
        {"nosuchhost.invalid", LookupState::NotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        platform::HostLookup lookup;
        EXPECT_EQ(lookup.Poll(), LookupState::None);
        ASSERT_TRUE(lookup.Start(c.host));
        LookupState s = LookupState::Pending;
        // At 50 ms a turn this gives a slow resolver up to about 20 seconds.
        for (int i = 0; i < 400 && s == LookupState::Pending; ++i) s = lookup.Wait(50);
        EXPECT_EQ(s, c.state);
        if (c.state == LookupState::Found) {
            EXPECT_EQ(lookup.Address(), c.address);
        }
    }
}

TEST(SocketTest, LookupDroppedBeforeItsAnswerIsHarmless) {
    // Repeating varies how far the worker has come when the lookup is cancelled. After Cancel the
    // same object must read None and take a new Start at once, without the old answer showing up.
    for (int i = 0; i < 20; ++i) {
        platform::HostLookup lookup;
        ASSERT_TRUE(lookup.Start("localhost"));
        lookup.Cancel();
        EXPECT_EQ(lookup.Poll(), LookupState::None);
        ASSERT_TRUE(lookup.Start("127.0.0.1"));
    }  // destroyed while the worker may still run
}

}  // namespace
