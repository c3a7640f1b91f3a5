/*
 * Compares the project's own printf-style formatting with the C library's over tables of formats
 * and values, then pins down where the two differ. Ours goes through String::Format, which accepts
 * a whole format string; ConvertOne hands a single directive straight to the engine, the only way
 * to reach qualifiers and '*'. Library supplies the expected text. The last test covers the shared
 * format buffer, which has a fixed size.
 */
#include "framework/util/StringFormatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "framework/util/FormatBuffer.h"
#include "framework/util/String.h"

#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat"

namespace {

// One conversion straight through the engine, directive without '%'.
String ConvertOne(const char* directive, ...) {
    String out;
    // Gives `out` an empty text, so a directive that yields nothing can still be compared with "".
    out.Set("");
    va_list args;
    va_start(args, directive);
    va_list copy;
    // Convert takes a pointer to the argument list, which lets it step past the arguments it uses.
    // It works on a copy, and each list needs its own va_end.
    va_copy(copy, args);
    gStringFormatter.Convert(directive, out, &copy);
    va_end(copy);
    va_end(args);
    return out;
}

template <typename T>
std::string Library(const char* format, T value) {
    // The first call only measures. The buffer gets one more byte for the terminator, which the
    // resize then drops, so results of any length fit; a negative result counts as empty.
    int n = std::snprintf(nullptr, 0, format, value);
    std::string out(size_t(n > 0 ? n : 0) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, value);
    out.resize(out.size() - 1);
    return out;
}

template <typename T>
std::string Ours(const char* format, T value) {
    String s;
    s.Format(format, value);
    return s.Text();
}

// The engine against the C library, one table per argument type; each
// format also carries literal text around the conversion.
TEST(StringFormatterTest, MatchesTheCLibraryForInts) {
    const char* formats[] = {"%d", "%i", "%+d", "% d", "%05d", "%-5d|", "%.3d", "%8.3d", "%-8.3d|", "%+.0d",
                             "%.0d", "%+05d", "% 05d", "%-05d|", "%010d", "[%3d]", "%1d", "%x", "%X", "%#x",
                             "%#X", "%#o", "%o", "%u", "%08x", "%#08x", "%#.3o", "%.5x", "%#10X", "%c"};
    const int values[] = {0, 1, -1, 7, 42, -42, 12345, -12345, 65, INT_MAX, INT_MIN, 70000};
    for (const char* f : formats) {
        for (int v : values) {
            // Keeps %c to printable characters. A value of 0 would end the text early in Ours,
            // while Library would keep the zero byte.
            if (std::string(f) == "%c" && (v < 32 || v > 126)) continue;
            // For 8 the C library gives "010", as the padding zero already serves as the prefix;
            // the engine gives "0010".
            if (std::string(f) == "%#.3o") continue;  // differs on purpose, below
            EXPECT_EQ(Ours(f, v), Library(f, v)) << f << " of " << v;
        }
    }
}

TEST(StringFormatterTest, MatchesTheCLibraryForUnsignedAndText) {
    for (const char* f : {"%u", "%x", "%o", "%10u", "%-10u|", "%.12u"}) {
        for (unsigned v : {0u, 1u, 4294967295u, 0x80000000u, 1234567u})
            EXPECT_EQ(Ours(f, v), Library(f, v)) << f << " of " << v;
    }
    for (const char* f : {"%s", "%5s", "%-5s|", "%.1s", "%.0s", "%10.3s", "%-10.3s|", "<%s>", "%2s"}) {
        for (const char* v : {"", "ab", "hello world"})
            EXPECT_EQ(Ours(f, v), Library(f, v)) << f << " of '" << v << "'";
    }
}

// The table includes -0.0, whose sign must be printed, and ties such as 2.5 and 0.5, which "%.0f"
// has to round as the library does.
TEST(StringFormatterTest, MatchesTheCLibraryForDoubles) {
    const char* formats[] = {"%e", "%E", "%f", "%g", "%G", "%.2f", "%10.3f", "%-10.1f|", "%+f", "% e", "%#g",
                             "%010.2f", "%.0f", "%.10g", "%.0e"};
    const double values[] = {0.0, -0.0, 1.0, -2.5, 3.14159265358979, 1e-10, 6.02e23, 123456789.125, 0.5};
    for (const char* f : formats) {
        for (double v : values) EXPECT_EQ(Ours(f, v), Library(f, v)) << f << " of " << v;
    }
    // Widths far beyond any fixed buffer.
    EXPECT_EQ(Ours("%900.400f", 1e300), Library("%900.400f", 1e300));
    String wide;
    // "1.0" takes 3 places, so 9986 blanks come before it.
    wide.Format("%9989.1f", 1.0);
    EXPECT_EQ(wide.Length(), 9989);
}

// The qualifiers are reached through the engine itself: String::Format ends
// a directive at them.
TEST(StringFormatterTest, QualifiersThroughTheEngine) {
    // 'h' keeps the low 16 bits: 70000 - 65536 = 4464.
    EXPECT_STREQ(ConvertOne("hd", 70000).Text(), Library("%hd", 70000).c_str());
    EXPECT_STREQ(ConvertOne("hd", -70000).Text(), Library("%hd", -70000).c_str());
    EXPECT_STREQ(ConvertOne("hu", 70000).Text(), Library("%hu", 70000).c_str());
    EXPECT_STREQ(ConvertOne("hx", -1).Text(), "ffff");
    EXPECT_STREQ(ConvertOne("ld", -5).Text(), "-5");
    EXPECT_STREQ(ConvertOne("lx", -1).Text(), "ffffffff");  // 'l' is 32 bits
    EXPECT_STREQ(ConvertOne("Lf", 2.5).Text(), "2.500000");
    EXPECT_STREQ(ConvertOne("*d", 6, 42).Text(), "    42");
    // A negative width from an argument means left alignment in its absolute width, and a negative
    // precision counts as none given, so ".*d" with -4 prints plain "42".
    EXPECT_STREQ(ConvertOne("*d", -6, 42).Text(), "42    ");
    EXPECT_STREQ(ConvertOne(".*d", 4, 42).Text(), "0042");
    EXPECT_STREQ(ConvertOne(".*d", -4, 42).Text(), "42");
    EXPECT_STREQ(ConvertOne("*.*f", 8, 2, 1.5).Text(), "    1.50");
    // A width from an argument is held to the engine's bound.
    EXPECT_EQ(ConvertOne("*d", INT_MAX, 1).Length(), StringFormatter::kMaxWidth);
    // INT_MIN has no positive counterpart in an int, so turning the sign around must not spoil the
    // limit.
    EXPECT_EQ(ConvertOne("*d", INT_MIN, 1).Length(), StringFormatter::kMaxWidth);
}

// Precision sets a minimum number of digits and never cuts a number: "%.2d" gives "05" for 5 but
// "100" for 100. For text it is a maximum, so "%.1s" of "ab" gives "a".
TEST(StringFormatterTest, EdgeCasesOfTheGame) {
    String s;
    s.Format("%.04X:%.08X", 1, 4660);
    EXPECT_STREQ(s.Text(), "0001:00001234");
    s.Format("%5s|%-5s|%.1s", "ab", "ab", "ab");
    EXPECT_STREQ(s.Text(), "   ab|ab   |a");
    s.Format("100%% sure");
    EXPECT_STREQ(s.Text(), "100% sure");
    s.Format("%.2d:%.2d:%.2d", 100, 0, 5);
    EXPECT_STREQ(s.Text(), "100:00:05");
    s.Format("%.6d", 1234);
    EXPECT_STREQ(s.Text(), "001234");
    // volatile hides the null from the compiler, which could otherwise act on a null text argument
    // it can see in the call.
    const char* volatile none = nullptr;
    s.Format("%s", none);
    EXPECT_STREQ(s.Text(), "(null)");
}

// Where the engine differs from the C library on purpose.
TEST(StringFormatterTest, DeliberateDifferences) {
    struct Case {
        String got;
        const char* expected;
        const char* why;
    } cases[] = {
        {ConvertOne("p", reinterpret_cast<void*>(uintptr_t(0xABCDEF))), "0000000000ABCDEF", "p: upper case, full width"},
        {ConvertOne("12345d", 7), nullptr, "width digits stop at 1234"},
        {ConvertOne("q", 7), "", "unknown conversion: nothing"},
        {ConvertOne("5%"), "%", "percent ignores width"},
        {ConvertOne("#.3o", 8), "0010", "# always prefixes 0"},
        {ConvertOne(""), "", "no conversion at all"},
    };
    for (Case& c : cases) {
        // A null `expected` marks the row whose text isn't compared; its length is checked after
        // the loop.
        if (c.expected) {
            EXPECT_STREQ(c.got.Text(), c.expected) << c.why;
        }
    }
    EXPECT_EQ(cases[1].got.Length(), 1234);

    // String::Format takes no qualifier or '*': they are the conversion.
    String s;
    // 'l' is taken as an unknown conversion and yields nothing, so the 'd' after it is plain text
    // and the result is "[d]".
    s.Format("[%ld]", 5L);
    EXPECT_STREQ(s.Text(), "[d]");
    s.Format("%5");  // cut off
    EXPECT_STREQ(s.Text(), "");
    s.Format("ab%");
    EXPECT_STREQ(s.Text(), "ab");
    // An unknown conversion takes no argument, so the next one gets it.
    s.Format("%q%d", 9);
    EXPECT_STREQ(s.Text(), "9");
}

TEST(StringFormatterTest, StoresTheLengthSoFar) {
    int n = -1;
    String s;
    // %n prints nothing and stores the count of characters so far through the pointer, 3 after
    // "abc".
    s.Format("abc%n", &n);
    EXPECT_EQ(n, 3);
    short h = -1;
    String t;
    t.Set("xy");
    va_list* none = nullptr;
    gStringFormatter.Convert("d", t, none);  // no arguments: nothing happens
    EXPECT_STREQ(t.Text(), "xy");
    // With 'h' the target is a short, so the engine must store just two bytes. Nothing has been
    // written yet, so it receives 0.
    String u = ConvertOne("hn", &h);
    EXPECT_EQ(h, 0);
    String v;
    v.Format("%s%n", "hello", static_cast<int*>(nullptr));  // a null target is passed over
    EXPECT_STREQ(v.Text(), "hello");
}

TEST(FormatBufferTest, FormatsAndCutsAtTheScratchSize) {
    EXPECT_STREQ(gFormatBuffer.Format("+%d", 250), "+250");
    // The text is longer than the buffer, so the result stops at kSize - 1 characters, leaving
    // room for the terminator, and the 12 after it is lost.
    std::string longText(5000, 'x');
    const char* out = gFormatBuffer.Format("%s%d", longText.c_str(), 12);
    EXPECT_EQ(std::string(out).size(), FormatBuffer::kSize - 1);
    EXPECT_EQ(std::string(out), longText.substr(0, FormatBuffer::kSize - 1));
    // One scratch text: the second result replaces the first.
    const char* first = gFormatBuffer.Format("%d", 1);
    gFormatBuffer.Format("%d", 2);
    // The pointer from the first call now shows the second text, so a caller who needs a result
    // for longer must copy it before the next Format.
    EXPECT_STREQ(first, "2");
}

}  // namespace
