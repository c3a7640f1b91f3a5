// The geometry of the OpenGL device's cheap path for 2D pictures: which
// quads are plain rectangles, which sample one texel per pixel, and which
// parts of a picture with transparent borders must still be drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gl/ScreenQuad.h"

namespace {

using platform::AlphaBlocks;
using platform::ScreenQuad;
using platform::ScreenVertex;

ScreenQuad Quad(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    ScreenQuad q;
    q.x0 = x0;
    q.y0 = y0;
    q.x1 = x1;
    q.y1 = y1;
    q.u0 = u0;
    q.v0 = v0;
    q.u1 = u1;
    q.v1 = v1;
    q.color = 0xFFFFFFFFu;
    return q;
}

TEST(ScreenQuadTest, OnlyAxisAlignedOneColourStripsAreQuads) {
    ScreenVertex v[4];
    Quad(10, 20, 50, 60).ToStrip(v);
    ScreenQuad q;
    ASSERT_TRUE(platform::ReadScreenQuad(v, q));
    EXPECT_EQ(q.x0, 10);
    EXPECT_EQ(q.y1, 60);
    EXPECT_EQ(q.u1, 1);

    ScreenVertex turned[4];
    std::copy(v, v + 4, turned);
    turned[1].y += 0.5f;  // one corner off the rectangle
    EXPECT_FALSE(platform::ReadScreenQuad(turned, q));
    ScreenVertex gradient[4];
    std::copy(v, v + 4, gradient);
    gradient[3].color = 0xFF000000u;
    EXPECT_FALSE(platform::ReadScreenQuad(gradient, q));
    ScreenVertex mirrored[4];
    Quad(50, 20, 10, 60).ToStrip(mirrored);  // right to left
    EXPECT_FALSE(platform::ReadScreenQuad(mirrored, q));
}

TEST(ScreenQuadTest, OneTexelPerPixelNeedsWholePixelsAndTexelEdges) {
    struct Case {
        const char* what;
        ScreenQuad quad;
        bool one;
    };
    const Case cases[] = {
        {"a whole 256 picture at its size", Quad(130, 45, 386, 301), true},
        {"stretched", Quad(0, 0, 400, 300), false},
        {"between pixels", Quad(130.5f, 45, 386.5f, 301), false},
        {"a 16x16 cell on texel edges", Quad(10, 10, 26, 26, 32 / 256.f, 16 / 256.f, 48 / 256.f, 32 / 256.f), true},
        // A cell running to its last texel's left edge is one texel short.
        {"a glyph cell", Quad(10, 10, 26, 26, 32 / 256.f, 16 / 256.f, 47 / 256.f, 31 / 256.f), false},
        {"a cell off its texel edges", Quad(10, 10, 26, 26, 32.5f / 256.f, 16 / 256.f, 48.5f / 256.f, 32 / 256.f),
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::OneTexelPerPixel(c.quad, 256, 256), c.one) << c.what;
}

// A 64x64 picture, transparent but for the texels given.
AlphaBlocks Blocks(const std::vector<std::pair<int, int>>& shown, uint32_t alpha = 0xFF) {
    std::vector<uint32_t> pixels(64 * 64, 0x00FFFFFFu);
    for (auto [x, y] : shown) pixels[size_t(y) * 64 + size_t(x)] = (alpha << 24) | 0xFFFFFFu;
    AlphaBlocks b;
    b.Build(pixels.data(), 64, 64);
    return b;
}

TEST(ScreenQuadTest, AlphaBlocksMarkWhereAnythingShows) {
    const AlphaBlocks b = Blocks({{0, 0}, {40, 63}}, 0x01);
    EXPECT_TRUE(b.Visible(0, 0));
    EXPECT_TRUE(b.Visible(2, 3));
    EXPECT_FALSE(b.Visible(1, 0));
    EXPECT_FALSE(b.Opaque());
    EXPECT_FLOAT_EQ(b.Coverage(), 2.0f / 16.0f);
    std::vector<uint32_t> solid(20 * 20, 0xFF123456u);
    AlphaBlocks s;
    s.Build(solid.data(), 20, 20);
    EXPECT_TRUE(s.Opaque());
    EXPECT_EQ(s.BlocksX(), 2u);  // a part block at the edge counts
}

// For every pixel of the quad: how many parts hold its centre, and whether
// its sample can reach a texel that shows (a filtered sample reaches the
// texels around it, across the edge when the texture repeats).
void CheckCover(const ScreenQuad& q, const std::vector<std::pair<int, int>>& shown, bool filtered, bool repeats) {
    const AlphaBlocks blocks = Blocks(shown);
    std::vector<ScreenQuad> parts;
    ASSERT_TRUE(platform::TrimToVisibleBlocks(q, blocks, filtered, repeats, parts));
    for (int py = int(std::ceil(q.y0 - 0.5f)); py < int(std::ceil(q.y1 - 0.5f)); ++py)
        for (int px = int(std::ceil(q.x0 - 0.5f)); px < int(std::ceil(q.x1 - 0.5f)); ++px) {
            const float cx = float(px) + 0.5f, cy = float(py) + 0.5f;
            int holders = 0;
            for (const ScreenQuad& p : parts) {
                if (cx >= p.x0 && cx < p.x1 && cy >= p.y0 && cy < p.y1) ++holders;
                // Each part keeps the quad's own mapping.
                const float u = p.u0 + (cx - p.x0) * (p.u1 - p.u0) / (p.x1 - p.x0);
                const float qu = q.u0 + (cx - q.x0) * (q.u1 - q.u0) / (q.x1 - q.x0);
                if (cx >= p.x0 && cx < p.x1) {
                    ASSERT_NEAR(u, qu, 1e-5f);
                }
            }
            ASSERT_LE(holders, 1) << "pixel " << px << "," << py << " drawn twice";
            const float tx = (q.u0 + (cx - q.x0) * (q.u1 - q.u0) / (q.x1 - q.x0)) * 64.0f;
            const float ty = (q.v0 + (cy - q.y0) * (q.v1 - q.v0) / (q.y1 - q.y0)) * 64.0f;
            bool reaches = false;
            for (auto [sx, sy] : shown) {
                for (int wrapX : {-64, 0, 64})
                    for (int wrapY : {-64, 0, 64}) {
                        if (!repeats && (wrapX || wrapY)) continue;
                        const float dx = std::fabs(float(sx + wrapX) + 0.5f - tx);
                        const float dy = std::fabs(float(sy + wrapY) + 0.5f - ty);
                        if (filtered ? (dx < 1.0f && dy < 1.0f)
                                     : (int(std::floor(tx)) == sx + wrapX && int(std::floor(ty)) == sy + wrapY))
                            reaches = true;
                    }
            }
            if (reaches) {
                ASSERT_EQ(holders, 1) << "pixel " << px << "," << py << " left out";
            }
        }
}

TEST(ScreenQuadTest, TrimmingKeepsEveryPixelThatCanShowOnce) {
    // At its own size, unfiltered: exactly the blocks that show.
    CheckCover(Quad(100, 50, 164, 114), {{20, 20}, {21, 40}}, false, false);
    // Stretched and filtered, with a texel on a block edge.
    CheckCover(Quad(10, 10, 110, 85.5f), {{16, 16}, {31, 17}}, true, false);
    // A repeating texture reaches across its edge.
    CheckCover(Quad(0, 0, 64, 64), {{0, 0}}, true, true);
    CheckCover(Quad(0, 0, 128, 128), {{63, 30}}, true, true);
}

TEST(ScreenQuadTest, NothingShowingDrawsNothingAndMostlyShowingIsNotTrimmed) {
    std::vector<ScreenQuad> parts;
    EXPECT_TRUE(platform::TrimToVisibleBlocks(Quad(0, 0, 64, 64), Blocks({}), true, false, parts));
    EXPECT_TRUE(parts.empty());
    std::vector<std::pair<int, int>> most;
    for (int y = 0; y < 64; y += 16)
        for (int x = 0; x < 48; x += 16) most.push_back({x, y});
    most.push_back({63, 63});  // 13 blocks of 16
    EXPECT_FALSE(platform::TrimToVisibleBlocks(Quad(0, 0, 64, 64), Blocks(most), false, false, parts));
    EXPECT_TRUE(parts.empty());
    // A picture shown twice over (texture coordinates past 1) is left alone.
    EXPECT_FALSE(platform::TrimToVisibleBlocks(Quad(0, 0, 64, 64, 0, 0, 2, 2), Blocks({{1, 1}}), false, false, parts));
}

}  // namespace
