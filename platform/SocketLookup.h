#pragma once
// Asynchronous host name lookup (IPv4). The lookup runs on a small worker
// thread of the platform layer, so the game's loop never waits on a name
// server; the caller polls for the answer. A lookup that is cancelled or
// outlived by its owner finishes in the background and its answer is dropped.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class LookupState {
    None,      // no lookup started
    Pending,   // still asking
    Found,     // Address() holds the first IPv4 address of the host
    NotFound,  // the host has no IPv4 address, or the lookup failed
};

class HostLookup {
public:
    HostLookup() = default;
    ~HostLookup();
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;

    // False when the lookup cannot be started.
    bool Start(const std::string& host);
    LookupState Poll() const;
    // Waits at most `ms` real milliseconds for the answer, then polls.
    LookupState Wait(uint32_t ms) const;
    // Host byte order; valid when Poll() says Found.
    uint32_t Address() const;
    void Cancel();

    // The answer, shared with the worker that fills it in.
    struct Shared;

private:
    std::shared_ptr<Shared> mShared;
};

}  // namespace platform
