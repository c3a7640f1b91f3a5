#pragma once
// Reads back the texts a frame wrote from the recording render device: each
// glyph is a 2D quad of one font page at the glyph's texture corner, so a
// run of glyph quads of one font in one colour is one text. Shadowed texts
// appear twice, the shadow first.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "platform/RenderDevice.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace boardtest {

struct DrawnText {
    std::string text;
    const Font* font = nullptr;
    uint32_t color = 0;
    float x = 0.0f;  // the first glyph's top-left corner, in window pixels
    float y = 0.0f;
};

class HudTextReader {
public:
    void AddFont(const Font* font) {
        if (font) mFonts.push_back(font);
    }

    std::vector<DrawnText> Read(const platform::HeadlessRenderDevice& device) const {
        std::vector<DrawnText> texts;
        DrawnText current;
        for (const platform::RecordedCall& call : device.Log()) {
            if (call.call != platform::DeviceCall::DrawPrimitiveUP) continue;
            if (call.vertices.size() < sizeof(platform::ScreenVertex)) continue;
            platform::ScreenVertex first;
            std::memcpy(&first, call.vertices.data(), sizeof first);
            const Font* font = nullptr;
            const char c = GlyphAt(call.texture, first.u, first.v, font);
            if (!c || (font != current.font || first.color != current.color)) {
                if (!current.text.empty()) texts.push_back(current);
                current = DrawnText();
            }
            if (!c) continue;
            if (current.text.empty()) {
                current.font = font;
                current.color = first.color;
                current.x = first.x;
                current.y = first.y;
            }
            current.text += c;
        }
        if (!current.text.empty()) texts.push_back(current);
        return texts;
    }

    std::vector<std::string> Strings(const platform::HeadlessRenderDevice& device) const {
        std::vector<std::string> out;
        for (const DrawnText& t : Read(device)) out.push_back(t.text);
        return out;
    }

private:
    char GlyphAt(platform::TextureHandle texture, float u, float v, const Font*& font) const {
        for (const Font* f : mFonts) {
            for (int c = 33; c < 127; ++c) {
                const Font::Glyph& g = f->GlyphOf(static_cast<unsigned char>(c));
                if (!g.present || !g.sprite || !g.sprite->GetTexture()) continue;
                if (g.sprite->GetTexture()->Handle() != texture) continue;
                const Rect uv = g.sprite->GetUvRect();
                if (std::fabs(uv.x - u) > 1e-5f || std::fabs(uv.y - v) > 1e-5f) continue;
                font = f;
                return char(c);
            }
        }
        return 0;
    }

    std::vector<const Font*> mFonts;
};

}  // namespace boardtest
