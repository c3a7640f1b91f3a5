#include <gtest/gtest.h>

#include <cstring>

#include "framework/graphics/Font.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "platform/MessageBox.h"
#include "tests/framework/graphics/SpriteTestSupport.h"

using namespace spritetest;

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// A font with metrics only (no pages, so no sprites): A 10, B 12, X 9,
// Y 11, a..z 10, blank 5, line height 20.
void AddMetrics(Font& font) {
    font.AddGlyph('A', -1, 0, 0, 9, 19, 10, 0, 0);
    font.AddGlyph('B', -1, 0, 0, 11, 19, 12, 0, 0);
    font.AddGlyph('X', -1, 0, 0, 8, 19, 9, 0, 0);
    font.AddGlyph('Y', -1, 0, 0, 10, 19, 11, 0, 0);
    for (int c = 'a'; c <= 'z'; ++c) font.AddGlyph(c, -1, 0, 0, 9, 19, 10, 0, 0);
    font.AddGlyph(' ', -1, 0, 0, 0, 0, 5, 0, 0);
    font.mLineHeight = 20;
}

// Left x of every screen quad drawn since the log was cleared.
std::vector<float> DrawnLefts(const platform::HeadlessRenderDevice& device) {
    std::vector<float> xs;
    for (const auto& q : ScreenQuads(device)) xs.push_back(q[0].x);
    return xs;
}

}  // namespace

TEST(FontMeasureTest, TextWidthScalesGlyphsButNotBlanks) {
    Font font(nullptr);
    AddMetrics(font);
    struct Case {
        const char* text;
        float scale;
        int width;
    };
    const Case cases[] = {
        {"AB", 1.0f, 22},     {"AB", 0.5f, 11},   {"A B", 1.0f, 27}, {"A B", 0.5f, 16},
        {"A\nB", 1.0f, 22},   {"A#B", 1.0f, 22},  {"", 1.0f, 0},     {"A", 0.25f, 3},
        {"AAA", 0.75f, 23},
    };
    for (const Case& c : cases) {
        font.mScale = c.scale;
        EXPECT_EQ(font.TextWidth(c.text), c.width) << c.text << " at " << c.scale;
    }
    EXPECT_EQ(font.TextWidth(nullptr), 0);
}

TEST(FontMeasureTest, ExtentsCountGlyphLinesOnly) {
    Font font(nullptr);
    AddMetrics(font);
    struct Case {
        const char* text;
        int width, height;
    };
    const Case cases[] = {
        {"AB\nXY", 22, 40},
        {"XY\nAB", 22, 40},
        {"AB\n ", 22, 20},      // a line of blanks adds no height
        {"AB   ", 22, 20},      // trailing blanks do not widen
        {"\nAB", 22, 40},       // an empty first line still moves the second down
        {"   ", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const TextExtents e = font.Extents(c.text);
        EXPECT_EQ(e.width, c.width) << c.text;
        EXPECT_EQ(e.height, c.height) << c.text;
    }
    // Scaled, the widest sum is not rounded the way TextWidth rounds it:
    // three 10-wide letters at 0.75 are 22.5 wide, 23 to TextWidth.
    font.mScale = 0.75f;
    EXPECT_EQ(font.Extents("AAA").width, 22);
    EXPECT_EQ(font.Extents("A\nAAA ").width, 22);
    font.mScale = 1.0f;
    const TextExtents none = font.Extents(nullptr);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

// Blank 5, every lower-case letter 10.
TEST(FontMeasureTest, WordWrapTable) {
    Font font(nullptr);
    AddMetrics(font);
    struct Case {
        const char* text;
        int limit;
        const char* wrapped;
    };
    const Case cases[] = {
        {"aaa bbb", 64, "aaa\nbbb"},           // 65 wide, just over the limit
        {"aaa bbb", 65, "aaa bbb"},            // exactly at the limit fits
        {"aaaaa", 35, "aaa\naa"},              // broken before the first letter that overflows
        {"aa bb cc dd", 25, "aa\nbb\ncc\ndd"},
        {"aa\naaaa", 35, "aa\naaa\na"},        // a line break starts the count again
        {"abc", 5, "a\nb\nc"},                 // below one glyph: one letter a line
        {" aaaa", 30, " aa\naa"},              // a blank that opens the line is no break point
        {"aa bbbbbb", 45, "aa\nbbbb\nbb"},     // the moved word is broken again when too long
        {"aa  bb", 30, "aa \nbb"},             // the nearest blank is the one used
        {"", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.WordWrap(c.text, c.limit), c.wrapped) << c.text << " at " << c.limit;
    EXPECT_EQ(font.WordWrap(nullptr, 100), "");
}

// The old interface wrote into a buffer the caller had to size without
// knowing how many breaks would be added; the result now carries its own
// size, even in the worst case of a break after every character.
TEST(FontMeasureTest, WordWrapGrowsAsNeeded) {
    Font font(nullptr);
    AddMetrics(font);
    const std::string text(500, 'a');
    const std::string wrapped = font.WordWrap(text.c_str(), 1);
    EXPECT_EQ(wrapped.size(), 2 * text.size() - 1);
    EXPECT_EQ(wrapped.substr(0, 4), "a\na\n");
}

TEST(FontMeasureTest, HighBytesHaveTheirOwnSlots) {
    Font font(nullptr);
    AddMetrics(font);
    font.AddGlyph(0xE9, -1, 0, 0, 7, 19, 8, 0, 0);
    font.AddGlyph(0xFF, -1, 0, 0, 2, 19, 3, 0, 0);
    EXPECT_EQ(font.TextWidth("\xE9"), 8);
    EXPECT_EQ(font.TextWidth("A\xFF\x80"), 13);  // 0x80 has no glyph
    EXPECT_TRUE(font.GlyphOf(0xE9).present);
    EXPECT_FALSE(font.GlyphOf(0x80).present);
    EXPECT_EQ(font.WordWrap("\xE9\xE9\xE9", 16), "\xE9\xE9\n\xE9");
}

class FontFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearRecordedMessageBoxes();
        ASSERT_TRUE(WriteGeneratedFont("fonts\\gen", {{'A', 10, 0xFFFF0000u}, {'B', 12, 0xFF00FF00u}},
                                       20, 5));
    }
};

TEST_F(FontFileTest, ReadsTheDescriptionAndItsPage) {
    HeadlessGraphics g;
    Font font(g.graphics.get(), "fonts\\gen");
    ASSERT_EQ(font.mPages.size(), 1u);
    EXPECT_EQ(font.mPages[0]->mName, "fonts\\gen\\data0.png");
    EXPECT_EQ(font.mPages[0]->mWidth, 256);
    EXPECT_EQ(font.mLineHeight, 19);
    EXPECT_EQ(font.mSpaceWidth, 5);
    const Font::Glyph& b = font.GlyphOf('B');
    ASSERT_TRUE(b.sprite);
    EXPECT_EQ(b.sprite->mWidth, 12);
    EXPECT_EQ(b.sprite->mHeight, 20);
    EXPECT_FLOAT_EQ(b.sprite->GetUvRect().x, 10.0f / 256.0f);
    EXPECT_FALSE(font.GlyphOf(' ').sprite);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
}

TEST_F(FontFileTest, LineHeightIsTheTallestGlyphTruncated) {
    FontDescription d;
    d.pageCount = 0;
    FontGlyphRecord a;
    a.character = 'A';
    a.h = 17.9f;
    a.advance = 10;
    FontGlyphRecord b = a;
    b.character = 'B';
    b.h = 12.0f;
    d.glyphs = {a, b};
    const std::vector<uint8_t> bytes = WriteFontDescription(d);
    Font font(nullptr);
    std::string error;
    ASSERT_TRUE(font.Load("fonts\\x", bytes.data(), bytes.size(), error)) << error;
    EXPECT_EQ(font.mLineHeight, 17);
}

TEST_F(FontFileTest, ADuplicateRecordReplacesTheGlyph) {
    FontDescription d;
    d.pageCount = 1;
    FontGlyphRecord first;
    first.character = 'A';
    first.w = 9;
    first.h = 19;
    first.advance = 10;
    FontGlyphRecord second = first;
    second.x = 64;
    second.advance = 14;
    d.glyphs = {first, second, first, second};
    ASSERT_TRUE(WriteGameFile("fonts\\dup\\font.description", WriteFontDescription(d)));
    ASSERT_TRUE(WritePng("fonts\\dup\\data0.png", 128, 32, 0xFFFFFFFFu));
    HeadlessGraphics g;
    Font font(g.graphics.get(), "fonts\\dup");
    const Font::Glyph& glyph = font.GlyphOf('A');
    EXPECT_EQ(glyph.advance, 14);
    ASSERT_TRUE(glyph.sprite);
    EXPECT_FLOAT_EQ(glyph.sprite->GetUvRect().x, 0.5f);
}

TEST_F(FontFileTest, AMissingDescriptionLeavesAnEmptyFontQuietly) {
    HeadlessGraphics g;
    Font font(g.graphics.get(), "fonts\\nowhere");
    EXPECT_TRUE(font.mPages.empty());
    EXPECT_EQ(font.mLineHeight, 0);
    EXPECT_EQ(font.TextWidth("AB"), 0);
    font.Draw("AB", 0, 0, kWhite);
    EXPECT_TRUE(g.device->Draws().empty());
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
}

TEST_F(FontFileTest, ADescriptionThatDoesNotFitIsRefusedWithAMessage) {
    FontDescription d;
    d.pageCount = 1;
    FontGlyphRecord a;
    a.character = 'A';
    a.advance = 10;
    d.glyphs = {a, a};
    std::vector<uint8_t> bytes = WriteFontDescription(d);
    bytes.resize(bytes.size() - 5);
    ASSERT_TRUE(WriteGameFile("fonts\\short\\font.description", bytes));
    HeadlessGraphics g;
    Font font(g.graphics.get(), "fonts\\short");
    EXPECT_FALSE(font.GlyphOf('A').present);
    EXPECT_TRUE(font.mPages.empty());
    EXPECT_TRUE(g.graphics->mTextures.empty());  // no page was loaded for it
    ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].title, "fonts\\short\\font.description");
    EXPECT_NE(platform::RecordedMessageBoxes()[0].text.find("glyph records"), std::string::npos);
}

TEST_F(FontFileTest, AGlyphOffThePagesKeepsItsAdvanceAndDrawsNothing) {
    FontDescription d;
    d.pageCount = 1;
    FontGlyphRecord a;
    a.character = 'A';
    a.w = 9;
    a.h = 19;
    a.advance = 10;
    FontGlyphRecord z = a;
    z.character = 'Z';
    z.page = 3;
    z.advance = 30;
    d.glyphs = {a, z};
    ASSERT_TRUE(WriteGameFile("fonts\\offpage\\font.description", WriteFontDescription(d)));
    ASSERT_TRUE(WritePng("fonts\\offpage\\data0.png", 64, 32, 0xFFFFFFFFu));
    HeadlessGraphics g;
    Font font(g.graphics.get(), "fonts\\offpage");
    EXPECT_TRUE(font.GlyphOf('Z').present);
    EXPECT_FALSE(font.GlyphOf('Z').sprite);
    g.device->ClearLog();
    font.Draw("ZA", 100, 0, kWhite);
    EXPECT_EQ(DrawnLefts(*g.device), std::vector<float>({130.0f}));
}

TEST_F(FontFileTest, PagesAreReleasedWithTheFont) {
    HeadlessGraphics g;
    auto first = std::make_unique<Font>(g.graphics.get(), "fonts\\gen");
    auto second = std::make_unique<Font>(g.graphics.get(), "fonts\\gen");
    ASSERT_EQ(g.graphics->mTextures.size(), 1u);
    EXPECT_EQ(g.graphics->mTextures[0]->mCount, 2);
    first.reset();
    EXPECT_EQ(g.graphics->mTextures.size(), 1u);
    second.reset();
    EXPECT_TRUE(g.graphics->mTextures.empty());
}

TEST_F(FontFileTest, DrawPlacesGlyphsAtThePen) {
    HeadlessGraphics g;
    Font font(g.graphics.get(), "fonts\\gen");
    font.AddGlyph('C', 0, 0, 0, 9, 18, 10, 2, 3);  // with offsets
    g.device->ClearLog();
    font.Draw("AB A\nC?B", 100, 50, kWhite);
    const auto quads = ScreenQuads(*g.device);
    // A at 100, B at 110, blank 5, A at 127; next line: C at 100 + 2, '?'
    // is no glyph and leaves the pen, B at 110.
    ASSERT_EQ(quads.size(), 5u);
    const Point tops[5] = {{100, 50}, {110, 50}, {127, 50}, {102, 72}, {110, 69}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(quads[i][0].x, tops[i].x) << i;
        EXPECT_EQ(quads[i][0].y, tops[i].y) << i;
    }
    EXPECT_EQ(quads[1][3].x, 122.0f);  // B's sprite is its advance wide
    EXPECT_EQ(quads[1][3].y, 70.0f);   // and a line high

    // A byte above 127 draws its own glyph, not one before the table.
    font.AddGlyph(0xE9, 0, 0, 0, 6, 18, 7, 0, 0);
    g.device->ClearLog();
    font.Draw("\xE9\xE9\x80" "A", 0, 0, kWhite);
    EXPECT_EQ(DrawnLefts(*g.device), std::vector<float>({0.0f, 7.0f, 14.0f}));
}

// Text keeps the filtering the screen asked for before drawing it: point
// filtering stays on through every glyph, and the pages keep their own flag.
TEST_F(FontFileTest, TextKeepsTheFilteringInForce) {
    using platform::StageState;
    using platform::TextureFilter;
    for (bool point : {true, false}) {
        SCOPED_TRACE(point);
        HeadlessGraphics g;
        Font font(g.graphics.get(), "fonts\\gen");
        ASSERT_FALSE(font.mPages.empty());
        g.graphics->SetPointFilter(point);
        g.device->ClearLog();
        font.Draw("ABBA", 10, 10, kWhite);
        EXPECT_EQ(ScreenQuads(*g.device).size(), 4u);
        EXPECT_EQ(g.device->GetTextureStageState(0, StageState::MagFilter),
                  uint32_t(point ? TextureFilter::Point : TextureFilter::Linear));
        // Nothing switched the filter while the glyphs went out.
        for (const platform::RecordedCall* c : g.device->Calls(platform::DeviceCall::SetTextureStageState))
            EXPECT_NE(c->stageState, StageState::MagFilter);
        EXPECT_FALSE(font.mPages[0]->mPointFilter);
    }
}

// The scaled path stretches each glyph into advance x line height at the
// scale; a glyph cut as the font builder cuts them lands on the same box at
// every scale.
TEST_F(FontFileTest, ScaledDrawStretchesIntoTheScaledBox) {
    HeadlessGraphics g;
    Font font(g.graphics.get(), "fonts\\gen");
    font.mLineHeight = 20;
    font.mScale = 0.5f;
    g.device->ClearLog();
    font.Draw("AB", 100, 50, kWhite);
    auto quads = ScreenQuads(*g.device);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0][0].x, 100.0f);
    EXPECT_EQ(quads[0][3].x, 105.0f);
    EXPECT_EQ(quads[0][3].y, 60.0f);
    EXPECT_EQ(quads[1][0].x, 105.0f);
    EXPECT_EQ(quads[1][3].x, 111.0f);

    font.AddGlyph('C', 0, 0, 0, 9, 18, 10, 2, 4);
    g.device->ClearLog();
    font.Draw("C", 0, 0, kWhite);
    quads = ScreenQuads(*g.device);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][0].x, 1.0f);   // x offset 2 x 0.5
    EXPECT_EQ(quads[0][0].y, 2.0f);   // y offset 4 x 0.5
    EXPECT_EQ(quads[0][3].x, 5.5f);   // 1 + (10 - 1) x 0.5
    EXPECT_EQ(quads[0][3].y, 11.0f);  // 2 + (20 - 2) x 0.5
}

TEST_F(FontFileTest, AlignedAndShadowedVariants) {
    HeadlessGraphics g;
    Font font(g.graphics.get(), "fonts\\gen");
    const Color shadow(0, 0, 0, 0.5f);
    struct Case {
        const char* what;
        void (*draw)(Font&, const Color&);
        std::vector<float> lefts;
    };
    const Case cases[] = {
        {"centred", [](Font& f, const Color&) { f.DrawCentered("AB", 100, 0, kWhite); }, {89, 99}},
        {"shadowed", [](Font& f, const Color& s) { f.DrawShadowed("A", 100, 0, 2, 3, kWhite, s); },
         {102, 100}},
        {"shadowed left",
         [](Font& f, const Color& s) { f.DrawShadowedLeft("A", 100, 0, 2, 3, kWhite, s); },
         {102, 100}},
        {"shadowed centred",
         [](Font& f, const Color& s) { f.DrawShadowedCentered("AB", 100, 0, 1, 1, kWhite, s); },
         {90, 100, 89, 99}},
        {"shadowed right",
         [](Font& f, const Color& s) { f.DrawShadowedRight("AB", 100, 0, 1, 1, kWhite, s); },
         {79, 89, 78, 88}},
    };
    for (const Case& c : cases) {
        g.device->ClearLog();
        c.draw(font, shadow);
        EXPECT_EQ(DrawnLefts(*g.device), c.lefts) << c.what;
    }
    g.device->ClearLog();
    font.DrawShadowed("A", 0, 0, 2, 2, kWhite, shadow);
    const auto quads = ScreenQuads(*g.device);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0][0].color, shadow.ToArgb());
    EXPECT_EQ(quads[1][0].color, 0xFFFFFFFFu);
    EXPECT_EQ(quads[0][0].y, 2.0f);
}

TEST_F(FontFileTest, Draw3DLaysGlyphsAlongTheLineAndRestoresCulling) {
    for (bool mirrored : {false, true}) {
        HeadlessGraphics g;
        g.graphics->mMirror = mirrored;
        Font font(g.graphics.get(), "fonts\\gen");
        font.mLineHeight = 20;
        g.device->ClearLog();
        font.Draw3D("A B", Vec3(0, 100, 0), Vec3(2, 0, 0), Vec3(0, -5, 0), Vec3(0, 0, -1),
                    Color(1, 0, 0, 1));
        const auto quads = MeshQuads(*g.device);
        ASSERT_EQ(quads.size(), 2u);
        const Vec3 expected[2][4] = {
            {{0, 100, 0}, {10, 100, 0}, {0, 80, 0}, {10, 80, 0}},
            {{15, 100, 0}, {27, 100, 0}, {15, 80, 0}, {27, 80, 0}},
        };
        for (int q = 0; q < 2; ++q)
            for (int i = 0; i < 4; ++i) {
                EXPECT_FLOAT_EQ(quads[q][i].x, expected[q][i].x) << q << "," << i;
                EXPECT_FLOAT_EQ(quads[q][i].y, expected[q][i].y) << q << "," << i;
                EXPECT_EQ(quads[q][i].nz, -1.0f);
            }
        // Culling was off for the text, and the glyphs drew tinted.
        bool cullOffSeen = false;
        for (const auto* set : g.device->StateSets(platform::RenderState::CullMode))
            if (set->value == uint32_t(platform::CullMode::None)) cullOffSeen = true;
        EXPECT_TRUE(cullOffSeen);
        EXPECT_EQ(g.device->Calls(platform::DeviceCall::SetMaterial).front()->material.diffuse,
                  (platform::ColorValue{1, 0, 0, 1}));
        EXPECT_EQ(g.graphics->mCullMode, platform::CullMode::CounterClockwise);
        EXPECT_EQ(g.graphics->DeviceCullMode(), mirrored ? platform::CullMode::Clockwise
                                                         : platform::CullMode::CounterClockwise);
        EXPECT_FALSE(g.graphics->mTint);
    }
}
