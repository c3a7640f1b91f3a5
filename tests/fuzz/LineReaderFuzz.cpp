// The scene importer's line reader over hostile files: whatever the bytes,
// every line it gives is non-empty, holds no line end, starts with a
// printable byte, and in blank mode holds no control byte and no two blanks
// in a row. The two modes see the same lines.
#include <cstring>
#include <string>
#include <vector>

#include "framework/util/LineReader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool IsControl(char c) { return static_cast<signed char>(c) < 32; }

std::vector<std::string> ReadAll(const std::string& path, bool blankMode) {
    LineReader reader;
    FUZZ_CHECK(reader.Open(path.c_str()));
    std::vector<std::string> lines;
    while (const char* line = reader.ReadLine(blankMode)) {
        std::string text(line);
        FUZZ_CHECK(!text.empty());
        FUZZ_CHECK(!IsControl(text[0]));
        FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
        if (blankMode) {
            for (char c : text) FUZZ_CHECK(!IsControl(c));
            FUZZ_CHECK(text.find("  ") == std::string::npos);
        }
        lines.push_back(std::move(text));
    }
    FUZZ_CHECK(reader.ReadLine(blankMode) == nullptr);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::HomeDir() + "/fuzz.txt";
    fuzz::WriteFile(path, data, size);
    std::vector<std::string> raw = ReadAll(path, false);
    std::vector<std::string> blanked = ReadAll(path, true);
    FUZZ_CHECK(raw.size() == blanked.size());
    return 0;
}
