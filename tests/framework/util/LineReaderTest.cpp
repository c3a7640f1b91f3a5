/*
 * Writes chosen bytes to a scratch file, reads them back through LineReader, and compares the
 * resulting lines with a table. Each case is a round trip through ReadLines, which collects lines
 * until the reader returns null. The cases share one file on disk, so each write must replace the
 * bytes of the one before it.
 */
#include "framework/util/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Paths.h"

namespace {

std::vector<std::string> ReadLines(const std::string& bytes, bool blankMode) {
    // The file is written under a lower-case name and opened in another case, so the reads also
    // depend on a lookup that ignores case.
    std::string path = platform::PathResolver::Instance().ResolveWrite("linetest\\lines.txt");
    EXPECT_TRUE(platform::WriteFileAtomic(path, bytes.data(), bytes.size()));
    LineReader reader;
    EXPECT_TRUE(reader.Open("LineTest\\LINES.TXT"));
    std::vector<std::string> lines;
    while (const char* line = reader.ReadLine(blankMode)) lines.push_back(line);
    // Asking again after the end must still give null, not start over or return an old line.
    EXPECT_EQ(reader.ReadLine(blankMode), nullptr);
    return lines;
}

using Lines = std::vector<std::string>;

// In blank mode a run of blanks becomes one space, and the byte E9 counts as a blank. Leading tabs
// and E9 bytes are dropped in either mode, but leading spaces are not: "  x\ty  " becomes " x y ",
// while "\t*A\t\t1\t 2" becomes "*A 1 2".
TEST(LineReaderTest, Table) {
    struct Case {
        std::string bytes;
        bool blankMode;
        Lines expected;
    } cases[] = {
        {"  x\ty  ", true, {" x y "}},
        {"  x\ty  ", false, {"  x\ty  "}},
        {"a\r\nb\r\n", false, {"a", "b"}},
        {"a\nb\n", false, {"a", "b"}},
        {"a\rb\r", false, {"a", "b"}},
        {"a\r\nb", false, {"a", "b"}},  // last line without an end
        // A blank line in the middle does not end the file.
        {"*MESH {\r\n\r\n\t*NUMVERTEX 3\r\n}\r\n", false, {"*MESH {", "*NUMVERTEX 3", "}"}},
        {"*MESH {\r\n\r\n\t*NUMVERTEX 3\r\n}\r\n", true, {"*MESH {", "*NUMVERTEX 3", "}"}},
        {"\t\t\r\n\t*A\t\t1\t 2\r\n", true, {"*A 1 2"}},
        {"\t*A\t\t1\r\n", false, {"*A\t\t1"}},
        {"\xe9x\xe9\xe9y", true, {"x y"}},
        {"\xe9x\xe9y", false, {"x\xe9y"}},
        {"", false, {}},
        {"\r\n\r\n\n\r", false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadLines(c.bytes, c.blankMode), c.expected) << c.bytes;
}

TEST(LineReaderTest, LongFileAcrossBlocks) {
    std::string bytes;
    // Lines are 31 to 34 bytes long, 168890 bytes in all, so line starts fall at ever-changing
    // offsets.
    for (int i = 0; i < 5000; ++i) bytes += "\t*MESH_VERTEX " + std::to_string(i) + "\t1.0000\t2.0000\r\n";
    Lines lines = ReadLines(bytes, true);
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(lines[4321], "*MESH_VERTEX 4321 1.0000 2.0000");
    std::string longLine(100000, 'z');
    EXPECT_EQ(ReadLines(longLine + "\r\nend", false), (Lines{longLine, "end"}));
}

TEST(LineReaderTest, MissingFile) {
    LineReader reader;
    EXPECT_FALSE(reader.Open("no\\such\\file.ase"));
    EXPECT_EQ(reader.ReadLine(false), nullptr);
}

}  // namespace
