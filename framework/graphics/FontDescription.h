#pragma once
// The "font.description" file of a bitmap font directory: little-endian,
// packed, no header. An int32 page count, an int32 glyph count, then one
// 33-byte record per glyph:
//
//   offset  type     field
//   0       uint8    character byte
//   1       int32    page index
//   5       float32  x of the glyph's rectangle in the page, pixels
//   9       float32  y
//   13      float32  width
//   17      float32  height
//   21      int32    advance
//   25      int32    x offset
//   29      int32    y offset
//
// The pages are "data<n>.png" beside it. The reader works on bytes in
// memory, so it needs no graphics device; Font turns the records into
// glyph sprites.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FontGlyphRecord {
    uint8_t character = 0;
    int32_t page = 0;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    int32_t advance = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
};

struct FontDescription {
    int32_t pageCount = 0;
    std::vector<FontGlyphRecord> glyphs;
};

constexpr size_t kFontDescriptionHeaderSize = 8;
constexpr size_t kFontGlyphRecordSize = 33;
// More pages than any font needs; a corrupt count must not make the font
// load thousands of page images.
constexpr int32_t kMaxFontPages = 64;
// Rectangle, advance and offset values beyond this many pixels are no
// real glyph and would overflow the pixel arithmetic of drawing.
constexpr float kMaxFontGlyphPixels = 65536.0f;

// Reads a whole description from memory. False, with the reason in error,
// when the counts are negative or too large, when the glyph records the
// count promises are not all in the bytes, or when a record holds a value
// no glyph can have (a rectangle that is not a finite number, or any value
// beyond kMaxFontGlyphPixels). Bytes after the last record are ignored.
// Nothing is read outside [data, data + size).
bool ParseFontDescription(const uint8_t* data, size_t size, FontDescription& out,
                          std::string& error);

// The bytes of a description, field by field (the content builder and the
// tests write fonts with it).
std::vector<uint8_t> WriteFontDescription(const FontDescription& description);
