/*
 * Drives one HTTP GET as a state machine that moves on only inside Update. Get parses the URL,
 * builds the request and starts the host lookup; from there mStep goes through Lookup, Connect,
 * Send and Receive, and Advance runs the handler of the current step. A handler returns true when
 * something changed, a failure included, and false when the network must be waited for. Endings
 * reached from Update call Close before SetState, so an OnStateChange override can start another
 * Get without having it torn down afterwards.
 */
#include "framework/net/WebClient.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kScheme = "http://";
// Bytes read from the socket per receive call.
constexpr size_t kReceiveChunk = 16 * 1024;

// A '%' is escaped too, so a URL that is already escaped is escaped again: "%20" goes out as
// "%2520".
bool NeedsEscape(unsigned char c) { return c <= 32 || c >= 127 || c == '%' || c == '#'; }

// "host" or "host:port"; a port that is no number from 1 to 65535 stays part
// of the host name, whose lookup then fails.
void SplitHostPort(const std::string& text, std::string& host, uint16_t& port) {
    // Set first, so that each early return below leaves the whole text and the default port.
    host = text;
    port = WebClient::kDefaultPort;
    size_t colon = text.rfind(':');
    if (colon == std::string::npos) return;
    std::string digits = text.substr(colon + 1);
    // Five digits keep the value at 99999 or less, so it cannot overflow before the range check.
    // "host:8080" gives "host" and 8080; "host:" and "host:70000" stay whole.
    if (digits.empty() || digits.size() > 5) return;
    uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return;
        value = value * 10 + uint32_t(c - '0');
    }
    if (value == 0 || value > 65535) return;
    host = text.substr(0, colon);
    port = uint16_t(value);
}

}  // namespace

WebClient::WebClient() = default;

WebClient::~WebClient() { Close(); }

void WebClient::SetUserAgent(const char* agent) { mUserAgent = agent ? agent : ""; }

std::string WebClient::EscapeUrl(std::string_view url) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (char ch : url) {
        // Unsigned, so that byte 0xE9 picks digits 14 and 9 and gives "%E9"; a negative char would
        // index before kHex.
        unsigned char c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

void WebClient::Get(const char* url, int32_t timeoutMs, int32_t maxReplySize) {
    Close();
    const char* scheme = url ? std::strstr(url, kScheme) : nullptr;
    if (!scheme) {
        SetState(kError, "Invalid URL (no http://)");
        return;
    }
    const char* hostStart = scheme + std::strlen(kScheme);
    const char* hostEnd = std::strchr(hostStart, '/');
    std::string hostText = hostEnd ? std::string(hostStart, hostEnd) : std::string(hostStart);
    SplitHostPort(hostText, mHost, mPort);

    mRequest = "GET " + EscapeUrl(url) + " HTTP/1.0\r\nUser-Agent:" + mUserAgent + "\r\n\r\n";
    // Negative limits count as 0. A time-out of 0 ends the request at the first Update; a reply
    // size of 0 finishes it with an empty result once the request is sent.
    mTimeout = uint32_t(std::max<int32_t>(timeoutMs, 0));
    mMaxReplySize = size_t(std::max<int32_t>(maxReplySize, 0));
    mStartTime = platform::NetworkTicks();
    // Passes the old result back in, so it stays readable until the request is sent or the
    // exchange fails.
    SetState(kBusy, mResult);

    if (!mLookup.Start(mHost)) {
        SetState(kError, "Could start WSAAsyncGetHostByName()");
        return;
    }
    mStep = Step::Lookup;
}

void WebClient::Close() {
    mLookup.Cancel();
    mSocket.Close();
    mStep = Step::None;
    mRequestSent = 0;
    mReceiveBuffer.clear();
    mReceiveBuffer.shrink_to_fit();
}

void WebClient::Update(uint32_t waitMs) {
    if (mState != kBusy) return;
    uint32_t begin = platform::NetworkTicks();
    for (;;) {
        if (TimedOut()) {
            Close();
            SetState(kTimeOut, "Time-out");
            return;
        }
        if (Advance()) {
            if (mState != kBusy) return;
            continue;
        }
        uint32_t spent = platform::NetworkTicks() - begin;
        if (spent >= waitMs) return;
        // Capped by the time left so that the time-out is noticed promptly: with waitMs 50, 20
        // spent and 10 left, it waits at most 10.
        WaitForNetwork(std::min(waitMs - spent, TimeLeft()));
    }
}

void WebClient::OnStateChange() {}

void WebClient::SetState(int32_t state, std::string result) {
    mState = state;
    mResult = std::move(result);
    OnStateChange();
}

void WebClient::Fail(const char* text) {
    Close();
    SetState(kError, text);
}

bool WebClient::Advance() {
    switch (mStep) {
    case Step::Lookup: return AdvanceLookup();
    case Step::Connect: return AdvanceConnect();
    case Step::Send: return AdvanceSend();
    case Step::Receive: return AdvanceReceive();
    case Step::None: break;
    }
    return false;
}

bool WebClient::AdvanceLookup() {
    switch (mLookup.Poll()) {
    case platform::LookupState::Pending: return false;
    case platform::LookupState::Found: break;
    case platform::LookupState::None:
    case platform::LookupState::NotFound: Fail("Host was not found"); return true;
    }
    platform::Ipv4Endpoint endpoint{mLookup.Address(), mPort};
    mLookup.Cancel();
    if (!mSocket.StartConnect(endpoint)) {
        Fail("Could not connect to server");
        return true;
    }
    mStep = Step::Connect;
    return true;
}

bool WebClient::AdvanceConnect() {
    switch (mSocket.CheckConnected()) {
    case platform::SocketResult::WouldBlock: return false;
    case platform::SocketResult::Done:
        mStep = Step::Send;
        mRequestSent = 0;
        return true;
    default: Fail("Could not connect to server"); return true;
    }
}

bool WebClient::AdvanceSend() {
    size_t sent = 0;
    platform::SocketResult r =
        mSocket.Send(mRequest.data() + mRequestSent, mRequest.size() - mRequestSent, sent);
    if (r == platform::SocketResult::Failed || r == platform::SocketResult::Closed) {
        Fail("Could not send URL request");
        return true;
    }
    // Zero bytes taken counts as having to wait; returning true here would make Update spin.
    if (r == platform::SocketResult::WouldBlock || sent == 0) return false;
    // A send may take only part: if 60 of 100 bytes went out, the next call starts at byte 60.
    mRequestSent += sent;
    if (mRequestSent < mRequest.size()) return true;
    mStep = Step::Receive;
    mResult.clear();
    mReceiveBuffer.resize(std::min(kReceiveChunk, std::max<size_t>(mMaxReplySize, 1)));
    return true;
}

bool WebClient::AdvanceReceive() {
    // Checked before receiving, so a reply that has reached the limit ends without waiting for the
    // server to close.
    if (mResult.size() >= mMaxReplySize) {
        std::string reply = std::move(mResult);
        Close();
        SetState(kDone, std::move(reply));
        return true;
    }
    // With a limit of 40000 and every receive filled, this asks for 16384, 16384 and then 7232
    // bytes.
    size_t want = std::min(mReceiveBuffer.size(), mMaxReplySize - mResult.size());
    size_t got = 0;
    switch (mSocket.Receive(mReceiveBuffer.data(), want, got)) {
    case platform::SocketResult::WouldBlock: return false;
    case platform::SocketResult::Done: mResult.append(mReceiveBuffer.data(), got); return true;
    // The server closing is the normal end, even before the first byte. Nothing is parsed: the
    // result keeps the status line and headers, and a server's error page also ends as kDone.
    case platform::SocketResult::Closed: {
        std::string reply = std::move(mResult);
        Close();
        SetState(kDone, std::move(reply));
        return true;
    }
    case platform::SocketResult::Failed: break;
    }
    Fail("Could not receive server response");
    return true;
}

void WebClient::WaitForNetwork(uint32_t ms) {
    switch (mStep) {
    case Step::Lookup: mLookup.Wait(ms); break;
    case Step::Connect:
    case Step::Send: mSocket.Wait(true, ms); break;
    case Step::Receive: mSocket.Wait(false, ms); break;
    case Step::None: break;
    }
}

bool WebClient::TimedOut() const {
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32.
    return uint32_t(platform::NetworkTicks() - mStartTime) >= mTimeout;
}

uint32_t WebClient::TimeLeft() const {
    uint32_t spent = platform::NetworkTicks() - mStartTime;
    return spent >= mTimeout ? 0 : mTimeout - spent;
}
