#pragma once
// TCP over IPv4 for the game's one network exchange (sending a crash report)
// and for the small loopback servers of its tests. Every socket is
// non-blocking: a connect, send or receive returns at once and says whether
// it would have to wait; the caller waits with Wait, bounded by its own
// time-out, so no call can hang the program.

#include <cstddef>
#include <cstdint>

namespace platform {

// Real elapsed milliseconds, on the headless backend too: a network time-out
// waits on the world, not on the game's virtual clock. Wraps like Ticks.
uint32_t NetworkTicks();

// An IPv4 address and port, both in host byte order.
struct Ipv4Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};
// 127.0.0.1
constexpr uint32_t kLoopbackAddress = 0x7F000001u;

enum class SocketResult {
    Done,        // the call finished (connected, some bytes moved)
    WouldBlock,  // nothing to do yet; wait and try again
    Closed,      // the peer closed the connection (receive only)
    Failed,      // the connection is unusable
};

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    bool IsOpen() const { return mFd >= 0; }

    // Opens a socket and starts connecting; false when no socket can be made
    // or the connect fails at once (a refused loopback port may).
    bool StartConnect(const Ipv4Endpoint& endpoint);
    // Done once connected, WouldBlock while the connect is under way,
    // Failed when it was refused or could not reach the peer.
    SocketResult CheckConnected();

    // Sends what the socket takes now; `sent` says how many bytes went.
    SocketResult Send(const void* data, size_t size, size_t& sent);
    // Receives up to `size` bytes; `received` says how many came.
    SocketResult Receive(void* buffer, size_t size, size_t& received);

    // Waits at most `ms` real milliseconds until the socket can be written
    // (or read, when wantWrite is false); true when it can, or when it has
    // an error to report.
    bool Wait(bool wantWrite, uint32_t ms) const;

    void Close();

private:
    friend class TcpListener;
    explicit TcpSocket(int fd) : mFd(fd) {}
    int mFd = -1;
};

// A listening socket on the loopback address.
class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Port 0 picks a free port; Port() then tells which. Connections beyond
    // the backlog that were not yet accepted wait in the connect.
    bool Listen(uint16_t port = 0, int backlog = 8);
    uint16_t Port() const { return mPort; }
    // Waits at most `ms` for a connection; the socket is closed when none came.
    TcpSocket Accept(uint32_t ms);
    void Close();

private:
    int mFd = -1;
    uint16_t mPort = 0;
};

}  // namespace platform
