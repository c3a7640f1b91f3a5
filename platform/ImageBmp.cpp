// Uncompressed BMP: 1, 4 and 8 bits with a palette, 16 and 32 bits with
// bit fields (or the standard 5-5-5 and 8-8-8 layouts), 24 bits; bottom-up
// and top-down; every header size from the oldest to the newest. Every
// field is read little-endian with its bounds checked against the file.
#include <cstring>

#include "platform/Image.h"

namespace platform {

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    // Compares by subtraction because at + n could wrap around for large values.
    bool Has(size_t at, size_t n) const { return at <= mSize && n <= mSize - at; }
    uint32_t U8(size_t at) const { return Has(at, 1) ? mData[at] : 0; }
    uint32_t U16(size_t at) const { return U8(at) | U8(at + 1) << 8; }
    uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    int32_t I32(size_t at) const { return int32_t(U32(at)); }
    const uint8_t* At(size_t at) const { return mData + at; }
    size_t Size() const { return mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
};

// One channel's bit field, scaled to 0..255. For 0x7C00 the shift is 10 and max is 31, so a stored
// 16 becomes 16 * 255 / 31 = 131 and a stored 31 becomes 255.
struct Mask {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Mask(uint32_t m = 0) : mask(m) {
        // Without a set bit the search for the lowest one below would never end.
        if (!m) return;
        while (!((m >> shift) & 1)) ++shift;
        max = m >> shift;
    }
    uint32_t Extract(uint32_t v) const {
        // An absent channel reads as 0; max is 0 then, so this also avoids a division by zero.
        if (!mask) return 0;
        return ((v & mask) >> shift) * 255u / max;
    }
};

bool Fail(std::string* error, const char* why) {
    if (error) *error = std::string("bad BMP: ") + why;
    return false;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Image& out, std::string* error) {
    Reader r(data, size);
    // The 18 bytes cover the 14-byte file header and the size field that opens the info header.
    if (!data || !r.Has(0, 18) || r.U8(0) != 'B' || r.U8(1) != 'M') return Fail(error, "no header");
    const uint32_t pixelOffset = r.U32(10);
    const uint32_t headerSize = r.U32(14);
    const size_t h = 14;  // the info header starts here
    if (headerSize < 12 || !r.Has(h, headerSize)) return Fail(error, "short header");

    // Held in 64 bits so that negating even the lowest 32-bit height cannot overflow.
    int64_t width, height;
    uint32_t bpp, compression = 0, colorsUsed = 0;
    size_t paletteEntry = 4;
    // The oldest header has 16-bit sizes, no compression field and palette entries of three bytes
    // instead of four.
    if (headerSize == 12) {
        width = r.U16(h + 4);
        height = int16_t(r.U16(h + 6));
        bpp = r.U16(h + 10);
        paletteEntry = 3;
    } else {
        if (headerSize < 40) return Fail(error, "unknown header");
        width = r.I32(h + 4);
        height = r.I32(h + 8);
        bpp = r.U16(h + 14);
        compression = r.U32(h + 16);
        colorsUsed = r.U32(h + 32);
    }
    // A negative height marks rows stored top first.
    const bool topDown = height < 0;
    if (topDown) height = -height;
    // These limits also keep the later arithmetic small: at most 65536 bytes per row times 16384
    // rows.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return Fail(error, "size out of range");

    // Bit fields: inside the header from version 2 on, else right after it.
    Mask red, green, blue, alpha;
    if (compression == 3 || compression == 6) {
        if (bpp != 16 && bpp != 32) return Fail(error, "bit fields need 16 or 32 bits");
        // Headers of 52 bytes and more hold the masks at offset 40; shorter ones are followed by
        // them. For the 40-byte header both readings give file offset 54.
        const size_t at = h + (headerSize >= 52 ? 40 : headerSize);
        const bool withAlpha = compression == 6 || headerSize >= 56;
        if (!r.Has(at, withAlpha ? 16 : 12)) return Fail(error, "short bit fields");
        red = Mask(r.U32(at));
        green = Mask(r.U32(at + 4));
        blue = Mask(r.U32(at + 8));
        if (withAlpha) alpha = Mask(r.U32(at + 12));
    } else if (compression == 0) {
        // No alpha mask is set for these layouts, so the spare bits are ignored and the pixels
        // come out opaque.
        if (bpp == 16) {
            red = Mask(0x7C00);
            green = Mask(0x03E0);
            blue = Mask(0x001F);
        } else if (bpp == 32) {
            red = Mask(0x00FF0000);
            green = Mask(0x0000FF00);
            blue = Mask(0x000000FF);
        }
    } else {
        return Fail(error, "compressed BMP not supported");
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return Fail(error, "unsupported bit depth");

    uint32_t palette[256] = {};
    if (bpp <= 8) {
        // Writers that leave the count 0 mean the whole table; a table cut
        // short by the pixel data gives black for the missing entries.
        uint32_t entries = colorsUsed ? colorsUsed : (1u << bpp);
        // The cap keeps the fill loop inside the 256-entry table whatever count the file claims.
        if (entries > (1u << bpp)) entries = 1u << bpp;
        const size_t at = h + headerSize;
        // With the palette at 54, pixels at 86 and 4-byte entries, (86 - 54) / 4 leaves room for 8
        // entries.
        if (pixelOffset > at && (pixelOffset - at) / paletteEntry < entries)
            entries = uint32_t((pixelOffset - at) / paletteEntry);
        if (!r.Has(at, entries * paletteEntry)) return Fail(error, "short palette");
        for (uint32_t i = 0; i < entries; ++i) {
            size_t e = at + i * paletteEntry;
            palette[i] = 0xFF000000u | r.U8(e + 2) << 16 | r.U8(e + 1) << 8 | r.U8(e);
        }
        // A pixel may still use an index beyond the stored entries, so the rest must be opaque
        // black, not the initial 0.
        for (uint32_t i = entries; i < 256; ++i) palette[i] = 0xFF000000u;
    }

    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    const size_t stride = ((size_t(width) * bpp + 31) / 32) * 4;
    // This one check covers every raw read through src below. It is also the last way to fail, so
    // a refused file leaves out untouched.
    if (!r.Has(pixelOffset, stride * size_t(height))) return Fail(error, "file ends early");

    const bool hasAlpha = alpha.mask != 0;
    out.width = uint32_t(width);
    out.height = uint32_t(height);
    out.hasAlpha = hasAlpha;
    out.pixels.assign(size_t(width) * height, 0);
    for (int64_t row = 0; row < height; ++row) {
        // Output rows run top first, so for a bottom-up file row 0 comes from the last stored row.
        const uint8_t* src = r.At(pixelOffset + stride * size_t(topDown ? row : height - 1 - row));
        uint32_t* dst = out.pixels.data() + size_t(row) * width;
        for (int64_t x = 0; x < width; ++x) {
            uint32_t p;
            if (bpp <= 8) {
                size_t bit = size_t(x) * bpp;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 8 - 4 -
                // 0 = 4 and takes the high half of the byte; x = 1 shifts by 8 - 4 - 4 = 0 and
                // takes the low half.
                uint32_t index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                p = palette[index];
            } else if (bpp == 24) {
                const uint8_t* s = src + x * 3;
                p = 0xFF000000u | uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | s[0];
            } else {
                uint32_t v = bpp == 16 ? uint32_t(src[x * 2] | src[x * 2 + 1] << 8)
                                       : uint32_t(src[x * 4] | src[x * 4 + 1] << 8 |
                                                  src[x * 4 + 2] << 16 | uint32_t(src[x * 4 + 3]) << 24);
                uint32_t a = hasAlpha ? alpha.Extract(v) : 0xFF;
                p = a << 24 | red.Extract(v) << 16 | green.Extract(v) << 8 | blue.Extract(v);
            }
            dst[x] = p;
        }
    }
    return true;
}

// Writes a 14-byte file header, a 40-byte info header and the padded rows. The output is cleared
// first, so it is empty after a refusal.
bool EncodeBmp(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() < size_t(image.width) * image.height)
        return false;
    const size_t stride = ((size_t(image.width) * 24 + 31) / 32) * 4;
    const size_t pixelBytes = stride * image.height;
    // Zero filling supplies the header fields not set below, such as compression, as well as the
    // padding at the end of each row.
    out.assign(54 + pixelBytes, 0);
    auto put16 = [&out](size_t at, uint32_t v) {
        out[at] = uint8_t(v);
        out[at + 1] = uint8_t(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, uint32_t(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, image.width);
    put32(22, image.height);
    put16(26, 1);
    put16(28, 24);
    put32(34, uint32_t(pixelBytes));
    put32(38, 2835);
    put32(42, 2835);
    for (uint32_t row = 0; row < image.height; ++row) {
        // The height is written as positive, which means bottom-up, so the top row goes last.
        uint8_t* dst = out.data() + 54 + stride * (image.height - 1 - row);
        for (uint32_t x = 0; x < image.width; ++x) {
            uint32_t p = image.pixels[size_t(row) * image.width + x];
            // The low byte of 0xAARRGGBB is blue, which gives the blue, green, red order the
            // format stores.
            dst[x * 3] = uint8_t(p);
            dst[x * 3 + 1] = uint8_t(p >> 8);
            dst[x * 3 + 2] = uint8_t(p >> 16);
        }
    }
    return true;
}

}  // namespace platform
