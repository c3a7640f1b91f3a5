/*
 * Turns a host name into an IPv4 address without blocking the caller. Start hands the name and a
 * block of shared state to a detached thread, which runs getaddrinfo, stores the answer under the
 * lock and wakes whoever waits. Poll, Wait and Address read that block under the same lock, and
 * report None or zero at once when no lookup is held.
 */
#include "platform/SocketLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

// Shared by the owner and the worker, so whichever finishes last frees it.
struct HostLookup::Shared {
    std::mutex lock;
    std::condition_variable answered;
    LookupState state = LookupState::Pending;
    uint32_t address = 0;
};

namespace {

void RunLookup(std::shared_ptr<HostLookup::Shared> shared, std::string host);

}  // namespace

HostLookup::~HostLookup() { Cancel(); }

bool HostLookup::Start(const std::string& host) {
    Cancel();
    auto shared = std::make_shared<Shared>();
    try {
        // The thread gets its own copies of the pointer and the name, so it can outlive both this
        // object and the caller's string. std::thread throws system_error when no thread can be
        // created.
        std::thread(RunLookup, shared, host).detach();
    } catch (const std::system_error&) {
        return false;
    }
    mShared = std::move(shared);
    return true;
}

LookupState HostLookup::Poll() const {
    if (!mShared) return LookupState::None;
    std::lock_guard<std::mutex> guard(mShared->lock);
    return mShared->state;
}

LookupState HostLookup::Wait(uint32_t ms) const {
    if (!mShared) return LookupState::None;
    std::unique_lock<std::mutex> guard(mShared->lock);
    mShared->answered.wait_for(guard, std::chrono::milliseconds(ms),
                               [this] { return mShared->state != LookupState::Pending; });
    return mShared->state;
}

uint32_t HostLookup::Address() const {
    if (!mShared) return 0;
    std::lock_guard<std::mutex> guard(mShared->lock);
    return mShared->address;
}

// Dropping the pointer does not stop getaddrinfo: the worker runs on and writes its answer into a
// block this object no longer reads.
void HostLookup::Cancel() { mShared.reset(); }

namespace {

void RunLookup(std::shared_ptr<HostLookup::Shared> shared, std::string host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    uint32_t address = 0;
    bool ok = false;
    if (!host.empty() && ::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0) {
        for (addrinfo* a = found; a; a = a->ai_next) {
            if (a->ai_family == AF_INET && a->ai_addr) {
                address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
                ok = true;
                break;
            }
        }
    }
    if (found) ::freeaddrinfo(found);
    // Locked only once the slow lookup is over, so Poll does not stall meanwhile.
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->address = address;
    shared->state = ok ? LookupState::Found : LookupState::NotFound;
    shared->answered.notify_all();
}

}  // namespace

}  // namespace platform
