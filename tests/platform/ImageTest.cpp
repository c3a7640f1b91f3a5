/*
 * Runs images through the encoders and the decoder and checks pixels, size and the alpha flag.
 * Files the encoders cannot supply, such as palette, bit-field or damaged ones, are put together
 * byte by byte from the PNG fixtures and the local BMP helper. Decoded pixels are expected as
 * 0xAARRGGBB with the top row first, whatever order the file uses, and a refused file must come
 * with an error text.
 */
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/ImageFixtures.h"

namespace {

using fixtures::Alpha;
using fixtures::Blue;
using fixtures::Green;
using fixtures::Red;

// Gives all eight pixels different colours, so swapped rows, columns or channels cannot go
// unnoticed. The last pixel, x = 3 and y = 1, is red 180, green 200, blue 120: 0xFFB4C878.
platform::Image Checker() {
    platform::Image img = fixtures::Solid(4, 2, 0xFF000000u);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            img.pixels[y * 4 + x] = 0xFF000000u | (x * 60) << 16 | (y * 200) << 8 | (x + y) * 30;
    return img;
}

bool Decode(const std::vector<uint8_t>& bytes, platform::Image& out, std::string* error = nullptr) {
    return platform::DecodeImage(bytes.data(), bytes.size(), out, error);
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndTopRowFirst) {
    const platform::Image src = Checker();
    platform::Image out;
    ASSERT_TRUE(Decode(fixtures::PngBytes(src), out));
    EXPECT_EQ(out.width, 4u);
    EXPECT_EQ(out.height, 2u);
    EXPECT_FALSE(out.hasAlpha);
    EXPECT_EQ(out.pixels, src.pixels);
}

TEST(ImageTest, PngAlphaComesFromTheFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool hasAlpha;
        uint32_t firstPixel;
    };
    // A grey value fills all three colours, so 99 becomes 0x636363. A transparency chunk gives
    // alpha by palette index: its single 0 makes entry 0 fully transparent and leaves entry 1
    // opaque. 16-bit samples come down to 8 bits, 0x8000 to 0x80.
    const std::vector<Case> cases = {
        {"rgb", fixtures::Png(1, 1, 8, 2, {{10, 20, 30}}), false, 0xFF0A141Eu},
        {"rgba", fixtures::Png(1, 1, 8, 6, {{10, 20, 30, 40}}), true, 0x280A141Eu},
        {"grey", fixtures::Png(1, 1, 8, 0, {{99}}), false, 0xFF636363u},
        {"grey and alpha", fixtures::Png(1, 1, 8, 4, {{99, 7}}), true, 0x07636363u},
        {"palette", fixtures::Png(2, 1, 8, 3, {{0, 1}}, {1, 2, 3, 4, 5, 6}), false, 0xFF010203u},
        {"palette with transparency",
         fixtures::Png(2, 1, 8, 3, {{0, 1}}, {1, 2, 3, 4, 5, 6}, {0}), true, 0x00010203u},
        {"16-bit rgb", fixtures::Png(1, 1, 16, 2, {{0xFF, 0xFF, 0, 0, 0x80, 0x00}}), false,
         0xFFFF0080u},
    };
    for (const Case& c : cases) {
        platform::Image out;
        std::string error;
        ASSERT_TRUE(Decode(c.file, out, &error)) << c.what << ": " << error;
        EXPECT_EQ(out.hasAlpha, c.hasAlpha) << c.what;
        EXPECT_EQ(out.pixels[0], c.firstPixel) << c.what;
    }
}

TEST(ImageTest, JpegDecodesOpaqueWithNearColours) {
    const platform::Image src = fixtures::Solid(16, 8, 0xFFC04020u);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(platform::EncodeJpeg(src, 95, jpeg));
    platform::Image out;
    ASSERT_TRUE(Decode(jpeg, out));
    EXPECT_EQ(out.width, 16u);
    EXPECT_EQ(out.height, 8u);
    EXPECT_FALSE(out.hasAlpha);
    // JPEG is lossy, so colours may be off by up to 4 steps; alpha may not, as the format has none
    // and the decoder must fill in 255.
    for (uint32_t p : out.pixels) {
        EXPECT_EQ(Alpha(p), 255);
        EXPECT_NEAR(Red(p), 0xC0, 4);
        EXPECT_NEAR(Green(p), 0x40, 4);
        EXPECT_NEAR(Blue(p), 0x20, 4);
    }
}

// BMP normally stores the bottom row first. The two rows of the checker differ by 200 in green, so
// an encoder and decoder that disagree about the order would fail here.
TEST(ImageTest, BmpRoundTripAndBottomUpRows) {
    const platform::Image src = Checker();
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(platform::EncodeBmp(src, bmp));
    platform::Image out;
    ASSERT_TRUE(Decode(bmp, out));
    EXPECT_EQ(out.pixels, src.pixels);
    EXPECT_FALSE(out.hasAlpha);
}

// A BMP with a 40-byte header; pixel data follows the palette.
std::vector<uint8_t> Bmp(int32_t w, int32_t h, uint16_t bpp, uint32_t compression,
                         const std::vector<uint8_t>& extra, const std::vector<uint8_t>& pixels) {
    // 14 bytes of file header and 40 of picture header make 54; the fields not set below stay 0.
    std::vector<uint8_t> out(54, 0);
    // Writes the lowest n bytes of v, low byte first, as BMP stores its numbers: put(10, 62, 4)
    // gives 3E 00 00 00.
    auto put = [&out](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out[at + i] = uint8_t(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    // Where the pixels start: after the headers and whatever extra holds, which is a palette or
    // the colour masks. Eight extra bytes give 62.
    put(10, uint32_t(54 + extra.size()), 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    // A negative height marks a file whose top row comes first; the cast keeps its bit pattern, so
    // -2 is stored as 0xFFFFFFFE.
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, bpp, 2);
    put(30, compression, 4);
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    // The file size is known once everything has been appended, so this field is filled in last.
    put(2, uint32_t(out.size()), 4);
    return out;
}

TEST(ImageTest, BmpLayouts) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::vector<uint32_t> pixels;
        bool hasAlpha;
    };
    // Colours in the file are blue, green, red, so the bytes 1, 2, 3 decode to 0xFF030201, and the
    // fourth palette byte is no alpha. The 565 case carries its masks 0xF800, 0x07E0 and 0x001F in
    // extra. In the 1-bit case 0xA0 is 1010 0000, so three pixels read white, black, white.
    const std::vector<Case> cases = {
        // 8-bit palette, two colours, one row padded to 4 bytes.
        {"palette", Bmp(2, 1, 8, 0, {0x30, 0x20, 0x10, 0, 0x03, 0x02, 0x01, 0}, {1, 0, 0, 0}),
         {0xFF010203u, 0xFF102030u}, false},
        // Top-down: the first row in the file is the top row.
        {"top-down 24-bit", Bmp(1, -2, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}),
         {0xFF030201u, 0xFF060504u}, false},
        // 16-bit 5-6-5 through bit fields: pure red, then pure blue.
        {"565", Bmp(2, 1, 16, 3, {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, {0, 0xF8, 0x1F, 0}),
         {0xFFFF0000u, 0xFF0000FFu}, false},
        // 1-bit: the high bit is the first pixel.
        {"1-bit", Bmp(3, 1, 1, 0, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, {0xA0, 0, 0, 0}),
         {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu}, false},
    };
    for (const Case& c : cases) {
        platform::Image out;
        std::string error;
        ASSERT_TRUE(Decode(c.file, out, &error)) << c.what << ": " << error;
        EXPECT_EQ(out.pixels, c.pixels) << c.what;
        EXPECT_EQ(out.hasAlpha, c.hasAlpha) << c.what;
    }
}

TEST(ImageTest, BmpWithAnAlphaMaskHasAlpha) {
    // A version-4 header (108 bytes) with masks inside it.
    std::vector<uint8_t> file(14 + 108, 0);
    auto put = [&file](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(10, 14 + 108);
    put(14, 108);
    put(18, 1);
    put(22, 1);
    file[26] = 1;
    file[28] = 32;
    // Value 3 selects bit fields, so the four masks at offsets 54 to 66 (red, green, blue, alpha)
    // decide the layout. The pixel bytes 30 20 10 40 form 0x40102030, whose top byte is the alpha.
    put(30, 3);
    put(54, 0x00FF0000);
    put(58, 0x0000FF00);
    put(62, 0x000000FF);
    put(66, 0xFF000000);
    for (uint8_t b : {0x30, 0x20, 0x10, 0x40}) file.push_back(b);
    platform::Image out;
    ASSERT_TRUE(Decode(file, out));
    EXPECT_TRUE(out.hasAlpha);
    EXPECT_EQ(out.pixels[0], 0x40102030u);
}

// The first half of a file with an end marker after it: its picture data
// stops at a marker, not at the end of the file.
std::vector<uint8_t> JpegCutByMarker(const std::vector<uint8_t>& jpeg) {
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2));
    cut.push_back(0xFF);
    cut.push_back(0xD9);
    return cut;
}

// Besides plain cuts, two cases are well formed but must be refused: a width of 100000 with 4
// bytes of pixels behind it, and run-length compression. The JPEG closed by an end marker matters
// because its data does not simply run out, so a check for the end of the file alone would miss
// the lost half.
TEST(ImageTest, DamagedFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> png = fixtures::PngBytes(Checker());
    std::vector<uint8_t> jpeg, bmp;
    ASSERT_TRUE(platform::EncodeJpeg(fixtures::Solid(32, 32, 0xFF808080u), 90, jpeg));
    ASSERT_TRUE(platform::EncodeBmp(Checker(), bmp));
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"half a png", {png.begin(), png.begin() + long(png.size() / 2)}},
        {"png signature only", {png.begin(), png.begin() + 8}},
        {"half a jpeg", {jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2)}},
        {"jpeg picture cut short by a marker", JpegCutByMarker(jpeg)},
        {"bmp without its last row", {bmp.begin(), bmp.end() - 4}},
        {"bmp header only", {bmp.begin(), bmp.begin() + 20}},
        {"bmp far too wide", Bmp(100000, 1, 24, 0, {}, {0, 0, 0, 0})},
        {"run-length bmp", Bmp(1, 1, 8, 1, {0, 0, 0, 0}, {1, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        platform::Image out;
        std::string error;
        EXPECT_FALSE(Decode(c.file, out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// A JPEG under a .png name must load as a JPEG. A missing file fails with an error text, as a
// damaged one does.
TEST(ImageTest, TheTypeComesFromTheContentNotTheName) {
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(platform::EncodeJpeg(fixtures::Solid(8, 8, 0xFF00FF00u), 90, jpeg));
    const std::string dir = std::string(std::getenv("TRUNDLEBOWL_HOME")) + "/image-test";
    const std::string path = dir + "/looks-like.png";
    ASSERT_TRUE(fixtures::WriteFile(path, jpeg));
    platform::Image out;
    ASSERT_TRUE(platform::LoadImageFile(path, out));
    EXPECT_EQ(platform::DetectImageType(jpeg.data(), jpeg.size()), platform::ImageFileType::Jpeg);
    EXPECT_EQ(out.width, 8u);
    std::string error;
    EXPECT_FALSE(platform::LoadImageFile(dir + "/missing.png", out, &error));
    EXPECT_FALSE(error.empty());
}

// Two black and two white pixels average to 127.5, hence 128 give or take 1. Enlarging a single
// colour must change nothing, because blending in anything from beyond the edge would tint the
// border pixels. A target width of 0 gives an empty image.
TEST(ImageTest, ResizeAveragesAndKeepsEdges) {
    platform::Image src = fixtures::Solid(2, 2, 0);
    src.pixels = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
    const platform::Image one = platform::ResizeImage(src, 1, 1);
    ASSERT_EQ(one.pixels.size(), 1u);
    EXPECT_NEAR(Red(one.pixels[0]), 128, 1);
    const platform::Image big = platform::ResizeImage(fixtures::Solid(3, 3, 0xFF102030u), 8, 5);
    for (uint32_t p : big.pixels) EXPECT_EQ(p, 0xFF102030u);
    EXPECT_TRUE(platform::ResizeImage(src, 0, 4).pixels.empty());
}

}  // namespace
