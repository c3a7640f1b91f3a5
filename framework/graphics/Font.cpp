/*
 * Fills a table of 256 glyph slots from a font description and measures, wraps and draws byte
 * strings with it. Loading parses the description, then loads the pages in index order, then adds
 * the glyphs, whose sprites are cut from those pages. Measuring and drawing are separate walks
 * over the text: the aligned variants ask TextWidth for a start and draw from there. Both read the
 * scale when called, so it must not change between measuring a text and drawing it.
 */
#include "framework/graphics/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/app/Rect.h"
#include "framework/graphics/FontDescription.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace {

constexpr unsigned char kBlank = ' ';
constexpr unsigned char kLineBreak = '\n';

// Truncates toward zero like a plain conversion, but a value no int can
// hold (a wild scale, a NaN) is pinned instead of being undefined.
int Whole(float v) {
    // Comparisons with a NaN are false, so it would slip past both limits below.
    if (std::isnan(v)) return 0;
    // 2147483520 is the largest float below 2^31; the next one up no longer fits an int.
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return int(v);
}

int Rounded(float v) { return Whole(v + 0.5f); }

std::string PageName(const char* directory, int32_t page) {
    return std::string(directory ? directory : "") + "\\data" + std::to_string(page) + ".png";
}

}  // namespace

Font::Font(Graphics* owner) : mOwner(owner) {}

Font::Font(Graphics* owner, const char* directory) : mOwner(owner) {
    const std::string name = std::string(directory ? directory : "") + "\\font.description";
    const std::string path = platform::PathResolver::Instance().ResolveRead(name);
    std::vector<uint8_t> bytes;
    // A missing or unreadable description returns silently; only one that was read and then
    // refused shows the message box.
    if (path.empty() || !platform::ReadWholeFile(path, bytes)) return;
    std::string error;
    if (!Load(directory, bytes.data(), bytes.size(), error)) {
        const std::string text = "Could not load font: " + error;
        platform::ShowMessageBox(name.c_str(), text.c_str());
    }
}

Font::~Font() { Clear(); }

void Font::Clear() {
    // Sprites go before the pages they were cut from, so none outlives its texture.
    for (Glyph& g : mGlyphs) g = Glyph();
    for (Texture* page : mPages)
        if (mOwner) mOwner->ReleaseTexture(page);
    mPages.clear();
    mSpaceWidth = 0;
    mLineHeight = 0;
}

bool Font::Load(const char* directory, const uint8_t* data, size_t size, std::string& error) {
    // Clearing comes first, so a refused description leaves the font empty instead of keeping old
    // glyphs. No page is loaded until the whole description has been accepted.
    Clear();
    FontDescription description;
    if (!ParseFontDescription(data, size, description, error)) return false;
    for (int32_t n = 0; n < description.pageCount; ++n) {
        const std::string page = PageName(directory, n);
        // Without an owner a null entry is still added, so page numbers keep matching their index.
        // Pages are loaded shared, so fonts naming the same image hold one counted texture.
        mPages.push_back(mOwner ? mOwner->LoadTexture(page.c_str(), true) : nullptr);
    }
    for (const FontGlyphRecord& r : description.glyphs) {
        const int h = int(r.h);
        // The tallest glyph rectangle sets the line height. AddGlyph leaves it alone, so a font
        // filled by hand needs it set separately.
        if (h > mLineHeight) mLineHeight = h;
        AddGlyph(r.character, r.page, int(r.x), int(r.y), int(r.w), h, r.advance, r.xOffset,
                 r.yOffset);
    }
    return true;
}

void Font::AddGlyph(int character, int page, int x, int y, int w, int h, int advance, int xOffset,
                    int yOffset) {
    // Just the low byte selects the slot: 300 lands in slot 44.
    const unsigned char c = static_cast<unsigned char>(character);
    Glyph& g = mGlyphs[c];
    g.present = true;
    // A second record for the same character replaces the first one whole.
    g.sprite.reset();
    if (c == kBlank) {
        // The slot is already marked present, which DrawGlyphs and Draw3D require before they
        // advance over a blank.
        mSpaceWidth = advance;
        return;
    }
    g.advance = advance;
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    if (page >= 0 && size_t(page) < mPages.size())
        g.sprite = std::make_unique<Sprite>(mOwner, mPages[size_t(page)], x, y, w + 1, h + 1);
}

// --- measuring -----------------------------------------------------------------

float Font::MeasureOf(unsigned char c) const {
    if (c == kBlank) return float(mSpaceWidth);
    const Glyph& g = mGlyphs[c];
    return g.present ? float(g.advance) * mScale : 0.0f;
}

int Font::TextWidth(const char* text) const {
    if (!text) return 0;
    float sum = 0.0f;
    // Summed as floats and rounded once: three glyphs of advance 7 at scale 0.5 make 10.5,
    // returned as 11.
    for (const char* p = text; *p; ++p) sum += MeasureOf(static_cast<unsigned char>(*p));
    return Rounded(sum);
}

TextExtents Font::Extents(const char* text) const {
    TextExtents result;
    if (!text) return result;
    float running = 0.0f;
    float widest = 0.0f;
    // The current line's bottom, which counts once a glyph stands on that line. With a line height
    // of 20, "A\n\nB" is 60 high but "A\n" is 20.
    int lineBottom = mLineHeight;
    int lowest = 0;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == kLineBreak) {
            running = 0.0f;
            lineBottom += mLineHeight;
        } else if (c == kBlank) {
            running += float(mSpaceWidth);
        } else if (mGlyphs[c].present) {
            running += float(mGlyphs[c].advance) * mScale;
            if (running > widest) widest = running;
            if (lineBottom > lowest) lowest = lineBottom;
        }
    }
    // The widest sum as it stands, in whole pixels: unlike TextWidth,
    // measuring lines does not round.
    result.width = Whole(widest);
    result.height = lowest;
    return result;
}

// The new line after a break is measured from its own first character.
std::string Font::WordWrap(const char* text, int limit) const {
    // Greedy wrap. width is kept equal to the sum of out from lineStart to its end; newLineAt
    // restores that after a break by adding up the characters already moved down. With 10 units
    // per character and a limit of 50, "ab cd ef" overflows at the second blank (60): the first
    // blank becomes the break, "cd" gives 20, and the result is "ab\ncd ef".
    std::string out;
    if (!text) return out;
    const float max = float(limit);
    size_t lineStart = 0;
    float width = 0.0f;
    auto newLineAt = [&](size_t start) {
        lineStart = start;
        width = 0.0f;
        for (size_t i = start; i < out.size(); ++i)
            width += MeasureOf(static_cast<unsigned char>(out[i]));
    };
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == kLineBreak) {
            out += char(c);
            newLineAt(out.size());
            continue;
        }
        const float w = MeasureOf(c);
        // An exact fit stays on the line. A line must hold a character before it can be broken, so
        // even a limit of 0 still places every character.
        if (width + w > max && out.size() > lineStart) {
            // The nearest blank of this line before the character; a blank
            // that opens the line does not count.
            size_t blank = out.size();
            // The index is tested before it is lowered, so the scan ends at lineStart + 1 and
            // cannot wrap below zero.
            for (size_t i = out.size(); i-- > lineStart + 1;)
                if (static_cast<unsigned char>(out[i]) == kBlank) {
                    blank = i;
                    break;
                }
            if (blank < out.size()) {
                // The blank is replaced, not kept, so out keeps its length and the new line starts
                // right after it.
                out[blank] = char(kLineBreak);
                newLineAt(blank + 1);
            }
            // No blank, or the moved word and this character still do not fit.
            if (width + w > max && out.size() > lineStart) {
                out += char(kLineBreak);
                newLineAt(out.size());
            }
        }
        out += char(c);
        width += w;
    }
    return out;
}

// --- drawing -------------------------------------------------------------------

void Font::Draw(const char* text, int x, int y, const Color& color) {
    if (!text) return;
    // Text keeps the filtering in force when it starts: a screen that asks
    // for point filtering gets crisp glyphs, where the pages' own setting
    // would switch it back for every glyph.
    const bool point = mOwner && mOwner->PointFilter();
    bool pagePoint[kMaxPagesFollowed] = {};
    const size_t followed = std::min(mPages.size(), kMaxPagesFollowed);
    for (size_t i = 0; i < followed; ++i)
        if (mPages[i]) {
            // Pages are shared textures, so each one's own setting is saved here and put back
            // after the glyphs are drawn.
            pagePoint[i] = mPages[i]->mPointFilter;
            mPages[i]->mPointFilter = point;
        }
    DrawGlyphs(text, x, y, color);
    for (size_t i = 0; i < followed; ++i)
        if (mPages[i]) mPages[i]->mPointFilter = pagePoint[i];
}

void Font::DrawGlyphs(const char* text, int x, int y, const Color& color) {
    int penX = x;
    int penY = y;
    const float s = mScale;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == kLineBreak) {
            penX = x;
            penY += mLineHeight;
            continue;
        }
        const Glyph& g = mGlyphs[c];
        if (!g.present) continue;
        if (c == kBlank) {
            penX = Whole(float(mSpaceWidth) * s + float(penX));
            continue;
        }
        if (g.sprite) {
            if (s == 1.0f) {
                g.sprite->Draw(float(penX + g.xOffset), float(penY + g.yOffset), color);
            } else {
                const float ox = float(g.xOffset) * s;
                const float oy = float(g.yOffset) * s;
                g.sprite->DrawInRect(Rect(float(penX) + ox, float(penY) + oy,
                                          (float(g.advance) - ox) * s,
                                          (float(mLineHeight) - oy) * s),
                                     color);
            }
        }
        // The pen is cut to whole pixels after each glyph, so fractions do not carry over: advance
        // 7 at scale 0.5 takes it from 0 to 3, 6 and 9.
        penX = Whole(float(g.advance) * s + float(penX));
    }
}

void Font::DrawCentered(const char* text, int x, int y, const Color& color) {
    Draw(text, x - TextWidth(text) / 2, y, color);
}

void Font::DrawShadowed(const char* text, int x, int y, int dx, int dy, const Color& color,
                        const Color& shadow) {
    Draw(text, x + dx, y + dy, shadow);
    Draw(text, x, y, color);
}

void Font::DrawShadowedLeft(const char* text, int x, int y, int dx, int dy, const Color& color,
                            const Color& shadow) {
    DrawShadowed(text, x, y, dx, dy, color, shadow);
}

void Font::DrawShadowedCentered(const char* text, int x, int y, int dx, int dy,
                                const Color& color, const Color& shadow) {
    // The centre comes from the text alone; the shadow's offset does not shift it.
    DrawShadowed(text, x - TextWidth(text) / 2, y, dx, dy, color, shadow);
}

void Font::DrawShadowedRight(const char* text, int x, int y, int dx, int dy, const Color& color,
                             const Color& shadow) {
    // x is the right edge: a text 40 wide at x 200 starts at 160.
    DrawShadowed(text, x - TextWidth(text), y, dx, dy, color, shadow);
}

// Both faces of 3D text show, so culling is off while it draws; afterwards
// the usual culling is back and remembered, and the tint is gone.
void Font::Draw3D(const char* text, const Vec3& position, Vec3 direction, Vec3 down,
                  const Vec3& normal, const Color& color) {
    if (!text || !mOwner) return;
    // Both vectors are copies made unit length, so the caller's lengths do not matter: sizes come
    // from the font's own units times the scale.
    direction.SetLength(1.0f);
    down.SetLength(1.0f);
    mOwner->SetCullMode(platform::CullMode::None, true);
    mOwner->SetTint(color);
    const float s = mScale;
    const Vec3 lineDown = down * (float(mLineHeight) * s);
    Vec3 pen = position;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const Glyph& g = mGlyphs[c];
        if (!g.present) continue;
        if (c == kBlank) {
            pen += direction * (float(mSpaceWidth) * s);
            continue;
        }
        const Vec3 along = direction * (float(g.advance) * s);
        if (g.sprite) g.sprite->DrawQuad(pen, pen + along, pen + lineDown, pen + along + lineDown, normal);
        pen += along;
    }
    mOwner->SetCullMode(platform::CullMode::CounterClockwise, true);
    mOwner->ClearTint();
}
