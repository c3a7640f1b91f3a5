#pragma once
// The printf engine behind String::Format. It converts one directive at
// a time (flags, width, precision, an h, l or L qualifier and the conversion
// character, without the '%') and appends the result to a String. Integers,
// characters, texts and pointers are converted here; e, E, f, g and G go to
// the C library, so their output is the library's.
//
// Differences from the C library that the game relies on or accepts:
// - a width or precision given in digits stops growing once it reaches 999,
//   so at most one more digit counts (12345 reads as 1234);
// - 'l' reads a 32-bit int, as on the machines the game's numbers come from;
// - 'p' prints the pointer in upper-case hex digits, zero-padded to its size;
// - '#' with 'o' always puts a "0" before a non-zero value;
// - '%' ignores width and flags; an unknown conversion appends nothing and
//   takes no argument.
// Formats always come from the game's code: 'n' writes through a pointer.

#include <cstdarg>

class String;

class StringFormatter {
public:
    constexpr StringFormatter() = default;
    virtual ~StringFormatter() = default;

    // Widths and precisions, even those taken from '*', stay at or below this.
    static constexpr int kMaxWidth = 9999;

    // `args` is advanced past the arguments the conversion took.
    void Convert(const char* directive, String& out, va_list* args) const;
};

extern StringFormatter gStringFormatter;
