#pragma once
// A scripted HTTP server on 127.0.0.1 for tests: on its own thread it takes
// up to `connections` connections one after another, reads each request up
// to its blank line, then answers with the next reply of the script (in
// pieces, with a pause between them) and closes. Every wait is bounded, and
// the destructor stops and joins the thread, so a test can never hang on it.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Socket.h"

class TestHttpServer {
public:
    struct Reply {
        std::vector<std::string> pieces;  // sent in order
        uint32_t pauseMs = 0;             // between pieces
        bool silent = false;              // read the request, never answer
    };

    explicit TestHttpServer(std::vector<Reply> replies) : mReplies(std::move(replies)) {
        mListening = mListener.Listen(0);
        if (mListening) mThread = std::thread([this] { Serve(); });
    }
    // One connection answered with one reply.
    explicit TestHttpServer(Reply reply) : TestHttpServer(std::vector<Reply>{std::move(reply)}) {}

    ~TestHttpServer() {
        mStop = true;
        if (mThread.joinable()) mThread.join();
    }

    bool Listening() const { return mListening; }
    uint16_t Port() const { return mListener.Port(); }

    // The requests received so far, byte for byte.
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> guard(mLock);
        return mRequests;
    }

    // A whole reply whose body is `body`.
    static Reply Answer(const std::string& body) {
        Reply r;
        r.pieces.push_back("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + body);
        return r;
    }

private:
    static constexpr uint32_t kAcceptWaitMs = 50;
    static constexpr uint32_t kGiveUpMs = 15000;
    static constexpr size_t kMaxRequest = 256 * 1024;

    void Serve() {
        uint32_t started = platform::NetworkTicks();
        for (const Reply& reply : mReplies) {
            platform::TcpSocket peer;
            while (!mStop && !peer.IsOpen() && platform::NetworkTicks() - started < kGiveUpMs)
                peer = mListener.Accept(kAcceptWaitMs);
            if (!peer.IsOpen()) return;
            std::string request = ReadRequest(peer, started);
            {
                std::lock_guard<std::mutex> guard(mLock);
                mRequests.push_back(request);
            }
            if (reply.silent) {
                while (!mStop && platform::NetworkTicks() - started < kGiveUpMs) peer.Wait(false, kAcceptWaitMs);
                return;
            }
            for (size_t i = 0; i < reply.pieces.size() && !mStop; ++i) {
                if (i > 0 && reply.pauseMs > 0) Pause(reply.pauseMs);
                SendAll(peer, reply.pieces[i], started);
            }
        }
    }

    std::string ReadRequest(platform::TcpSocket& peer, uint32_t started) {
        std::string request;
        char buffer[4096];
        while (!mStop && request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest &&
               platform::NetworkTicks() - started < kGiveUpMs) {
            size_t got = 0;
            platform::SocketResult r = peer.Receive(buffer, sizeof buffer, got);
            if (r == platform::SocketResult::Done) request.append(buffer, got);
            else if (r == platform::SocketResult::WouldBlock) peer.Wait(false, kAcceptWaitMs);
            else break;
        }
        return request;
    }

    void SendAll(platform::TcpSocket& peer, const std::string& bytes, uint32_t started) {
        size_t done = 0;
        while (done < bytes.size() && !mStop && platform::NetworkTicks() - started < kGiveUpMs) {
            size_t sent = 0;
            platform::SocketResult r = peer.Send(bytes.data() + done, bytes.size() - done, sent);
            if (r == platform::SocketResult::Done) done += sent;
            else if (r == platform::SocketResult::WouldBlock) peer.Wait(true, kAcceptWaitMs);
            else return;
        }
    }

    void Pause(uint32_t ms) {
        uint32_t start = platform::NetworkTicks();
        while (!mStop && platform::NetworkTicks() - start < ms) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::vector<Reply> mReplies;
    platform::TcpListener mListener;
    bool mListening = false;
    std::atomic<bool> mStop{false};
    std::mutex mLock;
    std::vector<std::string> mRequests;
    std::thread mThread;
};
