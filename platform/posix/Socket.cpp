/*
 * Wraps non-blocking IPv4 stream sockets in a connection class and a listener class that own their
 * descriptors, with -1 standing for no socket. A client calls StartConnect, then CheckConnected
 * until it stops reporting WouldBlock, and then Send and Receive; a server calls Listen and takes
 * connections from Accept. Waiting happens only in Wait and Accept, through one shared poll loop
 * with a time limit.
 */
#include "platform/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace platform {

namespace {

// Ipv4Endpoint holds address and port in host byte order; the socket calls want network order.
sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(endpoint.port);
    sa.sin_addr.s_addr = htonl(endpoint.address);
    return sa;
}

int OpenStreamSocket() {
    return ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

bool WouldBlockError(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// poll() for one descriptor, retried after signals, never past `ms` in total.
bool WaitFd(int fd, short events, uint32_t ms) {
    if (fd < 0) return false;
    uint32_t start = NetworkTicks();
    for (;;) {
        uint32_t spent = NetworkTicks() - start;
        int left = spent >= ms ? 0 : int(ms - spent);
        pollfd p{fd, events, 0};
        int n = ::poll(&p, 1, left);
        // An error or hang-up also ends the wait with true; the Send or Receive that follows
        // reports what happened.
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR || left == 0) return false;
    }
}

}  // namespace

uint32_t NetworkTicks() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Cutting to 32 bits makes the count wrap about every 49.7 days. Compare ticks by unsigned
    // subtraction, as WaitFd does: from 4294967290 to 4 gives 10.
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

// --- TcpSocket ---

TcpSocket::~TcpSocket() { Close(); }

// The source is left with -1, so its destructor does not close the descriptor now owned here.
TcpSocket::TcpSocket(TcpSocket&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    if (this != &other) {
        Close();
        mFd = std::exchange(other.mFd, -1);
    }
    return *this;
}

// True means only that the attempt has begun; CheckConnected tells how it ended. A connection
// already held is closed first.
bool TcpSocket::StartConnect(const Ipv4Endpoint& endpoint) {
    Close();
    mFd = OpenStreamSocket();
    if (mFd < 0) return false;
    sockaddr_in sa = ToSockaddr(endpoint);
    int rc;
    do {
        rc = ::connect(mFd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0 || errno == EINPROGRESS) return true;
    Close();
    return false;
}

SocketResult TcpSocket::CheckConnected() {
    if (mFd < 0) return SocketResult::Failed;
    pollfd p{mFd, POLLOUT, 0};
    int n = ::poll(&p, 1, 0);
    if (n < 0) return errno == EINTR ? SocketResult::WouldBlock : SocketResult::Failed;
    if (n == 0) return SocketResult::WouldBlock;
    int error = 0;
    socklen_t len = sizeof error;
    // A refused connection also polls as writable, and SO_ERROR tells it apart. Reading the option
    // clears the error, so take the first Failed as final.
    if (::getsockopt(mFd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
        return SocketResult::Failed;
    // Writable without an error can still mean "not connected" on some
    // stacks; asking for the peer settles it.
    sockaddr_in peer{};
    socklen_t peerLen = sizeof peer;
    if (::getpeername(mFd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0)
        return SocketResult::Failed;
    return SocketResult::Done;
}

// Done may cover only part of the data: with 1000 bytes given and sent at 600, the caller must
// send the other 400 itself.
SocketResult TcpSocket::Send(const void* data, size_t size, size_t& sent) {
    sent = 0;
    if (mFd < 0) return SocketResult::Failed;
    if (size == 0) return SocketResult::Done;
    for (;;) {
        // No SIGPIPE: a peer that hung up is a failed send, not a dead game.
        ssize_t n = ::send(mFd, data, size, MSG_NOSIGNAL);
        if (n >= 0) {
            sent = size_t(n);
            return SocketResult::Done;
        }
        if (errno == EINTR) continue;
        return WouldBlockError(errno) ? SocketResult::WouldBlock : SocketResult::Failed;
    }
}

SocketResult TcpSocket::Receive(void* buffer, size_t size, size_t& received) {
    received = 0;
    if (mFd < 0) return SocketResult::Failed;
    // Answered here because recv returns 0 for an empty buffer too, which would be taken below for
    // the peer closing.
    if (size == 0) return SocketResult::Done;
    for (;;) {
        ssize_t n = ::recv(mFd, buffer, size, 0);
        if (n > 0) {
            received = size_t(n);
            return SocketResult::Done;
        }
        if (n == 0) return SocketResult::Closed;
        if (errno == EINTR) continue;
        return WouldBlockError(errno) ? SocketResult::WouldBlock : SocketResult::Failed;
    }
}

bool TcpSocket::Wait(bool wantWrite, uint32_t ms) const {
    return WaitFd(mFd, wantWrite ? POLLOUT : POLLIN, ms);
}

void TcpSocket::Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
}

// --- TcpListener ---

TcpListener::~TcpListener() { Close(); }

bool TcpListener::Listen(uint16_t port, int backlog) {
    Close();
    mFd = OpenStreamSocket();
    if (mFd < 0) return false;
    // The option has to be set before bind; it lets a restarted program take its port again while
    // old connections still linger.
    int one = 1;
    ::setsockopt(mFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // With port 0 the system picks a free port; getsockname then overwrites sa with the real one
    // for mPort.
    sockaddr_in sa = ToSockaddr({kLoopbackAddress, port});
    socklen_t len = sizeof sa;
    if (::bind(mFd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || ::listen(mFd, backlog) != 0 ||
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        Close();
        return false;
    }
    mPort = ntohs(sa.sin_port);
    return true;
}

TcpSocket TcpListener::Accept(uint32_t ms) {
    if (!WaitFd(mFd, POLLIN, ms)) return TcpSocket();
    // The new descriptor does not inherit the listener's flags on Linux, so they are given again.
    // The call can fail even after the wait, and fd is then -1.
    int fd = ::accept4(mFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return TcpSocket(fd);
}

void TcpListener::Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
    mPort = 0;
}

}  // namespace platform
