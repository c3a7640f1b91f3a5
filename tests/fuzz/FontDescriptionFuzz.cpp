// "font.description" over hostile bytes: a description is refused with a
// reason or gives glyphs whose numbers a font can draw with, and the font
// built from it measures, wraps and lays out any text.
#include <cmath>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/FontDescription.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr const char* kText = "Trundle ON!\nA very long line, wrapped\tand\x01 odd\xff bytes";

void CheckGlyph(const FontGlyphRecord& g) {
    for (float v : {g.x, g.y, g.w, g.h}) FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= kMaxFontGlyphPixels);
    for (int32_t v : {g.advance, g.xOffset, g.yOffset}) FUZZ_CHECK(std::abs(double(v)) <= kMaxFontGlyphPixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FontDescription description;
    std::string error;
    if (ParseFontDescription(data, size, description, error)) {
        FUZZ_CHECK(description.pageCount >= 0 && description.pageCount <= kMaxFontPages);
        FUZZ_CHECK(kFontDescriptionHeaderSize + description.glyphs.size() * kFontGlyphRecordSize <= size);
        for (const FontGlyphRecord& g : description.glyphs) CheckGlyph(g);
    } else {
        FUZZ_CHECK(!error.empty());
    }

    Font font(nullptr);
    std::string loadError;
    if (!font.Load("Fonts\\fuzz", data, size, loadError)) FUZZ_CHECK(!loadError.empty());
    font.TextWidth(kText);
    font.Extents(kText);
    for (int limit : {0, 1, 40, 1000}) font.WordWrap(kText, limit);
    return 0;
}
