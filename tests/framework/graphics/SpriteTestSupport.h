#pragma once
// Fixtures for the sprite and font tests: a Graphics on the recording
// headless device, images and fonts written into the test's private user
// folder (where the path resolver looks first), and the drawn quads read
// back from the device log.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/FontDescription.h"
#include "framework/graphics/Graphics.h"
#include "platform/Image.h"
#include "platform/Paths.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace spritetest {

inline bool WriteGameFile(const std::string& gameName, const std::vector<uint8_t>& bytes) {
    auto& resolver = platform::PathResolver::Instance();
    const std::string path = resolver.ResolveWrite(gameName);
    if (path.empty()) return false;
    const bool ok = platform::WriteFileAtomic(path, bytes.data(), bytes.size());
    resolver.InvalidateCache();
    return ok;
}

// A w x h PNG of one colour (0xAARRGGBB), with blocks of other colours.
struct Block {
    int x, y, w, h;
    uint32_t color;
};
inline bool WritePng(const std::string& gameName, int w, int h, uint32_t fill,
                     const std::vector<Block>& blocks = {}, bool alpha = false) {
    platform::Image image;
    image.width = uint32_t(w);
    image.height = uint32_t(h);
    image.hasAlpha = alpha;
    image.pixels.assign(size_t(w) * size_t(h), fill);
    for (const Block& b : blocks)
        for (int y = std::max(b.y, 0); y < std::min(b.y + b.h, h); ++y)
            for (int x = std::max(b.x, 0); x < std::min(b.x + b.w, w); ++x)
                image.pixels[size_t(y) * size_t(w) + size_t(x)] = b.color;
    std::vector<uint8_t> bytes;
    return platform::EncodePng(image, bytes) && WriteGameFile(gameName, bytes);
}

// One glyph of a generated font: a solid block of its colour on page 0,
// cut as the font builder cuts them (no offsets, the box one pixel short of
// the advance and the line height, which the sprite adds back).
struct GeneratedGlyph {
    unsigned char character;
    int advance;
    uint32_t color;
};

// Writes "<dir>\font.description" and "<dir>\data0.png": the glyphs side
// by side on one row of a 256 x 64 page, each advance wide and lineHeight
// high, plus the blank. What does not fit on the page is cut off.
inline bool WriteGeneratedFont(const std::string& dir, const std::vector<GeneratedGlyph>& glyphs,
                               int lineHeight, int spaceWidth) {
    FontDescription d;
    d.pageCount = 1;
    std::vector<Block> blocks;
    int x = 0;
    for (const GeneratedGlyph& g : glyphs) {
        FontGlyphRecord r;
        r.character = g.character;
        r.page = 0;
        r.x = float(x);
        r.y = 0.0f;
        r.w = float(g.advance - 1);
        r.h = float(lineHeight - 1);
        r.advance = g.advance;
        d.glyphs.push_back(r);
        blocks.push_back({x, 0, g.advance, lineHeight, g.color});
        x += g.advance;
    }
    FontGlyphRecord blank;
    blank.character = ' ';
    blank.advance = spaceWidth;
    d.glyphs.push_back(blank);
    return WriteGameFile(dir + "\\font.description", WriteFontDescription(d)) &&
           WritePng(dir + "\\data0.png", 256, 64, 0x00000000u, blocks, true);
}

// A Graphics on a headless device, made for a window of the given size with
// no App (so the virtual-screen scale is the window size over 800 x 600).
struct HeadlessGraphics {
    explicit HeadlessGraphics(int width = 800, int height = 600) {
        auto owned = std::make_unique<platform::HeadlessRenderDevice>();
        device = owned.get();
        graphics = std::make_unique<Graphics>(nullptr, true, std::move(owned));
        graphics->InitializeNative(nullptr, width, height, false);
        device->ClearLog();
    }
    platform::HeadlessRenderDevice* device = nullptr;
    std::unique_ptr<Graphics> graphics;
};

struct Point {
    float x, y;
};

// The corners of every screen-vertex draw logged, in order.
inline std::vector<std::vector<platform::ScreenVertex>> ScreenQuads(
    const platform::HeadlessRenderDevice& device) {
    std::vector<std::vector<platform::ScreenVertex>> quads;
    for (const platform::RecordedCall* call : device.Draws()) {
        if (call->format != platform::VertexFormat::Screen) continue;
        std::vector<platform::ScreenVertex> q;
        for (uint32_t i = 0; i < call->VertexCount(); ++i)
            q.push_back(call->VertexAt<platform::ScreenVertex>(i));
        quads.push_back(q);
    }
    return quads;
}

inline std::vector<std::vector<platform::MeshVertex>> MeshQuads(
    const platform::HeadlessRenderDevice& device) {
    std::vector<std::vector<platform::MeshVertex>> quads;
    for (const platform::RecordedCall* call : device.Draws()) {
        if (call->format != platform::VertexFormat::Mesh) continue;
        std::vector<platform::MeshVertex> q;
        for (uint32_t i = 0; i < call->VertexCount(); ++i)
            q.push_back(call->VertexAt<platform::MeshVertex>(i));
        quads.push_back(q);
    }
    return quads;
}

}  // namespace spritetest
