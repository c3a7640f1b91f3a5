/*
 * Converts font descriptions between packed bytes and records, one field at a time. Parsing checks
 * the two counts against the size of the data before it touches a record, then checks each
 * record's numbers, and hands over the result only when everything has passed. Writing emits the
 * same fields in the same order without checking them, so the reader and the writer must be
 * changed together.
 */
#include "framework/graphics/FontDescription.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace {

// Built from single bytes because fields in a 33-byte record are not aligned, and so that the
// result does not depend on the machine's byte order.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
int32_t ReadI32(const uint8_t* p) { return int32_t(ReadU32(p)); }
float ReadF32(const uint8_t* p) { return std::bit_cast<float>(ReadU32(p)); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 24));
}
void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, uint32_t(v)); }
void PutF32(std::vector<uint8_t>& out, float v) { PutU32(out, std::bit_cast<uint32_t>(v)); }

bool PixelsFit(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxFontGlyphPixels; }
// Widened first, since the absolute value of the lowest int32 does not fit an int32.
bool PixelsFit(int32_t v) { return std::abs(int64_t(v)) <= int64_t(kMaxFontGlyphPixels); }

FontGlyphRecord ReadRecord(const uint8_t* p) {
    FontGlyphRecord r;
    r.character = p[0];
    r.page = ReadI32(p + 1);
    r.x = ReadF32(p + 5);
    r.y = ReadF32(p + 9);
    r.w = ReadF32(p + 13);
    r.h = ReadF32(p + 17);
    r.advance = ReadI32(p + 21);
    r.xOffset = ReadI32(p + 25);
    r.yOffset = ReadI32(p + 29);
    return r;
}

// The page number is not tested here; Font::AddGlyph handles one outside the loaded pages.
bool RecordFits(const FontGlyphRecord& r) {
    return PixelsFit(r.x) && PixelsFit(r.y) && PixelsFit(r.w) && PixelsFit(r.h) &&
           PixelsFit(r.advance) && PixelsFit(r.xOffset) && PixelsFit(r.yOffset);
}

}  // namespace

bool ParseFontDescription(const uint8_t* data, size_t size, FontDescription& out,
                          std::string& error) {
    out = FontDescription();
    if (!data || size < kFontDescriptionHeaderSize) {
        error = "the file is shorter than its two counts";
        return false;
    }
    const int32_t pageCount = ReadI32(data);
    const int32_t glyphCount = ReadI32(data + 4);
    if (pageCount < 0 || pageCount > kMaxFontPages) {
        error = "bad page count " + std::to_string(pageCount);
        return false;
    }
    if (glyphCount < 0) {
        error = "bad glyph count " + std::to_string(glyphCount);
        return false;
    }
    // Dividing the bytes at hand avoids multiplying an unchecked count. With 74 bytes, (74 - 8) /
    // 33 gives 2, so a count of 3 is refused before memory is reserved for it.
    const size_t available = (size - kFontDescriptionHeaderSize) / kFontGlyphRecordSize;
    if (size_t(glyphCount) > available) {
        error = "the file holds " + std::to_string(available) + " of its " +
                std::to_string(glyphCount) + " glyph records";
        return false;
    }
    std::vector<FontGlyphRecord> glyphs;
    glyphs.reserve(size_t(glyphCount));
    const uint8_t* p = data + kFontDescriptionHeaderSize;
    for (int32_t i = 0; i < glyphCount; ++i, p += kFontGlyphRecordSize) {
        FontGlyphRecord r = ReadRecord(p);
        if (!RecordFits(r)) {
            error = "glyph record " + std::to_string(i) + " holds values no glyph can have";
            return false;
        }
        glyphs.push_back(r);
    }
    // Records were gathered aside, so a refusal halfway leaves out empty rather than partly
    // filled.
    out.pageCount = pageCount;
    out.glyphs = std::move(glyphs);
    error.clear();
    return true;
}

std::vector<uint8_t> WriteFontDescription(const FontDescription& description) {
    std::vector<uint8_t> out;
    out.reserve(kFontDescriptionHeaderSize + description.glyphs.size() * kFontGlyphRecordSize);
    PutI32(out, description.pageCount);
    PutI32(out, int32_t(description.glyphs.size()));
    for (const FontGlyphRecord& r : description.glyphs) {
        out.push_back(r.character);
        PutI32(out, r.page);
        PutF32(out, r.x);
        PutF32(out, r.y);
        PutF32(out, r.w);
        PutF32(out, r.h);
        PutI32(out, r.advance);
        PutI32(out, r.xOffset);
        PutI32(out, r.yOffset);
    }
    return out;
}
