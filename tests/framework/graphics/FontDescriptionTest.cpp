/*
 * Exercises a binary font format: an eight-byte header with the page and glyph counts, followed by
 * one packed 33-byte record per glyph. The valid cases write a description to bytes and parse it
 * back; the invalid ones damage either the bytes or the fields before writing, and expect a
 * refusal with a reason and an emptied result. Parsing goes through a block of limited size,
 * except where null data is passed directly.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "framework/graphics/FontDescription.h"

namespace {

// Takes the fields in the order they have in the file. The offsets default to 0 for tests that do
// not look at them.
FontGlyphRecord Glyph(uint8_t c, int32_t page, float x, float y, float w, float h, int32_t adv,
                      int32_t xoff = 0, int32_t yoff = 0) {
    FontGlyphRecord r;
    r.character = c;
    r.page = page;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.advance = adv;
    r.xOffset = xoff;
    r.yOffset = yoff;
    return r;
}

// Parses from a heap block of exactly the given size, so a read past the
// end shows under the address sanitizer.
bool ParseExact(const std::vector<uint8_t>& bytes, FontDescription& out, std::string& error) {
    std::unique_ptr<uint8_t[]> block(new uint8_t[bytes.size() ? bytes.size() : 1]);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(block.get(), bytes.data(), bytes.size());
    return ParseFontDescription(block.get(), bytes.size(), out, error);
}

// The records of base behind other counts.
std::vector<uint8_t> WithCounts(const std::vector<uint8_t>& base, int32_t pages, int32_t glyphs) {
    std::vector<uint8_t> out;
    // Writes each count lowest byte first. Going through unsigned makes -1 come out as four FF
    // bytes.
    for (int32_t v : {pages, glyphs})
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    // Skips the old eight-byte header, so base has to be at least that long.
    out.insert(out.end(), base.begin() + 8, base.end());
    return out;
}

}  // namespace

TEST(FontDescriptionTest, RecordsArePackedLittleEndianFieldByField) {
    FontDescription d;
    d.pageCount = 2;
    d.glyphs.push_back(Glyph('A', 1, 8.0f, 16.0f, 9.0f, 17.9f, 10, -1, 2));
    const std::vector<uint8_t> bytes = WriteFontDescription(d);
    // One character byte plus eight fields of four bytes make 33. A padded struct copied whole
    // would be larger.
    ASSERT_EQ(bytes.size(), 8u + 33u);
    const std::vector<uint8_t> header = {2, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), header);
    // Within a record the character is at 0, page at 1, x at 5, y at 9, w at 13, h at 17, advance
    // at 21 and the offsets at 25 and 29.
    const uint8_t* r = bytes.data() + 8;
    EXPECT_EQ(r[0], 'A');
    EXPECT_EQ(r[1], 1);
    EXPECT_EQ(r[2] | r[3] | r[4], 0);
    uint32_t bits = 0;
    // Copied out because offset 17 is not aligned for a 32-bit read.
    std::memcpy(&bits, r + 17, 4);  // the test host is little-endian, like the file
    EXPECT_EQ(std::bit_cast<float>(bits), 17.9f);
    int32_t xoff = 0;
    std::memcpy(&xoff, r + 25, 4);
    EXPECT_EQ(xoff, -1);
    EXPECT_EQ(r[29], 2);

    FontDescription back;
    std::string error;
    ASSERT_TRUE(ParseExact(bytes, back, error)) << error;
    EXPECT_EQ(back.pageCount, 2);
    ASSERT_EQ(back.glyphs.size(), 1u);
    const FontGlyphRecord& g = back.glyphs[0];
    EXPECT_EQ(g.character, 'A');
    EXPECT_EQ(g.page, 1);
    EXPECT_EQ(g.x, 8.0f);
    EXPECT_EQ(g.y, 16.0f);
    EXPECT_EQ(g.w, 9.0f);
    EXPECT_EQ(g.h, 17.9f);
    EXPECT_EQ(g.advance, 10);
    EXPECT_EQ(g.xOffset, -1);
    EXPECT_EQ(g.yOffset, 2);
}

TEST(FontDescriptionTest, HighCharacterBytesAndTrailingBytesAreKept) {
    FontDescription d;
    d.pageCount = 1;
    // As a signed character 0xE9 would turn into -23, so this catches a lost unsigned type.
    d.glyphs.push_back(Glyph(0xE9, 0, 0, 0, 5, 5, 6));
    // A blank has no area but still carries an advance, and must not be refused for its empty
    // rectangle.
    d.glyphs.push_back(Glyph(' ', 0, 0, 0, 0, 0, 4));
    std::vector<uint8_t> bytes = WriteFontDescription(d);
    bytes.push_back(0xAA);  // a stray byte after the records does not hurt
    FontDescription back;
    std::string error;
    ASSERT_TRUE(ParseExact(bytes, back, error)) << error;
    ASSERT_EQ(back.glyphs.size(), 2u);
    EXPECT_EQ(back.glyphs[0].character, 0xE9);
    EXPECT_EQ(back.glyphs[1].advance, 4);
}

TEST(FontDescriptionTest, AnEmptyFontIsValid) {
    FontDescription d;
    FontDescription back;
    std::string error;
    // Only the header is written here, with both counts at zero.
    EXPECT_TRUE(ParseExact(WriteFontDescription(d), back, error)) << error;
    EXPECT_EQ(back.pageCount, 0);
    EXPECT_TRUE(back.glyphs.empty());
}

// Every way the counts or records can fail to fit the file is refused with
// a reason, and nothing of a refused file is kept.
TEST(FontDescriptionTest, DescriptionsThatDoNotFitTheFileAreRejected) {
    FontDescription good;
    good.pageCount = 1;
    good.glyphs.push_back(Glyph('A', 0, 0, 0, 9, 9, 10));
    good.glyphs.push_back(Glyph('B', 0, 10, 0, 11, 9, 12));
    // Eight header bytes and two records, 74 bytes in all; the damaged files below are cut or
    // rewritten from these.
    const std::vector<uint8_t> base = WriteFontDescription(good);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", {}});
    cases.push_back({"header cut short", std::vector<uint8_t>(base.begin(), base.begin() + 7)});
    cases.push_back({"last record cut short", std::vector<uint8_t>(base.begin(), base.end() - 1)});
    // The header still promises two glyphs while only one whole record follows.
    cases.push_back({"a record missing", std::vector<uint8_t>(base.begin(), base.end() - 33)});
    // This count times 33 does not fit in 32 bits, so the size check must not multiply in that
    // width.
    cases.push_back({"huge glyph count", WithCounts(base, 1, std::numeric_limits<int32_t>::max())});
    // Read as unsigned, -1 would become an enormous count, so the sign matters.
    cases.push_back({"negative glyph count", WithCounts(base, 1, -1)});
    cases.push_back({"negative page count", WithCounts(base, -3, 2)});
    cases.push_back({"too many pages", WithCounts(base, kMaxFontPages + 1, 2)});
    {
        FontDescription d = good;
        // NaN fails every ordering comparison, so a test that only asks whether the height is too
        // large would accept it.
        d.glyphs[1].h = std::numeric_limits<float>::quiet_NaN();
        cases.push_back({"NaN height", WriteFontDescription(d)});
    }
    {
        FontDescription d = good;
        // Finite, but far beyond any page, so checking for NaN and infinity alone is not enough.
        d.glyphs[0].x = 1e30f;
        cases.push_back({"rectangle out of any page", WriteFontDescription(d)});
    }
    {
        FontDescription d = good;
        d.glyphs[0].advance = std::numeric_limits<int32_t>::min();
        cases.push_back({"absurd advance", WriteFontDescription(d)});
    }

    for (const Case& c : cases) {
        FontDescription out;
        // A value no parse here would produce, so the zero below proves that a refusal clears the
        // output and does not merely leave it untouched.
        out.pageCount = 99;
        std::string error;
        EXPECT_FALSE(ParseExact(c.bytes, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(out.pageCount, 0) << c.what;
        EXPECT_TRUE(out.glyphs.empty()) << c.what;
    }
}

TEST(FontDescriptionTest, NullDataIsRejected) {
    FontDescription out;
    std::string error;
    // The size claims 100 bytes, so the length check cannot catch this and the pointer needs its
    // own.
    EXPECT_FALSE(ParseFontDescription(nullptr, 100, out, error));
    EXPECT_FALSE(error.empty());
}
