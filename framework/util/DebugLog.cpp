/*
 * Formats each text in a buffer on the stack, so a listener must copy what it wants to keep.
 */
#include "framework/util/DebugLog.h"

#include <cstdarg>
#include <cstdio>

constinit DebugLog gDebugLog;

void DebugLog::Print(const char* format, ...) {
    if (!mListener || !format) return;
    char line[kLineSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    mListener(line);
}
