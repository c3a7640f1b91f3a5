#pragma once
// One HTTP/1.0 GET at a time, without ever blocking the caller: the host is
// looked up in the background, the connect, the request and the reply move
// on non-blocking sockets, and the caller's loop drives the exchange by
// calling Update. Progress shows in the state and through OnStateChange.
//
// The URL must contain "http://"; the host runs from there to the next "/"
// and may end in ":port" (80 otherwise). The request line carries the whole
// URL with blanks, control bytes, '%', '#' and bytes of 128 and above written
// as %XX, so nothing in it can end the line or start a header. The reply is
// read until the server closes, the size limit is reached, or the time-out
// (counted from Get, over the lookup, the connect and the reply) runs out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Socket.h"
#include "platform/SocketLookup.h"

class WebClient {
public:
    enum State : int32_t {
        kIdle = 0,
        kDone = 1,     // a reply was received; Result() holds it
        kBusy = 2,
        kError = 3,    // Result() holds the reason
        kTimeOut = 4,  // Result() is "Time-out"
    };

    static constexpr uint16_t kDefaultPort = 80;

    WebClient();
    virtual ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    void SetUserAgent(const char* agent);
    // Starts a request; any earlier one is closed first.
    void Get(const char* url, int32_t timeoutMs, int32_t maxReplySize);
    // Ends the exchange: the lookup is dropped and the socket closed.
    void Close();
    // Moves the exchange on. While the exchange must wait on the network it
    // waits at most `waitMs` real milliseconds in all (0: never waits).
    void Update(uint32_t waitMs = 0);
    // Called after every change of state.
    virtual void OnStateChange();

    int32_t GetState() const { return mState; }
    const std::string& Result() const { return mResult; }
    const std::string& Request() const { return mRequest; }
    const std::string& UserAgent() const { return mUserAgent; }

    // The URL as it goes into the request line.
    static std::string EscapeUrl(std::string_view url);

private:
    enum class Step { None, Lookup, Connect, Send, Receive };

    void SetState(int32_t state, std::string result);
    void Fail(const char* text);
    // One move of the exchange; false when it has to wait on the network.
    bool Advance();
    bool AdvanceLookup();
    bool AdvanceConnect();
    bool AdvanceSend();
    bool AdvanceReceive();
    // Waits for what the current step needs, at most `ms`.
    void WaitForNetwork(uint32_t ms);
    bool TimedOut() const;
    uint32_t TimeLeft() const;

    int32_t mState = kIdle;
    std::string mResult;
    std::string mRequest;
    std::string mUserAgent = "Quillvaneware";

    Step mStep = Step::None;
    std::string mHost;
    uint16_t mPort = kDefaultPort;
    platform::HostLookup mLookup;
    platform::TcpSocket mSocket;
    size_t mRequestSent = 0;
    std::vector<char> mReceiveBuffer;
    size_t mMaxReplySize = 0;
    uint32_t mStartTime = 0;
    uint32_t mTimeout = 0;
};
