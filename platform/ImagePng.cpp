// PNG through libpng: every colour type and bit depth is read as 8-bit
// BGRA, which in memory is the 0xAARRGGBB word. Files are written with the
// simplified interface.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/Image.h"

namespace platform {

namespace {

// A read cursor over the caller's bytes, which it does not own. It keeps at <= size, so size - at
// is the number of bytes left and cannot wrap below zero.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// libpng expects exactly length bytes or no return at all. With size 100 and at 90, a request for
// 20 finds 10 left, so png_error jumps out before anything is copied.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    MemoryReader* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > r->size - r->at) png_error(png, "file ends early");
    std::memcpy(out, r->data + r->at, length);
    r->at += length;
}

// Must not return, since libpng cannot go on after an error; the jump lands in DecodeInto. The
// error pointer is DecodePng's 128-byte array, and strncpy adds no terminator to a long message,
// hence the explicit zero in the last byte.
void OnPngError(png_structp png, png_const_charp message) {
    char* buffer = static_cast<char*>(png_get_error_ptr(png));
    std::strncpy(buffer, message ? message : "error", 127);
    buffer[127] = 0;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Returns null on success, else the reason. The library leaves by a jump
// on any error, so nothing here has a destructor: the pixels and the row
// table live in the caller's vectors.
const char* DecodeInto(MemoryReader& reader, std::vector<uint32_t>& pixels,
                       std::vector<png_bytep>& rows, uint32_t& width, uint32_t& height,
                       bool& hasAlpha, char* message) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, message, OnPngError, OnPngWarning);
    if (!png) return "out of memory";
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "out of memory";
    }
    // Set only once both structs exist, so this branch can destroy them whatever call failed. The
    // reason stays valid after the destroy because it points to the caller's array.
    if (setjmp(png_jmpbuf(png))) {
        const char* reason = static_cast<const char*>(png_get_error_ptr(png));
        png_destroy_read_struct(&png, &info, nullptr);
        return reason;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // Checked before the buffers are sized, so a header with a huge width or height costs no pixel
    // memory.
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return "size out of range";
    }
    const int colorType = png_get_color_type(png, info);
    // A palette, grey or RGB picture can carry transparency in a tRNS chunk. png_set_expand turns
    // that into an alpha channel, so it counts as alpha and must not get a filler as well.
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    // Everything becomes 8-bit B, G, R, A: the 0xAARRGGBB word in memory.
    // Channel values are taken as they are stored, with no gamma applied.
    png_set_expand(png);
    // Keeps the high byte of a 16-bit channel: 0x12F0 becomes 0x12.
    png_set_strip_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Applies the transformations requested above, so the row size tested next is that of the
    // converted output.
    png_read_update_info(png, info);
    // Each row pointer has room for width * 4 bytes, 40 for a width of 10; a longer row would run
    // into the next one and past the end of the buffer.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return "unexpected row layout";
    }
    pixels.resize(size_t(width) * height);
    rows.resize(height);
    // The table points into pixels, which must not be resized again before the read is over.
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + size_t(y) * width);
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its picture data still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error) {
    // The size test comes first because the signature check reads 8 bytes.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        if (error) *error = "bad PNG: no signature";
        return false;
    }
    MemoryReader reader{data, size, 0};
    std::vector<uint32_t> pixels;
    std::vector<png_bytep> rows;
    uint32_t width = 0, height = 0;
    bool hasAlpha = false;
    char message[128] = "error";
    const char* failure = DecodeInto(reader, pixels, rows, width, height, hasAlpha, message);
    if (failure) {
        if (error) *error = std::string("bad PNG: ") + failure;
        return false;
    }
    // Reached only on success; a failed decode leaves out untouched.
    out.width = width;
    out.height = height;
    out.hasAlpha = hasAlpha;
    out.pixels = std::move(pixels);
    return true;
}

// On failure out is left empty, whatever it held before.
bool EncodePng(const Image& source, std::vector<uint8_t>& out) {
    out.clear();
    if (source.width == 0 || source.height == 0 ||
        source.pixels.size() < size_t(source.width) * source.height)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = source.width;
    image.height = source.height;
    image.format = source.hasAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    std::vector<uint8_t> rows;
    const void* buffer = source.pixels.data();
    if (!source.hasAlpha) {
        rows.resize(size_t(source.width) * source.height * 3);
        // Drops the alpha byte of each pixel: 0xFF112233 is stored as 33, 22, 11.
        for (size_t i = 0; i < size_t(source.width) * source.height; ++i) {
            uint32_t p = source.pixels[i];
            rows[i * 3 + 0] = uint8_t(p);
            rows[i * 3 + 1] = uint8_t(p >> 8);
            rows[i * 3 + 2] = uint8_t(p >> 16);
        }
        buffer = rows.data();
    }
    png_alloc_size_t bytes = 0;
    // With no memory given, this call only reports the size needed. The row stride of 0 means
    // tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, buffer, 0, nullptr)) return false;
    out.resize(bytes);
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, buffer, 0, nullptr)) {
        out.clear();
        return false;
    }
    out.resize(bytes);
    return true;
}

}  // namespace platform
