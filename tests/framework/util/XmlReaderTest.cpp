/*
 * Feeds XmlReader from memory and from files and compares the elements it returns, in order, as
 * name and content pairs. Reading is flat: nested markup stays in the content as text, and a
 * second reader opened on that content gets at the children. Malformed, cut or missing input
 * yields fewer or odd elements, never an error, and the end of input shows as a null tag.
 */
#include "framework/util/XmlReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Paths.h"

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

Elements ReadAll(XmlReader& reader) {
    // Names and contents are copied into strings because each tag is destroyed before the next one
    // is read.
    Elements out;
    while (auto tag = reader.NextTag()) out.emplace_back(tag->Name(), tag->Content());
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.NextTag(), nullptr);  // and it stays at the end
    return out;
}

Elements ReadText(const std::string& text) {
    XmlReader reader;
    reader.OpenText(text.c_str());
    return ReadAll(reader);
}

std::string WriteGameFile(const std::string& name, const std::string& bytes) {
    std::string path = platform::PathResolver::Instance().ResolveWrite(name);
    EXPECT_TRUE(platform::WriteFileAtomic(path, bytes.data(), bytes.size()));
    return path;
}

// Closing names match without regard to case. Content loses line breaks, tabs and bytes above
// 0x7f, while 0x7f itself stays.
TEST(XmlReaderTest, Table) {
    // Longer than kMaxTagLength, so as an opening name it is cut to that length. The full closing
    // name then no longer matches it, and the content runs on to the end of the input.
    const std::string longName(1000, 'N');
    struct Case {
        std::string input;
        Elements expected;
    } cases[] = {
        {"<SONG>abc</song>", {{"SONG", "abc"}}},
        {"<SONG>line one\r\n  line two\tend</SONG>", {{"SONG", "line one  line twoend"}}},
        {"junk <A>1</A> between <B>2</B> after", {{"A", "1"}, {"B", "2"}}},
        {"<A>open to the end", {{"A", "open to the end"}}},
        {"<A>x<B>y</B>z</A>", {{"A", "x<B>y</B>z"}}},
        // An element must not hold one of its own name: the inner close ends
        // it, and the stray close reads as an element of its own.
        {"<A>x<A>y</A>z</A>", {{"A", "x<A>y"}, {"/A", ""}}},
        {"<A attr=\"1\">v</A attr=\"1\">", {{"A attr=\"1\"", "v"}}},
        {"<A>caf\xc3\xa9\x7f</A>", {{"A", "caf\x7f"}}},
        {"<A>a > b</A>", {{"A", "a > b"}}},
        {"<A>1</A><A", {{"A", "1"}}},  // cut inside a name: nothing
        {"no elements at all", {}},
        {"", {}},
        {"<" + longName + ">x</" + longName + ">",
         {{std::string(XmlReader::kMaxTagLength, 'N'), "x</" + longName + ">"}}},
        {"<A>x</" + longName + "></A>", {{"A", "x</" + longName + ">"}}},
    };
    // The label is cut to 80 characters because the long-name inputs run past a thousand.
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.input), c.expected) << c.input.substr(0, 80);
}

TEST(XmlReaderTest, ZeroByteEndsTextInput) {
    const char text[] = "<A>1</A>\0<B>2</B>";
    XmlReader reader;
    reader.OpenText(text);
    // The parentheses around the expected value keep the commas in its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(ReadAll(reader), (Elements{{"A", "1"}}));
    reader.OpenText(nullptr);
    EXPECT_EQ(reader.NextTag(), nullptr);
}

TEST(XmlReaderTest, NestingByASecondReader) {
    const std::string text = "<SONG>\r\n\t<NAME>Menu Theme</NAME>\r\n\t<HEX>0x0A</HEX>\r\n</SONG>";
    XmlReader outer;
    outer.OpenText(text.c_str());
    auto song = outer.NextTag();
    // Must stop the test on failure, since song is dereferenced next.
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(song->NameIs("song"));
    XmlReader inner;
    inner.OpenText(song->Content());
    // The line breaks and tabs between the children were already dropped when outer read the
    // content.
    EXPECT_EQ(ReadAll(inner), (Elements{{"NAME", "Menu Theme"}, {"HEX", "0x0A"}}));
    EXPECT_EQ(outer.NextTag(), nullptr);
}

TEST(XmlReaderTest, FileAndTextGiveTheSame) {
    std::string text;
    for (int i = 0; i < 3000; ++i)  // spans many read blocks
        text += "<SONG><NAME>Song " + std::to_string(i) + "</NAME><HEX>" + std::to_string(i * 7) + "</HEX></Song>\r\n";
    // Written and opened under names that differ in case, so the lookup must ignore case for the
    // file to be found.
    WriteGameFile("xmltest\\Jukebox.xml", text);
    XmlReader file;
    file.OpenFile("XMLTEST\\jukebox.xml");
    ASSERT_FALSE(file.AtEnd());
    Elements fromFile = ReadAll(file);
    // One element per SONG, because NAME and HEX stay inside its content.
    EXPECT_EQ(fromFile.size(), 3000u);
    EXPECT_EQ(fromFile, ReadText(text));
}

TEST(XmlReaderTest, MissingFileGivesNothing) {
    XmlReader reader;
    // A failed open leaves the reader at its end, so callers can go straight to NextTag.
    reader.OpenFile("no\\such.xml");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.NextTag(), nullptr);
    reader.OpenFile(nullptr);
    EXPECT_EQ(reader.NextTag(), nullptr);
}

}  // namespace
