#pragma once
// A bitmap font read from a font directory: "<dir>\font.description" (see
// FontDescription.h) and its page images "<dir>\data<n>.png", one Sprite
// per glyph cut from its page. Fonts measure, wrap and draw text on the
// virtual screen (plain, centred, right-aligned, with a drop shadow) and lay
// text along a line in 3D. Characters are bytes; every byte 0..255 has its
// own glyph slot.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/Vec3.h"
#include "framework/graphics/Color.h"

class Graphics;
class Sprite;
class Texture;

struct TextExtents {
    int width = 0;
    int height = 0;
};

class Font {
public:
    static constexpr int kGlyphSlots = 256;

    struct Glyph {
        bool present = false;
        int advance = 0;
        int xOffset = 0;
        int yOffset = 0;
        std::unique_ptr<Sprite> sprite;  // none for the blank, or off every page
    };

    // Reads the directory's font. A missing description leaves an empty
    // font that draws nothing and measures 0; a description that does not
    // fit its file is refused with a message and leaves the font empty too.
    Font(Graphics* owner, const char* directory);
    // An empty font, to be filled with Load or AddGlyph.
    explicit Font(Graphics* owner);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    // Releases the page textures and deletes the glyph sprites.
    virtual ~Font();

    // Reads a description from memory, the pages named after the
    // directory. False, with the reason in error, when it is refused.
    bool Load(const char* directory, const uint8_t* data, size_t size, std::string& error);

    // The blank sets the space width only; any other character gets a
    // sprite on the page's texture covering (x, y, w + 1, h + 1). A page
    // outside the pages leaves the glyph its advance and nothing to draw.
    void AddGlyph(int character, int page, int x, int y, int w, int h, int advance, int xOffset,
                  int yOffset);
    const Glyph& GlyphOf(unsigned char character) const { return mGlyphs[character]; }

    // Blanks count the space width unscaled, glyphs their advance x scale;
    // rounded to the nearest whole unit. Line breaks count nothing.
    int TextWidth(const char* text) const;
    // The widest line (glyph ends only: trailing blanks do not widen it)
    // and the bottom of the lowest line that holds a glyph.
    TextExtents Extents(const char* text) const;
    // The text with line breaks put in so that no line is wider than the
    // limit where a blank allows it; a word wider than the limit is broken
    // before the first character that does not fit.
    std::string WordWrap(const char* text, int limit) const;

    void Draw(const char* text, int x, int y, const Color& color);
    void DrawCentered(const char* text, int x, int y, const Color& color);
    // The text in the shadow colour at (x + dx, y + dy), then over it in
    // the text colour at (x, y).
    void DrawShadowed(const char* text, int x, int y, int dx, int dy, const Color& color,
                      const Color& shadow);
    void DrawShadowedLeft(const char* text, int x, int y, int dx, int dy, const Color& color,
                          const Color& shadow);
    void DrawShadowedCentered(const char* text, int x, int y, int dx, int dy, const Color& color,
                              const Color& shadow);
    void DrawShadowedRight(const char* text, int x, int y, int dx, int dy, const Color& color,
                           const Color& shadow);
    // Glyph quads along the direction from the position, a line high along
    // down, tinted with the colour.
    void Draw3D(const char* text, const Vec3& position, Vec3 direction, Vec3 down,
                const Vec3& normal, const Color& color);

    Graphics* mOwner;
    std::vector<Texture*> mPages;
    int mSpaceWidth = 0;
    int mLineHeight = 0;
    // Screens set it around their draws (0.5, 0.75, 1.25 ...).
    float mScale = 1.0f;
    Glyph mGlyphs[kGlyphSlots];

private:
    // The pages whose filtering a draw follows (a font has one or two).
    static constexpr size_t kMaxPagesFollowed = 16;
    void DrawGlyphs(const char* text, int x, int y, const Color& color);
    // What a character adds to a line's width while measuring.
    float MeasureOf(unsigned char c) const;
    void Clear();
};
