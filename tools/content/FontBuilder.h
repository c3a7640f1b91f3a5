#pragma once
// Bitmap fonts in the game's font folder form: a "font.description" file
// (int32 page count, int32 glyph count, then 33-byte glyph records) and its
// page pictures "data<n>.png".
//
// Every glyph is cut as a whole cell, its advance wide and a line high, with
// no offsets, so where the letters sit in the cell is where the screens see
// them: the menus highlight an entry from a quarter of a line down, and the
// dialogs step their lines by less than a line height. the game stretches a glyph to its advance and the line height
// when a font is drawn scaled, so cells keep scaled text in proportion. The
// record's width and height are one less than the cell, because the game
// cuts each glyph one pixel wider and taller than its record. Cells sit two
// pixels apart so that filtering never picks up a neighbour.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/Canvas.h"
#include "tools/content/TextRenderer.h"

namespace content {

struct FontGlyph {
    uint8_t character = 0;
    int32_t page = 0;
    float x = 0, y = 0, w = 0, h = 0;
    int32_t advance = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
};

struct BuiltFont {
    std::vector<FontGlyph> glyphs;
    std::vector<Canvas> pages;
    int lineHeight = 0;  // what the game will take: the tallest record, truncated
};

struct FontStyle {
    int emPixels = 16;
    float widthScale = 1.0f;
    int pageSide = 256;      // pages are square, this many pixels
    int firstChar = 32;      // printable ASCII: every character the game's texts use
    int lastChar = 126;
    // The line height the screens are laid out around (the tallest glyph
    // record) and the row of the cell the baseline falls on. Zero for both:
    // the face's own ascender and descender.
    int lineHeight = 0;
    int baseline = 0;
    // The blank's advance as a fraction of the em; zero: the face's own.
    // Display faces set words closer than a text face does.
    float spaceWidth = 0.0f;
};

bool BuildFont(TextRenderer& text, const FontStyle& style, BuiltFont& out);

std::vector<uint8_t> EncodeFontDescription(const std::vector<FontGlyph>& glyphs, int pageCount);

}  // namespace content
