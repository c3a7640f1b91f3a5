#pragma once
// An RGBA picture being painted, top row first, 8 bits a channel, with the
// few shapes the placeholder pictures are made of. Coordinates are pixels;
// shapes are filled with 4x4 supersampling on their edges so that circles and
// stars stay smooth at small sizes. Everything is integer or exactly
// repeatable float maths, so a picture comes out the same every time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba MakeRgba(int r, int g, int b, int a = 255) {
    return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = MakeRgba(0, 0, 0, 0));

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Rgba At(int x, int y) const { return mPixels[size_t(y) * mWidth + x]; }
    void Set(int x, int y, Rgba c) { mPixels[size_t(y) * mWidth + x] = c; }
    const std::vector<Rgba>& Pixels() const { return mPixels; }
    // Any pixel below full alpha.
    bool HasTransparency() const;

    // Blends colour over the pixel with an extra coverage 0..1.
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);
    void Fill(Rgba c);
    void FillRect(int x, int y, int w, int h, Rgba c);
    void Frame(int x, int y, int w, int h, int thickness, Rgba c);
    void VerticalGradient(Rgba top, Rgba bottom);
    void Checker(int cell, Rgba a, Rgba b);
    void Bricks(int brickW, int brickH, int mortar, Rgba brick, Rgba mortarColour);
    void FillCircle(float cx, float cy, float radius, Rgba c);
    void Ring(float cx, float cy, float outer, float inner, Rgba c);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    // A star of the given number of points.
    void FillStar(float cx, float cy, float outer, float inner, int points, Rgba c);
    // Any convex or concave polygon (even-odd rule).
    void FillPolygon(const std::vector<float>& xy, Rgba c);
    // A soft round blob: full colour at the centre fading to nothing at the radius.
    void SoftSpot(float cx, float cy, float radius, Rgba c);
    // Mirrors left to right.
    Canvas Mirrored() const;
    // A copy with every pixel's colour multiplied by the factor (alpha kept).
    Canvas Shaded(float factor) const;

private:
    template <class Inside>
    void FillShape(float x0, float y0, float x1, float y1, Rgba c, Inside inside);

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Rgba> mPixels;
};

}  // namespace content
