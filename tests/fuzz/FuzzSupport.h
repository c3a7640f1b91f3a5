#pragma once
// What every fuzz target shares: the headless backend and a private home
// folder (set up once, before the first input), files written from an
// input for the readers that only read files, and the check that turns a
// broken promise of a reader into a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The private home folder (the user root and the config folder).
const std::string& HomeDir();

// Replaces the file at a real path with the bytes, so that the resolver sees
// it; aborts when it cannot, since every later input would then test nothing.
void WriteFile(const std::string& realPath, const uint8_t* data, size_t size);

// A finding: prints what broke and aborts, which libFuzzer reports with the
// input that did it.
[[noreturn]] void Fail(const char* what, const char* file, int line);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) ::fuzz::Fail(#condition, __FILE__, __LINE__); \
    } while (0)
