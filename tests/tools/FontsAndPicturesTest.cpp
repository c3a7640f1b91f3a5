#include <gtest/gtest.h>

#include "tools/content/ContentBuilder.h"
#include "tools/content/FontBuilder.h"
#include "tools/content/ImageFiles.h"
#include "tools/content/Readers.h"

using namespace content;

namespace {

TextRenderer& Face() {
    static TextRenderer text;
    static bool opened = text.Open(FindDefaultFont());
    EXPECT_TRUE(opened) << "DejaVu Sans Bold is needed to build the fonts";
    return text;
}

}  // namespace

TEST(Fonts, EveryGameFontHoldsPrintableAsciiInWholeCells) {
    for (const GameFont& f : GameFonts()) {
        SCOPED_TRACE(f.name);
        BuiltFont font;
        ASSERT_TRUE(BuildFont(Face(), f.style, font));
        ASSERT_EQ(font.glyphs.size(), 95u);
        std::vector<uint8_t> bytes = EncodeFontDescription(font.glyphs, int(font.pages.size()));
        EXPECT_EQ(bytes.size(), 8u + 33u * font.glyphs.size());
        FontInfo info;
        std::string error;
        ASSERT_TRUE(ReadFontDescription(bytes, info, error)) << error;
        EXPECT_EQ(info.pages, int(font.pages.size()));
        int lineHeight = 0;
        for (size_t i = 0; i < info.glyphs.size(); ++i) {
            const GlyphInfo& g = info.glyphs[i];
            EXPECT_EQ(g.character, 32 + i);
            EXPECT_GT(g.advance, 0);
            // Cells: no offsets, so the game's scaled drawing keeps proportion.
            EXPECT_EQ(g.xOffset, 0);
            EXPECT_EQ(g.yOffset, 0);
            lineHeight = std::max(lineHeight, int(g.h));
            if (g.character == ' ') continue;
            EXPECT_FLOAT_EQ(g.w + 1, float(g.advance)) << "glyph " << char(g.character);
            ASSERT_LT(g.page, info.pages);
            const Canvas& page = font.pages[size_t(g.page)];
            // The game cuts the glyph one pixel wider and taller than its record.
            EXPECT_LE(g.x + g.w + 1, page.Width());
            EXPECT_LE(g.y + g.h + 1, page.Height());
        }
        EXPECT_EQ(lineHeight, font.lineHeight);
    }
}

TEST(Fonts, NamesSayTheLineHeight) {
    // "showcardgothic28" is about 28 pixels a line, and so on; "font 22" is
    // the narrow one of the loading screen.
    const std::pair<const char*, int> want[] = {{"fonts\\showcardgothic28", 28}, {"fonts\\arialnarrow12bold", 22},
                                                {"fonts\\showcardgothic14", 14}, {"fonts\\showcardgothic72", 72},
                                                {"fonts\\showcardgothic16", 16}};
    for (const auto& [name, height] : want) {
        for (const GameFont& f : GameFonts()) {
            if (std::string(f.name) != name) continue;
            BuiltFont font;
            ASSERT_TRUE(BuildFont(Face(), f.style, font));
            EXPECT_NEAR(font.lineHeight, height, 3) << name;
        }
    }
}

TEST(Fonts, GlyphPixelsAreWhiteWithCoverageInAlpha) {
    BuiltFont font;
    ASSERT_TRUE(BuildFont(Face(), FontStyle{24, 1.0f, 256}, font));
    int inked = 0;
    const Canvas& page = font.pages[0];
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            Rgba p = page.At(x, y);
            ASSERT_EQ(p.r, 255);
            ASSERT_EQ(p.g, 255);
            ASSERT_EQ(p.b, 255);
            if (p.a) ++inked;
        }
    EXPECT_GT(inked, 1000);
}

TEST(Pictures, EachFormatDecodesToThePaintedPixels) {
    Canvas c(7, 5, MakeRgba(10, 20, 30));  // odd width: BMP rows are padded
    c.Set(0, 0, MakeRgba(255, 0, 0));
    c.Set(6, 4, MakeRgba(0, 0, 255));
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePngFile(c, png));
    std::vector<uint8_t> bmp = EncodeBmpFile(c);
    Canvas soft = c;
    soft.Set(3, 2, MakeRgba(1, 2, 3, 128));
    std::vector<uint8_t> alphaPng;
    ASSERT_TRUE(EncodePngFile(soft, alphaPng));
    for (const auto* bytes : {&png, &bmp}) {
        ImageInfo image;
        std::string error;
        ASSERT_TRUE(ReadImage(*bytes, image, error)) << error;
        EXPECT_EQ(image.width, 7);
        EXPECT_EQ(image.height, 5);
        EXPECT_FALSE(image.alpha);
        EXPECT_EQ(image.rgba[0], 255);
        EXPECT_EQ(image.rgba[(4 * 7 + 6) * 4 + 2], 255);
        EXPECT_EQ(image.rgba[(2 * 7 + 3) * 4 + 1], 20);
    }
    ImageInfo image;
    std::string error;
    ASSERT_TRUE(ReadImage(alphaPng, image, error)) << error;
    EXPECT_TRUE(image.alpha);
    EXPECT_EQ(image.rgba[(2 * 7 + 3) * 4 + 3], 128);

    Canvas photo(64, 48, MakeRgba(200, 100, 50));
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(EncodeJpegFile(photo, 90, jpg));
    ASSERT_TRUE(ReadImage(jpg, image, error)) << error;
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    EXPECT_NEAR(image.rgba[(20 * 64 + 20) * 4], 200, 4);
    EXPECT_NEAR(image.rgba[(20 * 64 + 20) * 4 + 1], 100, 4);
}

TEST(Pictures, MirroredPictureIsTheMirrorImage) {
    Canvas c(4, 2);
    c.Set(0, 1, MakeRgba(9, 8, 7));
    Canvas m = c.Mirrored();
    EXPECT_EQ(m.At(3, 1).r, 9);
    EXPECT_EQ(m.At(0, 1).a, 0);
}
