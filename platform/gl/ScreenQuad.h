#pragma once
// The geometry behind the OpenGL device's cheap path for 2D pictures: a
// screen-space quad drawn as one two-triangle strip, the texel mapping it
// has, and which parts of a picture with transparent borders can show at
// all. A software rasteriser spends its time per shaded pixel, so a picture
// drawn at its own size is sampled without filtering (the samples land on
// texel centres, where filtering changes nothing), and the blocks of a
// picture that are transparent through and through are not drawn (blended
// over the screen they leave it exactly as it was).

#include <cstdint>
#include <vector>

#include "platform/RenderDevice.h"

namespace platform {

// The OpenGL device takes the cheap path for 2D pictures unless this is
// switched off (tests compare the pixels of both ways).
void SetScreenQuadShortcuts(bool on);
bool ScreenQuadShortcuts();

// An axis-aligned quad of one colour: corners (x0, y0) top-left to (x1, y1)
// bottom-right, with the texture corners (u0, v0) and (u1, v1).
struct ScreenQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float z = 0, rhw = 1;
    uint32_t color = 0;

    // The four vertices in strip order (top-left, top-right, bottom-left,
    // bottom-right).
    void ToStrip(ScreenVertex out[4]) const;
};

// The quad a strip of four vertices draws, when it is one: corners in strip
// order on a rectangle with right and down positive, texture coordinates
// that follow the corners, one colour, one depth. False for anything else
// (a turned sprite, a gradient).
bool ReadScreenQuad(const ScreenVertex v[4], ScreenQuad& quad);

// Corners on whole pixels.
bool OnWholePixels(const ScreenQuad& quad);

// Each pixel of the quad on exactly one texel of a width x height texture,
// at the texel's centre: the quad on whole pixels, one texel per pixel in
// both directions, the texture corners on texel edges.
bool OneTexelPerPixel(const ScreenQuad& quad, uint32_t width, uint32_t height);

// Which 16x16-texel blocks of a picture hold any texel that is not wholly
// transparent. Built from level 0 as 0xAARRGGBB words, rows top first.
class AlphaBlocks {
public:
    static constexpr uint32_t kBlock = 16;

    void Build(const uint32_t* pixels, uint32_t width, uint32_t height);
    void Clear();
    bool Known() const { return mWidth != 0; }
    // Every texel's alpha is 255.
    bool Opaque() const { return mOpaque; }
    // The share of blocks that hold something, 0..1.
    float Coverage() const;
    bool Visible(uint32_t bx, uint32_t by) const { return mVisible[size_t(by) * mBlocksX + bx] != 0; }
    uint32_t BlocksX() const { return mBlocksX; }
    uint32_t BlocksY() const { return mBlocksY; }
    uint32_t Width() const { return mWidth; }
    uint32_t Height() const { return mHeight; }

private:
    uint32_t mWidth = 0, mHeight = 0;
    uint32_t mBlocksX = 0, mBlocksY = 0;
    bool mOpaque = false;
    std::vector<uint8_t> mVisible;
};

// The parts of the quad that can show anything when the picture is
// blended by its alpha: whole-pixel rectangles inside the quad with their
// texture corners on the quad's own mapping, covering every pixel whose
// samples could reach a visible block (filtered samples reach one texel
// further, and across the edge when the texture repeats). Empty when
// nothing shows. Returns false when trimming would not save enough to be
// worth more draws; `parts` is then left empty.
bool TrimToVisibleBlocks(const ScreenQuad& quad, const AlphaBlocks& blocks, bool filtered,
                         bool repeats, std::vector<ScreenQuad>& parts);

}  // namespace platform
