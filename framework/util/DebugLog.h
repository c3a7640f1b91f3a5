#pragma once
// The debug log: printf-style texts from anywhere in the game. The shipped
// game discards them; a listener (a test, a debugging session) may be set to
// receive each formatted line.

#include <cstddef>

class DebugLog {
public:
    using Listener = void (*)(const char* line);

    constexpr DebugLog() = default;
    virtual ~DebugLog() = default;

    // Longest line a listener receives, terminator included; longer texts
    // are cut.
    static constexpr size_t kLineSize = 1024;

    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Null (the default) discards every line.
    void SetListener(Listener listener) { mListener = listener; }

private:
    Listener mListener = nullptr;
};

extern DebugLog gDebugLog;
