#include "framework/graphics/Color.h"

#include <cmath>

namespace {

// A channel that no int can hold, or NaN, would make the conversion
// undefined; such values are pinned first, then wrap like any other.
std::uint32_t PackChannel(float value) {
    const float scaled = value * 255.0f;
    if (std::isnan(scaled)) return 0;
    if (scaled >= 2147483647.0f) return 0x7FFFFFFFu & 0xFFu;
    if (scaled <= -2147483648.0f) return 0x80000000u & 0xFFu;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)) & 0xFFu;
}

}  // namespace

Color& Color::operator=(const Color& other) {
    r = other.r;
    g = other.g;
    b = other.b;
    a = other.a;
    return *this;
}

std::uint32_t Color::ToArgb() const {
    return (PackChannel(a) << 24) | (PackChannel(r) << 16) | (PackChannel(g) << 8) | PackChannel(b);
}
