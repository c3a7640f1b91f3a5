#pragma once
// A floating-point RGBA colour, nominally 0..1 per channel (nothing clamps
// it), passed by value everywhere. ToArgb packs it to the device's 32-bit
// colour word 0xAARRGGBB.

#include <cstdint>

class Color {
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 255.0f;  // the default colour's alpha, which packs to 0x01

    Color() = default;
    Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    Color(float red, float green, float blue) : r(red), g(green), b(blue), a(1.0f) {}
    // Grey.
    explicit Color(float v) : r(v), g(v), b(v), a(1.0f) {}
    Color(const Color& other) = default;
    Color& operator=(const Color& other);
    virtual ~Color() = default;

    // Each channel x 255, truncated toward zero; only the low 8 bits count,
    // so out-of-range channels wrap rather than saturate (-0.5 packs to 0x81).
    std::uint32_t ToArgb() const;

    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
};
