/*
 * Draws a range of characters into white, alpha-masked cells on square pages and encodes their
 * records as bytes. BuildFont settles one cell height for the whole font, then fills each page
 * left to right and top to bottom, opening another when a row no longer fits. The glyph records it
 * gathers hold page numbers and pixel positions, so they are only good together with the pages of
 * the same build. EncodeFontDescription takes those records and the page count separately and
 * writes them in the order given.
 */
#include "tools/content/FontBuilder.h"

#include <algorithm>

#include "tools/content/Bytes.h"

namespace content {

namespace {

constexpr int kGutter = 2;

}  // namespace

bool BuildFont(TextRenderer& text, const FontStyle& style, BuiltFont& out) {
    out = BuiltFont{};
    if (!text.IsOpen()) return false;
    text.SetSize(style.emPixels, style.widthScale);
    const bool laidOut = style.lineHeight > 0;
    // Records are one less than their cell, so a lineHeight of 20 needs a cell of 21 rows to come
    // out as h = 20 again. The baseline must fall inside that cell.
    const int ascender = laidOut ? style.baseline : text.Ascender();
    const int cellHeight = laidOut ? style.lineHeight + 1 : ascender + text.Descender() + 1;
    if (laidOut && (style.baseline <= 0 || style.baseline >= cellHeight)) return false;
    if (cellHeight + kGutter > style.pageSide) return false;

    int page = -1, penX = 0, penY = 0;
    // The page starts as transparent white, not black, so filtering at a letter's edge blends the
    // alpha without darkening the colour.
    auto newPage = [&] {
        out.pages.emplace_back(style.pageSide, style.pageSide, MakeRgba(255, 255, 255, 0));
        ++page;
        penX = kGutter / 2;
        penY = kGutter / 2;
    };
    newPage();

    for (int c = style.firstChar; c <= style.lastChar; ++c) {
        GlyphBitmap g;
        if (!text.RenderGlyph(static_cast<unsigned char>(c), g)) continue;
        FontGlyph rec;
        rec.character = uint8_t(c);
        rec.advance = std::max(1, g.advance);
        // With emPixels 30 and spaceWidth 0.25 the blank advances int(7.5 + 0.5) = 8 pixels. Its
        // record keeps an empty rectangle and takes no room on a page.
        if (c == ' ') {
            // The blank only advances; the game makes no sprite for it.
            if (style.spaceWidth > 0) rec.advance = std::max(1, int(style.spaceWidth * style.emPixels + 0.5f));
            out.glyphs.push_back(rec);
            continue;
        }
        const int cellWidth = rec.advance;
        if (penX + cellWidth + kGutter > style.pageSide) {
            penX = kGutter / 2;
            penY += cellHeight + kGutter;
        }
        if (penY + cellHeight + kGutter > style.pageSide) newPage();
        Canvas& canvas = out.pages[size_t(page)];
        for (int j = 0; j < g.rows; ++j) {
            // g.top counts up from the baseline and cy counts down from the cell's top: ascender
            // 15 and top 12 put the first row at 3. Pixels outside the cell are cut off, or they
            // would land in a neighbour.
            int cy = ascender - g.top + j;
            if (cy < 0 || cy >= cellHeight) continue;
            for (int i = 0; i < g.width; ++i) {
                int cx = g.left + i;
                if (cx < 0 || cx >= cellWidth) continue;
                uint8_t cov = g.coverage[size_t(j) * g.width + i];
                if (cov) canvas.Set(penX + cx, penY + cy, MakeRgba(255, 255, 255, cov));
            }
        }
        rec.page = page;
        rec.x = float(penX);
        rec.y = float(penY);
        rec.w = float(cellWidth - 1);
        rec.h = float(cellHeight - 1);
        out.glyphs.push_back(rec);
        penX += cellWidth + kGutter;
    }
    for (const FontGlyph& g : out.glyphs) out.lineHeight = std::max(out.lineHeight, int(g.h));
    return !out.glyphs.empty();
}

std::vector<uint8_t> EncodeFontDescription(const std::vector<FontGlyph>& glyphs, int pageCount) {
    ByteWriter out;
    out.I32(pageCount);
    out.I32(int32_t(glyphs.size()));
    for (const FontGlyph& g : glyphs) {
        out.U8(g.character);
        out.I32(g.page);
        out.F32(g.x);
        out.F32(g.y);
        out.F32(g.w);
        out.F32(g.h);
        out.I32(g.advance);
        out.I32(g.xOffset);
        out.I32(g.yOffset);
    }
    return out.Take();
}

}  // namespace content
