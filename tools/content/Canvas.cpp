/*
 * Paints into a flat array of pixels stored row by row. Whole-picture patterns overwrite pixels
 * through Set, while rectangles, shapes and soft spots go through Blend, which clips to the
 * picture and lays the colour over what is there, so the order of calls shows in the result.
 * Circles, rings, ellipses and polygons hand FillShape a bounding box and an inside test; a star
 * is first turned into a polygon.
 */
#include "tools/content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int kSamples = 4;  // per axis on shape edges

uint8_t Clamp255(float v) { return uint8_t(std::clamp(int(std::lround(v)), 0, 255)); }

}  // namespace

Canvas::Canvas(int width, int height, Rgba fill)
    : mWidth(width), mHeight(height), mPixels(size_t(width) * height, fill) {}

bool Canvas::HasTransparency() const {
    for (const Rgba& p : mPixels)
        if (p.a != 255) return true;
    return false;
}

// Source-over with straight alpha. Red 200 at half coverage over an opaque 100 gives 150; over a
// clear pixel the colour stays 200 and the alpha becomes 128, because dividing by oa takes the
// empty background out of the mix.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || coverage <= 0.0f) return;
    Rgba& d = mPixels[size_t(y) * mWidth + x];
    float sa = (c.a / 255.0f) * std::min(coverage, 1.0f);
    float da = d.a / 255.0f;
    float oa = sa + da * (1.0f - sa);
    // Both layers are clear, so the division below would be by zero.
    if (oa <= 0.0f) {
        d = MakeRgba(0, 0, 0, 0);
        return;
    }
    auto mix = [&](uint8_t s, uint8_t t) { return Clamp255((s * sa + t * da * (1.0f - sa)) / oa); };
    d = Rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), Clamp255(oa * 255.0f)};
}

void Canvas::Fill(Rgba c) { std::fill(mPixels.begin(), mPixels.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = std::max(y, 0); j < std::min(y + h, mHeight); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, mWidth); ++i) Blend(i, j, c);
}

void Canvas::Frame(int x, int y, int w, int h, int t, Rgba c) {
    FillRect(x, y, w, t, c);
    FillRect(x, y + h - t, w, t, c);
    // The sides stop short of the top and bottom bars, so a translucent colour is not blended
    // twice in the corners.
    FillRect(x, y + t, t, h - 2 * t, c);
    FillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Canvas::VerticalGradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < mHeight; ++y) {
        // A picture one row high takes the top colour instead of dividing by zero.
        float k = mHeight > 1 ? float(y) / float(mHeight - 1) : 0.0f;
        Rgba c{Clamp255(top.r + (bottom.r - top.r) * k), Clamp255(top.g + (bottom.g - top.g) * k),
               Clamp255(top.b + (bottom.b - top.b) * k), Clamp255(top.a + (bottom.a - top.a) * k)};
        for (int x = 0; x < mWidth; ++x) Set(x, y, c);
    }
}

void Canvas::Checker(int cell, Rgba a, Rgba b) {
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) Set(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
}

void Canvas::Bricks(int brickW, int brickH, int mortar, Rgba brick, Rgba mortarColour) {
    for (int y = 0; y < mHeight; ++y) {
        int row = y / brickH;
        // Odd rows move by half a brick, which staggers the upright joints.
        int shift = (row % 2) * (brickW / 2);
        for (int x = 0; x < mWidth; ++x) {
            bool joint = (y % brickH) < mortar || ((x + shift) % brickW) < mortar;
            Rgba c = joint ? mortarColour : brick;
            if (!joint) {
                // Each brick a shade lighter or darker, so the wall reads as bricks.
                int n = (row * 7 + (x + shift) / brickW * 3) % 5;
                // n runs from 0 to 4, so the factor goes from 0.90 to 1.10. Row 1, brick 2 gives
                // (7 + 6) % 5 = 3, a factor of 1.05.
                c = Rgba{Clamp255(c.r * (0.9f + 0.05f * n)), Clamp255(c.g * (0.9f + 0.05f * n)),
                         Clamp255(c.b * (0.9f + 0.05f * n)), c.a};
            }
            Set(x, y, c);
        }
    }
}

// The box must enclose the shape, since pixels outside it are never tested. Each pixel is sampled
// at 16 points: 4 hits blend the colour at a quarter coverage.
template <class Inside>
void Canvas::FillShape(float x0, float y0, float x1, float y1, Rgba c, Inside inside) {
    int ix0 = std::max(0, int(std::floor(x0)));
    int iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(mWidth - 1, int(std::ceil(x1)));
    int iy1 = std::min(mHeight - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++hits;
            if (hits) Blend(x, y, c, float(hits) / float(kSamples * kSamples));
        }
    }
}

void Canvas::FillCircle(float cx, float cy, float r, Rgba c) {
    FillShape(cx - r, cy - r, cx + r, cy + r, c, [&](float x, float y) {
        float dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= r * r;
    });
}

void Canvas::Ring(float cx, float cy, float outer, float inner, Rgba c) {
    FillShape(cx - outer, cy - outer, cx + outer, cy + outer, c, [&](float x, float y) {
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    });
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    FillShape(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    });
}

void Canvas::FillPolygon(const std::vector<float>& xy, Rgba c) {
    // Fewer than three corners enclose nothing.
    if (xy.size() < 6) return;
    float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]);
        x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]);
        y1 = std::max(y1, xy[i + 1]);
    }
    size_t n = xy.size() / 2;
    FillShape(x0, y0, x1, y1, c, [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // An edge counts only when its ends lie on different sides of y, so yi and yj differ
            // and the division is sound. Each crossing to the right of the sample flips the
            // answer.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    });
}

void Canvas::FillStar(float cx, float cy, float outer, float inner, int points, Rgba c) {
    std::vector<float> xy;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y grows downwards, and alternates outer and inner corners; five
        // points make ten corners 36 degrees apart.
        double a = -pi / 2 + pi * i / points;
        float r = (i % 2 == 0) ? outer : inner;
        xy.push_back(cx + float(std::cos(a)) * r);
        xy.push_back(cy + float(std::sin(a)) * r);
    }
    FillPolygon(xy, c);
}

void Canvas::SoftSpot(float cx, float cy, float radius, Rgba c) {
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d >= 1.0f) continue;
            float k = 1.0f - d;
            // A smooth step that flattens at the centre and the rim: a quarter of the way out, k
            // is 0.75 and the coverage about 0.84.
            Blend(x, y, c, k * k * (3.0f - 2.0f * k));
        }
    }
}

Canvas Canvas::Mirrored() const {
    Canvas out(mWidth, mHeight);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) out.Set(mWidth - 1 - x, y, At(x, y));
    return out;
}

Canvas Canvas::Shaded(float factor) const {
    Canvas out = *this;
    // Factors above 1 brighten until a channel stops at 255.
    for (Rgba& p : out.mPixels) p = Rgba{Clamp255(p.r * factor), Clamp255(p.g * factor), Clamp255(p.b * factor), p.a};
    return out;
}

}  // namespace content
