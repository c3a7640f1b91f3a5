#pragma once
// Text from a TrueType face through FreeType: single glyph bitmaps for the
// font builder and whole labels painted onto pictures.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/Canvas.h"

namespace content {

struct GlyphBitmap {
    int width = 0, rows = 0;
    int left = 0;     // pen to the bitmap's left edge, pixels
    int top = 0;      // baseline to the bitmap's top row, pixels (up is positive)
    int advance = 0;  // pixels, rounded
    std::vector<uint8_t> coverage;  // width x rows, 0..255
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Open(const std::string& fontFile);
    bool IsOpen() const;
    const std::string& Error() const { return mError; }

    // The em size in pixels; widthScale below 1 makes the face narrower.
    void SetSize(int pixels, float widthScale = 1.0f);
    int Ascender() const;   // pixels above the baseline
    int Descender() const;  // pixels below it (positive)

    bool RenderGlyph(unsigned char character, GlyphBitmap& out);
    int MeasureText(std::string_view text);

    // Paints text with its baseline at y, starting at x.
    void DrawText(Canvas& canvas, std::string_view text, int x, int baseline, Rgba colour);
    // The largest size (up to maxPixels) at which every line fits the box,
    // drawn centred in it, lines split at '\n'. A dark shadow one pixel
    // down and right keeps it readable on any colour.
    // align -1 keeps every line to the box's left edge, 1 to its right.
    void DrawLabel(Canvas& canvas, std::string_view text, int x, int y, int w, int h, Rgba colour,
                   int maxPixels, bool shadow = true, int align = 0);
    // A word set letter under letter down the box, as large as the box
    // allows, each letter centred across it; a blank leaves a letter's room.
    // The letters' inked rows are what counts, so capitals fill the box.
    void DrawStacked(Canvas& canvas, std::string_view word, int x, int y, int w, int h, Rgba colour);

private:
    struct Library;
    std::unique_ptr<Library> mLib;
    std::string mError;
    int mPixels = 16;
    float mWidthScale = 1.0f;
};

}  // namespace content
