/*
 * Draws text onto a Canvas from glyphs that FreeType renders, one byte of the string at a time.
 * Open loads a face and SetSize scales it; measuring and drawing then both go through RenderGlyph,
 * so a glyph that fails takes no width in either. DrawLabel and DrawStacked try out sizes by
 * changing the shared size of the renderer, and put the caller's size back before they return.
 */
#include "tools/content/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace content {

struct TextRenderer::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first, since FT_Done_FreeType also destroys the faces still open in its
    // library.
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

TextRenderer::TextRenderer() : mLib(std::make_unique<Library>()) {}
// Defined here because unique_ptr needs the complete Library type to delete it.
TextRenderer::~TextRenderer() = default;

// May be called again to change fonts: the library is kept and the old face released first, so a
// failed call leaves no font open.
bool TextRenderer::Open(const std::string& fontFile) {
    if (!mLib->library && FT_Init_FreeType(&mLib->library) != 0) {
        mError = "FreeType did not start";
        return false;
    }
    if (mLib->face) {
        FT_Done_Face(mLib->face);
        mLib->face = nullptr;
    }
    if (FT_New_Face(mLib->library, fontFile.c_str(), 0, &mLib->face) != 0) {
        mLib->face = nullptr;
        mError = "cannot open the font " + fontFile;
        return false;
    }
    // A new face has no size or transform yet, so the remembered ones are applied to it.
    SetSize(mPixels, mWidthScale);
    return true;
}

bool TextRenderer::IsOpen() const { return mLib->face != nullptr; }

void TextRenderer::SetSize(int pixels, float widthScale) {
    mPixels = pixels;
    mWidthScale = widthScale;
    if (!mLib->face) return;
    FT_Set_Pixel_Sizes(mLib->face, 0, FT_UInt(pixels));
    FT_Matrix m;
    // The matrix is in 16.16 fixed point: a width scale of 0.5 becomes 32768, while 0x10000 leaves
    // the height unchanged.
    m.xx = FT_Fixed(std::lround(widthScale * 65536.0));
    m.xy = 0;
    m.yx = 0;
    m.yy = 0x10000;
    FT_Set_Transform(mLib->face, &m, nullptr);
}

int TextRenderer::Ascender() const {
    // Metrics are in 64ths of a pixel and are rounded up, so 641 gives 11 rows, not 10.
    return mLib->face ? int((mLib->face->size->metrics.ascender + 63) >> 6) : 0;
}

int TextRenderer::Descender() const {
    return mLib->face ? int((-mLib->face->size->metrics.descender + 63) >> 6) : 0;
}

bool TextRenderer::RenderGlyph(unsigned char character, GlyphBitmap& out) {
    out = GlyphBitmap{};
    if (!mLib->face) return false;
    if (FT_Load_Char(mLib->face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
    FT_GlyphSlot g = mLib->face->glyph;
    out.width = int(g->bitmap.width);
    out.rows = int(g->bitmap.rows);
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.advance = int((g->advance.x + 32) >> 6);
    out.coverage.resize(size_t(out.width) * out.rows);
    // Rows are copied one by one because pitch, the step between bitmap rows, can exceed the
    // width.
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[size_t(y) * out.width + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    return true;
}

int TextRenderer::MeasureText(std::string_view text) {
    int w = 0;
    GlyphBitmap g;
    for (char c : text)
        if (RenderGlyph(static_cast<unsigned char>(c), g)) w += g.advance;
    return w;
}

void TextRenderer::DrawText(Canvas& canvas, std::string_view text, int x, int baseline, Rgba colour) {
    GlyphBitmap g;
    int pen = x;
    for (char c : text) {
        if (!RenderGlyph(static_cast<unsigned char>(c), g)) continue;
        for (int j = 0; j < g.rows; ++j)
            for (int i = 0; i < g.width; ++i) {
                uint8_t cov = g.coverage[size_t(j) * g.width + i];
                // A glyph's top counts upwards from the baseline while canvas rows run downwards,
                // hence the subtraction.
                if (cov) canvas.Blend(pen + g.left + i, baseline - g.top + j, colour, cov / 255.0f);
            }
        pen += g.advance;
    }
}

void TextRenderer::DrawLabel(Canvas& canvas, std::string_view text, int x, int y, int w, int h, Rgba colour,
                             int maxPixels, bool shadow, int align) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    const int savedPixels = mPixels;
    const float savedScale = mWidthScale;
    // Leaves the renderer at the size it tried, so the chosen size must be set again afterwards.
    auto fits = [&](int px) {
        SetSize(px, savedScale);
        int widest = 0;
        for (auto line : lines) widest = std::max(widest, MeasureText(line));
        return widest <= w && (Ascender() + Descender()) * int(lines.size()) <= h;
    };
    // The largest size that fits, found by halving: text grows with its size.
    int lo = 6, hi = std::max(6, maxPixels);
    if (fits(hi)) {
        lo = hi;
    } else {
        // Here hi has failed and lo is the best size so far; with 6 and 40 the first try is 23.
        // Size 6 itself is never tested, so a label too long even for that overflows its box.
        while (hi - lo > 1) {
            int mid = (lo + hi) / 2;
            if (fits(mid))
                lo = mid;
            else
                hi = mid;
        }
    }
    int size = lo;
    int lineHeight = 0;
    SetSize(size, savedScale);
    lineHeight = Ascender() + Descender();
    int top = y + (h - lineHeight * int(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        int lw = MeasureText(lines[i]);
        int lx = align < 0 ? x : align > 0 ? x + w - lw : x + (w - lw) / 2;
        int base = top + int(i) * lineHeight + Ascender();
        if (shadow) {
            int d = std::max(1, size / 16);
            DrawText(canvas, lines[i], lx + d, base + d, MakeRgba(0, 0, 0, colour.a * 3 / 4));
        }
        DrawText(canvas, lines[i], lx, base, colour);
    }
    SetSize(savedPixels, savedScale);
}

void TextRenderer::DrawStacked(Canvas& canvas, std::string_view word, int x, int y, int w, int h, Rgba colour) {
    if (word.empty() || w <= 0 || h <= 0) return;
    const int savedPixels = mPixels;
    const float savedScale = mWidthScale;
    const int n = int(word.size());
    // The inked rows of the tallest letter and the widest letter at a size.
    struct Measure {
        int top = 0, bottom = 0, widest = 0;
    };
    auto measure = [&](int px) {
        SetSize(px, savedScale);
        // The extremes start the wrong way round, so any inked letter replaces them; if they are
        // still crossed afterwards, nothing was inked and a rough guess stands in.
        Measure m{1 << 20, -(1 << 20), 0};
        GlyphBitmap g;
        for (char c : word) {
            if (c == ' ' || !RenderGlyph(static_cast<unsigned char>(c), g) || g.rows == 0) continue;
            m.top = std::min(m.top, -g.top);
            m.bottom = std::max(m.bottom, g.rows - g.top);
            m.widest = std::max(m.widest, g.width + 2);
        }
        if (m.bottom < m.top) m = Measure{0, px / 2, px / 2};
        return m;
    };
    auto fits = [&](int px) {
        Measure m = measure(px);
        const int tall = m.bottom - m.top + 2;  // the shadow
        const int gap = std::max(2, tall / 6);
        return m.widest <= w && n * tall + (n - 1) * gap <= h;
    };
    int lo = 6, hi = std::max(6, h);
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    const Measure m = measure(lo);
    const int tall = m.bottom - m.top + 2;
    // Spreads the letters over the full height: 4 letters 36 tall in 180 rows get a pitch of 48,
    // and the last ends at 144 + 36 = 180.
    const int pitch = n > 1 ? (h - tall) / (n - 1) : 0;
    const int first = n > 1 ? y : y + (h - tall) / 2;
    GlyphBitmap g;
    for (int i = 0; i < n; ++i) {
        const char c = word[size_t(i)];
        if (c == ' ' || !RenderGlyph(static_cast<unsigned char>(c), g)) continue;
        const int baseline = first + i * pitch - m.top;
        // Taking off the left bearing centres the ink itself, not the advance box.
        const int left = x + (w - g.width) / 2 - g.left;
        const std::string letter(1, c);
        const int d = std::max(1, lo / 24);
        DrawText(canvas, letter, left + d, baseline + d, MakeRgba(0, 0, 0, colour.a * 3 / 4));
        DrawText(canvas, letter, left, baseline, colour);
    }
    SetSize(savedPixels, savedScale);
}

}  // namespace content
