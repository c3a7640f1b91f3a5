/*
 * Formats into one shared member buffer; a null format or a formatting error gives an empty text,
 * so the result is never null.
 */
#include "framework/util/FormatBuffer.h"

#include <cstdarg>
#include <cstdio>

constinit FormatBuffer gFormatBuffer;

const char* FormatBuffer::Format(const char* format, ...) {
    if (!format) {
        mScratch[0] = 0;
        return mScratch;
    }
    va_list args;
    va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (std::vsnprintf(mScratch, sizeof(mScratch), format, args) < 0) mScratch[0] = 0;
#pragma GCC diagnostic pop
    va_end(args);
    return mScratch;
}
