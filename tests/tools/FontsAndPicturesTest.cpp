#include <gtest/gtest.h>

#include <map>

#include "tools/content/ContentBuilder.h"
#include "tools/content/FontBuilder.h"
#include "tools/content/ImageFiles.h"
#include "tools/content/PictureTable.h"
#include "tools/content/Pictures.h"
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

const BuiltFont& GameFontNamed(const std::string& name) {
    static std::map<std::string, BuiltFont> built;
    auto it = built.find(name);
    if (it != built.end()) return it->second;
    BuiltFont& font = built[name];
    for (const GameFont& f : GameFonts()) {
        if (name == f.name) {
            EXPECT_TRUE(BuildFont(Face(), f.style, font)) << name;
        }
    }
    EXPECT_FALSE(font.glyphs.empty()) << name << " is not one of the game's fonts";
    return font;
}

// The first and last rows of a glyph cell that hold ink, over some letters.
std::pair<int, int> InkedRows(const BuiltFont& font, const std::string& letters) {
    int first = 1 << 20, last = -1;
    for (const FontGlyph& g : font.glyphs) {
        if (letters.find(char(g.character)) == std::string::npos || g.character == ' ') continue;
        const Canvas& page = font.pages[size_t(g.page)];
        for (int y = 0; y <= int(g.h); ++y)
            for (int x = 0; x <= int(g.w); ++x)
                if (page.At(int(g.x) + x, int(g.y) + y).a > 64) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
    }
    return {first, last};
}

const std::string kCapitals = "ABCDEFGHIKLMNOPRSTUVWXYZ0123456789!";  // J and Q reach below the line

TEST(Fonts, LineHeightsAreTheOnesTheScreensAreLaidOutAround) {
    // The quit box puts its buttons three menu lines and 43 below its top,
    // at 182; the long yes/no boxes theirs seven lines of the 16 font and
    // one menu line and 30 down, at 259.
    const std::pair<const char*, int> want[] = {{"fonts\\showcardgothic28", 46}, {"fonts\\showcardgothic16", 26},
                                                {"fonts\\showcardgothic14", 23}, {"fonts\\showcardgothic72", 119},
                                                {"fonts\\arialnarrow12bold", 22}};
    for (const auto& [name, height] : want) EXPECT_EQ(GameFontNamed(name).lineHeight, height) << name;
    const int menu = GameFontNamed("fonts\\showcardgothic28").lineHeight;
    EXPECT_NEAR(3 * menu + 43, 182, 2);
    EXPECT_NEAR(7 * GameFontNamed("fonts\\showcardgothic16").lineHeight + menu + 30, 259, 2);
}

TEST(Fonts, LettersSitWhereTheScreensStepAndHighlightTheirLines) {
    // name, letters, the rows their ink (with its shadow) must keep within,
    // and the step from one line to the next it must leave room in.
    struct Case {
        const char* name;
        std::string letters;
        double topAtLeast, bottomAtMost;  // fractions of the line height
        int shadow, step;
    };
    const Case cases[] = {
        // Menu entries 0.8 of a line apart, highlighted from 0.23 to 0.98.
        {"fonts\\showcardgothic28", kCapitals, 0.23 - 2.0 / 46, 0.98, 1, 36},
        // The quit box's body lines a line less 8 apart, shadows 5 deep.
        {"fonts\\showcardgothic28", kCapitals, 0.0, 1.0, 5, 46 - 8},
        {"fonts\\showcardgothic16", kCapitals, 0.23 - 2.0 / 26, 0.98, 1, 20},
        {"fonts\\showcardgothic16", kCapitals + ",", 0.0, 1.0, 3, 26 - 5},
        // The difficulty page's descriptions, 16 apart in mixed case.
        {"fonts\\showcardgothic14", "abdfghijklpqty" + kCapitals, 0.0, 1.0, 2, 16},
        // A menu title in its 20-high bar from row 2.
        {"fonts\\showcardgothic14", kCapitals, 2.0 / 23, 22.0 / 23, 0, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " step " + std::to_string(c.step));
        const BuiltFont& font = GameFontNamed(c.name);
        auto [top, bottom] = InkedRows(font, c.letters);
        EXPECT_GE(top, c.topAtLeast * font.lineHeight);
        EXPECT_LE(bottom + c.shadow, c.bottomAtMost * font.lineHeight);
        EXPECT_LT(bottom + c.shadow, top + c.step) << "a line runs into the next";
    }
}

TEST(Fonts, WholeSecondsShareTheirBaselineWithTheTenths) {
    // The timer draws the tenths in the menu font 57 below the seconds.
    const int seconds = InkedRows(GameFontNamed("fonts\\showcardgothic72"), "0123456789").second;
    const int tenths = InkedRows(GameFontNamed("fonts\\showcardgothic28"), "0123456789").second;
    EXPECT_NEAR(seconds, tenths + 57, 2);
    auto [top, bottom] = InkedRows(GameFontNamed("fonts\\showcardgothic72"), "0123456789");
    // Inside the timer panel from y 10 to 115, shadow 5 included.
    EXPECT_GE(top, 10);
    EXPECT_LE(bottom + 5, 115);
}

TEST(Fonts, TheLoadingPromptFitsItsButtonAboveItsUnderline) {
    const BuiltFont& font = GameFontNamed("fonts\\arialnarrow12bold");
    int width = 0;
    for (char c : std::string("CLICK HERE TO PLAY!"))
        for (const FontGlyph& g : font.glyphs)
            if (g.character == uint8_t(c)) width += g.advance;
    EXPECT_LE(width, 220);
    auto [top, bottom] = InkedRows(font, kCapitals);
    EXPECT_LT(bottom, 25) << "the underline is 25 below the text's top";
    EXPECT_GE(top, 0);
}

TEST(Fonts, ALaidOutCellPutsTheBaselineOnItsRow) {
    FontStyle style;
    style.emPixels = 20;
    style.lineHeight = 30;
    style.baseline = 22;
    BuiltFont font;
    ASSERT_TRUE(BuildFont(Face(), style, font));
    EXPECT_EQ(font.lineHeight, 30);
    auto [top, bottom] = InkedRows(font, "HE");
    EXPECT_EQ(bottom, 21);  // the last row above the baseline
    EXPECT_NEAR(top, 22 - 0.73 * 20, 1.5);
    // The blank keeps the face's width unless the style sets its own.
    auto blank = [&] {
        for (const FontGlyph& g : font.glyphs)
            if (g.character == ' ') return g.advance;
        return -1;
    };
    EXPECT_GT(blank(), 5);
    style.spaceWidth = 0.25f;
    ASSERT_TRUE(BuildFont(Face(), style, font));
    EXPECT_EQ(blank(), 5);
    // A baseline outside the cell is refused rather than clipping every glyph.
    style.baseline = 31;
    EXPECT_FALSE(BuildFont(Face(), style, font));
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

namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(PictureTable, EveryLaidOutPictureIsPaintedAtItsSize) {
    std::map<std::string, const Canvas*> painted;
    static const std::vector<Picture> pictures = PaintPictures(Face());
    for (const Picture& p : pictures) painted[p.name] = &p.canvas;
    for (const PictureLayout& layout : PictureLayouts()) {
        SCOPED_TRACE(layout.name);
        ASSERT_TRUE(painted.count(layout.name));
        EXPECT_EQ(painted[layout.name]->Width(), layout.width);
        EXPECT_EQ(painted[layout.name]->Height(), layout.height);
    }
}

TEST(PictureTable, EveryWordShowsWholeWhereItsScreenDrawsIt) {
    for (const PictureLayout& layout : PictureLayouts()) {
        SCOPED_TRACE(layout.name);
        const std::vector<PictureBox> boxes = WordBoxes(layout);
        ASSERT_EQ(boxes.size(), layout.cuts.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const PictureBox& b = boxes[i];
            const PictureCut& cut = layout.cuts[i];
            ASSERT_GT(b.w, 0);
            ASSERT_GT(b.h, 0);
            // Inside the piece's own columns, off its cut edges.
            EXPECT_GT(b.x, int(cut.u0 * layout.width));
            EXPECT_LT(b.x + b.w, int(cut.u1 * layout.width + 0.5f));
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.y + b.h, layout.height);
            if (cut.dest.x == 0 && cut.dest.y == 0) continue;  // drawn wherever its screen needs it
            const ScreenRect shown = OnScreen(layout, cut, b);
            EXPECT_GE(shown.y, 0);
            EXPECT_LE(shown.y + shown.h, 600);
            for (const ScreenRect& k : layout.keepClear) EXPECT_FALSE(Overlap(shown, k)) << "piece " << i;
            for (size_t j = 0; j < boxes.size(); ++j)
                if (j != i) {
                EXPECT_FALSE(Overlap(shown, OnScreen(layout, layout.cuts[j], boxes[j])));
            }
        }
    }
}

TEST(PictureTable, OverlappingPiecesShareTheOverlapByTheirLetters) {
    // Two halves of a 100x200 picture drawn 200 high, the second 100 lower:
    // the rows from 100 to 200 are shown by both.
    PictureLayout layout{"test.png", 100, 200, PictureStyle::Banner,
                         {{0.0f, 0.5f, {10, 0, 50, 200}, "AB"}, {0.5f, 1.0f, {10, 100, 50, 200}, "ABCDEF"}},
                         {}, ""};
    std::vector<PictureBox> boxes = WordBoxes(layout);
    ScreenRect upper = OnScreen(layout, layout.cuts[0], boxes[0]);
    ScreenRect lower = OnScreen(layout, layout.cuts[1], boxes[1]);
    // The boundary would be at 75 for letters of one size, but the upper
    // piece alone shows rows above 100, so it ends there.
    EXPECT_NEAR(upper.y + upper.h, 100, 4);
    EXPECT_NEAR(lower.y, 100, 4);
    // Something kept clear across the upper piece moves its word below it.
    layout.keepClear = {{0, 0, 200, 60}};
    boxes = WordBoxes(layout);
    upper = OnScreen(layout, layout.cuts[0], boxes[0]);
    EXPECT_GE(upper.y, 60);
    // With more letters above, the boundary moves down into the overlap.
    layout.keepClear = {};
    layout.cuts[0].word = "ABCDEFGHIJ";
    boxes = WordBoxes(layout);
    upper = OnScreen(layout, layout.cuts[0], boxes[0]);
    EXPECT_NEAR(upper.y + upper.h, 300 * 10 / 16, 4);
}
