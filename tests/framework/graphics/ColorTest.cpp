/*
 * Checks how colours are built and packed into 32-bit ARGB. Each channel is multiplied by 255, cut
 * to an integer and reduced to its low byte, so values outside 0 to 1 wrap instead of clamping.
 */
#include "framework/graphics/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct PackCase {
    Color color;
    std::uint32_t argb;
};

TEST(ColorTest, ConstructorsFillTheChannels) {
    const Color none;
    EXPECT_EQ(none.r, 0.0f);
    EXPECT_EQ(none.g, 0.0f);
    EXPECT_EQ(none.b, 0.0f);
    // The default alpha is 255, not 1 as in the three-channel constructor. It packs as 65025, or
    // 0xFE01, whose low byte is 0x01.
    EXPECT_EQ(none.a, 255.0f);
    const Color opaque(0.25f, 0.5f, 0.75f);
    EXPECT_EQ(opaque.a, 1.0f);
    const Color grey(0.3f);
    EXPECT_EQ(grey, Color(0.3f, 0.3f, 0.3f, 1.0f));
    Color copy(1, 2, 3, 4);
    copy = opaque;
    EXPECT_EQ(copy, opaque);
}

TEST(ColorTest, PacksTruncatingAndWrapping) {
    // The cut is toward zero: -127.5 becomes -127, low byte 0x81, and its sign bits must not spill
    // into alpha.
    const PackCase cases[] = {
        {Color(), 0x01000000u},  // alpha 255.0 x 255 wraps to 0x01
        {Color(1, 1, 1), 0xFFFFFFFFu},
        {Color(0.5f, 0.5f, 0.5f, 0.5f), 0x7F7F7F7Fu},  // 127.5 truncates
        {Color(-0.5f, 0, 0, 0), 0x00810000u},          // -127 keeps its low byte
        {Color(1, 0, 0, 1), 0xFFFF0000u},
        {Color(0, 1, 0, 0), 0x0000FF00u},
        {Color(0, 0, 1, 0), 0x000000FFu},
        {Color(2.0f, 0, 0, 0), 0x00FE0000u},  // 510 wraps
        {Color(0.999f, 0, 0, 0), 0x00FE0000u},
    };
    for (const PackCase& c : cases) {
        EXPECT_EQ(c.color.ToArgb(), c.argb) << c.color.r << " " << c.color.g << " " << c.color.b
                                            << " " << c.color.a;
    }
}

TEST(ColorTest, HugeAndNanChannelsPackWithoutUndefinedConversion) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Color(nan, 0, 0, 0).ToArgb(), 0u);
    // The huge values match a conversion that stops at the 32-bit limits: 0x7FFFFFFF ends in FF
    // and 0x80000000 in 00.
    EXPECT_EQ(Color(1e12f, 0, 0, 0).ToArgb(), 0x00FF0000u);
    EXPECT_EQ(Color(-1e12f, 0, 0, 0).ToArgb(), 0u);
    EXPECT_EQ(Color(0, 0, 0, inf).ToArgb(), 0xFF000000u);
}

}  // namespace
