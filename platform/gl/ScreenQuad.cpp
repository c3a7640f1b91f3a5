#include "platform/gl/ScreenQuad.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {

std::atomic<bool> gShortcuts{true};

// Closer than this to a whole number counts as whole: corners and texture
// coordinates come from products of floats.
constexpr float kWholeTolerance = 1.0f / 1024.0f;

bool Whole(float v) { return std::fabs(v - std::round(v)) <= kWholeTolerance; }

// Trimming does not pay when this much of the picture shows anyway. The
// parts go out in one draw, so even a round picture in its square (about
// a fifth of its blocks empty) is worth trimming.
constexpr float kWorthTrimming = 0.8f;

}  // namespace

void SetScreenQuadShortcuts(bool on) { gShortcuts = on; }
bool ScreenQuadShortcuts() { return gShortcuts; }

void ScreenQuad::ToStrip(ScreenVertex out[4]) const {
    out[0] = ScreenVertex{x0, y0, z, rhw, color, u0, v0};
    out[1] = ScreenVertex{x1, y0, z, rhw, color, u1, v0};
    out[2] = ScreenVertex{x0, y1, z, rhw, color, u0, v1};
    out[3] = ScreenVertex{x1, y1, z, rhw, color, u1, v1};
}

bool ReadScreenQuad(const ScreenVertex v[4], ScreenQuad& q) {
    if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[2].x || v[1].x != v[3].x) return false;
    if (v[0].v != v[1].v || v[2].v != v[3].v || v[0].u != v[2].u || v[1].u != v[3].u) return false;
    for (int i = 1; i < 4; ++i)
        if (v[i].color != v[0].color || v[i].z != v[0].z || v[i].rhw != v[0].rhw) return false;
    q.x0 = v[0].x;
    q.y0 = v[0].y;
    q.x1 = v[3].x;
    q.y1 = v[3].y;
    q.u0 = v[0].u;
    q.v0 = v[0].v;
    q.u1 = v[3].u;
    q.v1 = v[3].v;
    q.z = v[0].z;
    q.rhw = v[0].rhw;
    q.color = v[0].color;
    return q.x1 > q.x0 && q.y1 > q.y0;
}

bool OnWholePixels(const ScreenQuad& q) { return Whole(q.x0) && Whole(q.y0) && Whole(q.x1) && Whole(q.y1); }

bool OneTexelPerPixel(const ScreenQuad& q, uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || !OnWholePixels(q)) return false;
    const float w = float(width), h = float(height);
    const float du = (q.u1 - q.u0) * w, dv = (q.v1 - q.v0) * h;
    return std::fabs(du - (q.x1 - q.x0)) <= kWholeTolerance && std::fabs(dv - (q.y1 - q.y0)) <= kWholeTolerance &&
           Whole(q.u0 * w) && Whole(q.v0 * h);
}

// --- AlphaBlocks ---------------------------------------------------------------

void AlphaBlocks::Clear() {
    mWidth = mHeight = mBlocksX = mBlocksY = 0;
    mOpaque = false;
    mVisible.clear();
}

void AlphaBlocks::Build(const uint32_t* pixels, uint32_t width, uint32_t height) {
    Clear();
    if (!pixels || width == 0 || height == 0) return;
    mWidth = width;
    mHeight = height;
    mBlocksX = (width + kBlock - 1) / kBlock;
    mBlocksY = (height + kBlock - 1) / kBlock;
    mVisible.assign(size_t(mBlocksX) * mBlocksY, 0);
    mOpaque = true;
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t* row = pixels + size_t(y) * width;
        uint8_t* blocks = mVisible.data() + size_t(y / kBlock) * mBlocksX;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t alpha = row[x] >> 24;
            if (alpha != 0) blocks[x / kBlock] = 1;
            if (alpha != 0xFF) mOpaque = false;
        }
    }
}

float AlphaBlocks::Coverage() const {
    if (mVisible.empty()) return 0.0f;
    const auto shown = std::count(mVisible.begin(), mVisible.end(), uint8_t(1));
    return float(shown) / float(mVisible.size());
}

// --- trimming ------------------------------------------------------------------

bool TrimToVisibleBlocks(const ScreenQuad& q, const AlphaBlocks& blocks, bool filtered, bool repeats,
                         std::vector<ScreenQuad>& parts) {
    parts.clear();
    if (!blocks.Known()) return false;
    // Only a picture shown once, right way round, inside its texture.
    if (!(q.u1 > q.u0 && q.v1 > q.v0 && q.u0 >= 0.0f && q.v0 >= 0.0f && q.u1 <= 1.0f && q.v1 <= 1.0f))
        return false;
    const uint32_t bw = blocks.BlocksX(), bh = blocks.BlocksY();

    // A filtered sample reaches the neighbouring texel, which may lie in the
    // next block (or, on a repeating texture, across the edge): those
    // blocks are drawn too.
    std::vector<uint8_t> drawn(size_t(bw) * bh, 0);
    for (uint32_t by = 0; by < bh; ++by)
        for (uint32_t bx = 0; bx < bw; ++bx) {
            if (!blocks.Visible(bx, by)) continue;
            if (!filtered) {
                drawn[size_t(by) * bw + bx] = 1;
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = int(bx) + dx, ny = int(by) + dy;
                    if (repeats) {
                        nx = (nx + int(bw)) % int(bw);
                        ny = (ny + int(bh)) % int(bh);
                    } else if (nx < 0 || ny < 0 || nx >= int(bw) || ny >= int(bh)) {
                        continue;
                    }
                    drawn[size_t(ny) * bw + size_t(nx)] = 1;
                }
        }
    const auto shown = std::count(drawn.begin(), drawn.end(), uint8_t(1));
    if (float(shown) > kWorthTrimming * float(drawn.size())) return false;

    // Texel coordinates to pixel boundaries: a pixel belongs to the part
    // whose texel range its centre falls in, so neighbouring parts never
    // share a pixel (each is blended once) and together they cover every
    // pixel of the quad whose sample can reach a drawn block.
    const float w = float(blocks.Width()), h = float(blocks.Height());
    const float sx = (q.x1 - q.x0) / ((q.u1 - q.u0) * w), sy = (q.y1 - q.y0) / ((q.v1 - q.v0) * h);
    const float firstX = std::ceil(q.x0 - 0.5f), endX = std::ceil(q.x1 - 0.5f);
    const float firstY = std::ceil(q.y0 - 0.5f), endY = std::ceil(q.y1 - 0.5f);
    auto boundaryX = [&](float texel) {
        return std::clamp(std::ceil(q.x0 + (texel - q.u0 * w) * sx - 0.5f), firstX, endX);
    };
    auto boundaryY = [&](float texel) {
        return std::clamp(std::ceil(q.y0 + (texel - q.v0 * h) * sy - 0.5f), firstY, endY);
    };
    auto part = [&](float left, float top, float right, float bottom) {
        if (right <= left || bottom <= top) return;
        ScreenQuad p = q;
        // Whole-pixel edges inside the quad; the quad's own edges where
        // the part reaches them, so it covers exactly the quad's pixels.
        p.x0 = left == firstX ? q.x0 : left;
        p.x1 = right == endX ? q.x1 : right;
        p.y0 = top == firstY ? q.y0 : top;
        p.y1 = bottom == endY ? q.y1 : bottom;
        const float du = (q.u1 - q.u0) / (q.x1 - q.x0), dv = (q.v1 - q.v0) / (q.y1 - q.y0);
        p.u0 = q.u0 + (p.x0 - q.x0) * du;
        p.u1 = q.u0 + (p.x1 - q.x0) * du;
        p.v0 = q.v0 + (p.y0 - q.y0) * dv;
        p.v1 = q.v0 + (p.y1 - q.y0) * dv;
        parts.push_back(p);
    };

    // Runs of drawn blocks along each block row; a run the row below
    // repeats exactly grows downwards instead of starting a new part.
    struct Run {
        uint32_t first, end, top;
    };
    std::vector<Run> open, next;
    auto close = [&](const Run& r, uint32_t bottomRow) {
        const float top = boundaryY(float(r.top * AlphaBlocks::kBlock));
        const float bottom = boundaryY(std::min(float(bottomRow * AlphaBlocks::kBlock), h));
        part(boundaryX(float(r.first * AlphaBlocks::kBlock)), top,
             boundaryX(std::min(float(r.end * AlphaBlocks::kBlock), w)), bottom);
    };
    for (uint32_t by = 0; by <= bh; ++by) {
        next.clear();
        if (by < bh) {
            for (uint32_t bx = 0; bx < bw;) {
                if (!drawn[size_t(by) * bw + bx]) {
                    ++bx;
                    continue;
                }
                uint32_t end = bx;
                while (end < bw && drawn[size_t(by) * bw + end]) ++end;
                next.push_back({bx, end, by});
                bx = end;
            }
        }
        for (Run& r : next) {
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Run& o) { return o.first == r.first && o.end == r.end; });
            if (same != open.end()) {
                r.top = same->top;
                open.erase(same);
            }
        }
        for (const Run& r : open) close(r, by);
        open.swap(next);
    }
    return true;
}

}  // namespace platform
