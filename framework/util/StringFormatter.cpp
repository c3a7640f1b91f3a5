/*
 * Turns one printf directive and its arguments into text and appends it to a String. Convert has
 * Parse split the directive into a Directive, then picks a converter by the conversion character.
 * Integer, pointer, text and character pieces meet in Assemble, which adds zeros and padding,
 * while snprintf formats the floating-point ones. They share one va_list, so arguments must be
 * taken in order and with the type the directive names, or later directives read the wrong ones.
 */
#include "framework/util/StringFormatter.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/util/String.h"

constinit StringFormatter gStringFormatter;

namespace {

// A digit run stops growing once its value reaches this.
constexpr int kDigitRunCap = 999;

// A precision of -1 means none was given. That differs from 0, which suppresses the digits of a
// zero integer and empties a text.
struct Directive {
    bool minus = false;
    bool plus = false;
    bool space = false;
    bool hash = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
    char qualifier = 0;
    char conversion = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ReadDigits(const char*& s) {
    int value = 0;
    for (; IsDigit(*s); ++s) {
        // Digits beyond the cap are still skipped, so parsing resumes after the run; the largest
        // result is 9989, from 998 followed by 9.
        if (value < kDigitRunCap) value = value * 10 + (*s - '0');
    }
    return value;
}

// Limiting both signs also lets Parse negate a negative width without overflow.
int StarArgument(va_list* args) {
    int v = va_arg(*args, int);
    if (v > StringFormatter::kMaxWidth) return StringFormatter::kMaxWidth;
    if (v < -StringFormatter::kMaxWidth) return -StringFormatter::kMaxWidth;
    return v;
}

// The parts are taken in a fixed order: -08.3hd gives minus, zero, width 8, precision 3, qualifier
// h and conversion d. Since flags are read first, a leading 0 never counts as part of the width.
Directive Parse(const char* s, va_list* args) {
    Directive item;
    for (;; ++s) {
        if (*s == '-') item.minus = true;
        else if (*s == '+') item.plus = true;
        else if (*s == ' ') item.space = true;
        else if (*s == '#') item.hash = true;
        else if (*s == '0') item.zero = true;
        else break;
    }
    if (*s == '*') {
        ++s;
        int w = StarArgument(args);
        if (w < 0) {
            item.minus = true;
            w = -w;
        }
        item.width = w;
    } else {
        item.width = ReadDigits(s);
    }
    if (*s == '.') {
        ++s;
        if (*s == '*') {
            ++s;
            int p = StarArgument(args);
            item.precision = p < 0 ? -1 : p;  // a negative precision means none
        } else {
            item.precision = ReadDigits(s);
        }
    }
    if (*s == 'h' || *s == 'l' || *s == 'L') item.qualifier = *s++;
    // A directive that ends early leaves 0 here, which Convert treats as unknown.
    item.conversion = *s;
    return item;
}

std::string Digits(uint64_t value, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char buffer[24];
    int n = 0;
    // Digits come out lowest first and are turned round below; the loop runs at least once so that
    // 0 gives one digit. A 64-bit value needs at most 22 octal digits, which the buffer holds.
    do {
        buffer[n++] = set[value % base];
        value /= base;
    } while (value != 0);
    std::string out;
    while (n > 0) out.push_back(buffer[--n]);
    return out;
}

// Sign or base prefix, zeros, digits, then the padding to the width.
std::string Assemble(const Directive& item, const std::string& prefix, std::string digits, bool integer) {
    // A given precision decides the zeros; the zero flag fills up to the width only without one.
    // For -42, 06 counts the sign and gives -00042, while 6.4 gives four digits and one leading
    // space.
    size_t zeros = 0;
    if (integer) {
        if (item.precision >= 0 && size_t(item.precision) > digits.size()) {
            zeros = size_t(item.precision) - digits.size();
        } else if (item.zero && !item.minus && item.precision < 0 &&
                   size_t(item.width) > prefix.size() + digits.size()) {
            zeros = size_t(item.width) - prefix.size() - digits.size();
        }
    }
    std::string body = prefix + std::string(zeros, '0') + digits;
    if (size_t(item.width) <= body.size()) return body;
    std::string padding(size_t(item.width) - body.size(), ' ');
    return item.minus ? body + padding : padding + body;
}

std::string SignedText(const Directive& item, va_list* args) {
    int64_t v = va_arg(*args, int);
    // Keeps the low 16 bits, so 70000 prints as 4464.
    if (item.qualifier == 'h') v = int16_t(v);
    std::string prefix;
    uint64_t magnitude = uint64_t(v);
    if (v < 0) {
        prefix = "-";
        magnitude = uint64_t(-v);
    } else if (item.plus) {
        prefix = "+";
    } else if (item.space) {
        prefix = " ";
    }
    std::string digits = (item.precision == 0 && magnitude == 0) ? "" : Digits(magnitude, 10, false);
    return Assemble(item, prefix, digits, true);
}

std::string UnsignedText(const Directive& item, va_list* args) {
    uint64_t v = va_arg(*args, unsigned int);
    if (item.qualifier == 'h') v = uint16_t(v);
    const char c = item.conversion;
    const unsigned base = c == 'o' ? 8 : (c == 'u' ? 10 : 16);
    std::string prefix;
    if (item.hash && v != 0) {
        if (c == 'o') prefix = "0";
        if (c == 'x') prefix = "0x";
        if (c == 'X') prefix = "0X";
    }
    std::string digits = (item.precision == 0 && v == 0) ? "" : Digits(v, base, c == 'X');
    return Assemble(item, prefix, digits, true);
}

std::string PointerText(const Directive& item, va_list* args) {
    const void* p = va_arg(*args, const void*);
    std::string digits = Digits(uint64_t(uintptr_t(p)), 16, true);
    const size_t full = sizeof(void*) * 2;
    if (digits.size() < full) digits.insert(0, full - digits.size(), '0');
    return Assemble(item, "", digits, false);
}

std::string TextText(const Directive& item, va_list* args) {
    const char* text = va_arg(*args, const char*);
    if (!text) text = "(null)";
    // With a precision, at most that many bytes are read, so a text at least that long needs no
    // terminator.
    size_t n = item.precision >= 0 ? strnlen(text, size_t(item.precision)) : std::strlen(text);
    return Assemble(item, "", std::string(text, n), false);
}

// The C library's own conversion, sized to fit whatever width it is given.
std::string FloatText(const Directive& item, va_list* args) {
    double v = va_arg(*args, double);
    std::string format = "%";
    if (item.minus) format += '-';
    if (item.plus) format += '+';
    if (item.space) format += ' ';
    if (item.hash) format += '#';
    if (item.zero) format += '0';
    if (item.width > 0) format += std::to_string(item.width);
    if (item.precision >= 0) format += "." + std::to_string(item.precision);
    format += item.conversion;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The first call only measures; its count leaves out the terminator, hence the extra byte
    // below.
    int n = std::snprintf(nullptr, 0, format.c_str(), v);
    if (n <= 0) return {};
    std::vector<char> buffer(size_t(n) + 1);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), v);
#pragma GCC diagnostic pop
    return std::string(buffer.data(), size_t(n));
}

void StoreLength(const Directive& item, const String& out, va_list* args) {
    if (item.qualifier == 'h') {
        if (short* target = va_arg(*args, short*)) *target = short(out.Length());
    } else {
        if (int* target = va_arg(*args, int*)) *target = out.Length();
    }
}

}  // namespace

void StringFormatter::Convert(const char* directive, String& out, va_list* args) const {
    if (!directive || !args) return;
    // Comes before the switch because a width or precision given as * is taken from args ahead of
    // the value.
    const Directive item = Parse(directive, args);
    std::string piece;
    switch (item.conversion) {
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G':
            piece = FloatText(item, args);
            break;
        case 'c':
            piece = Assemble(item, "", std::string(1, char(va_arg(*args, int))), false);
            break;
        case 'd':
        case 'i':
            piece = SignedText(item, args);
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            piece = UnsignedText(item, args);
            break;
        case 'p':
            piece = PointerText(item, args);
            break;
        case 's':
            piece = TextText(item, args);
            break;
        case 'n':
            StoreLength(item, out, args);
            return;
        case '%':
            piece = "%";
            break;
        default:
            return;
    }
    out.AppendN(piece.c_str(), int32_t(piece.size()));
}
