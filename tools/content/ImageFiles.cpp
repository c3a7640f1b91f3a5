/*
 * Encodes a canvas in memory as PNG, JPEG or BMP bytes. The PNG and JPEG encoders hand rows of
 * pixels to libpng and libjpeg, while the BMP is written field by field. Both libraries report a
 * fatal error through a callback that must not return, so each encoder sets a jump point and the
 * callback leaps back to it for the clean-up. A failed encode returns false with an empty output.
 */
#include "tools/content/ImageFiles.h"

#include <png.h>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "tools/content/Bytes.h"

namespace content {

namespace {

// libpng hands over its output in pieces of its own choosing; each is added to the vector that
// png_set_write_fn was given.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing to flush in memory, but the function must exist: given null, libpng would use its
// default and treat the vector as a FILE.
void PngFlush(png_structp) {}

struct PngJump {
    jmp_buf jump;
};

void PngError(png_structp png, png_const_charp) {
    auto* jump = static_cast<PngJump*>(png_get_error_ptr(png));
    longjmp(jump->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

}  // namespace

bool EncodePngFile(const Canvas& canvas, std::vector<uint8_t>& out) {
    out.clear();
    const bool alpha = canvas.HasTransparency();
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> rows(size_t(canvas.Width()) * canvas.Height() * channels);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgba p = canvas.At(x, y);
            uint8_t* d = &rows[(size_t(y) * canvas.Width() + x) * channels];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            if (alpha) d[3] = p.a;
        }
    }
    PngJump jump;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &jump, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Made before setjmp because longjmp runs no destructors: a vector created after it and
    // skipped by the jump would never be freed.
    std::vector<png_bytep> pointers(canvas.Height());
    if (setjmp(jump.jump)) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(canvas.Width()), png_uint_32(canvas.Height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.Height(); ++y)
        pointers[y] = &rows[size_t(y) * canvas.Width() * channels];
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

// base has to stay the first member. libjpeg knows only a pointer to it, and JpegFail casts that
// same address back to the whole struct to find jump.
struct JpegErrorJump {
    jpeg_error_mgr base;
    jmp_buf jump;
};

void JpegFail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegErrorJump*>(info->err);
    longjmp(err->jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}

}  // namespace

// Alpha is dropped without blending, so a see-through pixel comes out in its full stored colour.
bool EncodeJpegFile(const Canvas& canvas, int quality, std::vector<uint8_t>& out) {
    out.clear();
    jpeg_compress_struct cinfo;
    JpegErrorJump err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = JpegFail;
    err.base.emit_message = JpegQuiet;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> row(size_t(canvas.Width()) * 3);
    // Set before jpeg_create_compress, since that call can itself fail and would then need
    // somewhere to jump to.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(canvas.Width());
    cinfo.image_height = JDIMENSION(canvas.Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines moves next_scanline on, so the library's own count drives the loop and
    // one row buffer serves the whole picture.
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = int(cinfo.next_scanline);
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgba p = canvas.At(x, y);
            row[size_t(x) * 3] = p.r;
            row[size_t(x) * 3 + 1] = p.g;
            row[size_t(x) * 3 + 2] = p.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // The last bytes and the final size are settled only by this call, so the copy has to come
    // after it. The buffer belongs to the caller, and destroying the compressor does not free it.
    jpeg_finish_compress(&cinfo);
    out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return true;
}

std::vector<uint8_t> EncodeBmpFile(const Canvas& canvas) {
    const uint32_t w = uint32_t(canvas.Width()), h = uint32_t(canvas.Height());
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes (15 + 3)
    // & ~3 = 16. Two such rows make 32 bytes of pixels and a file of 86.
    const uint32_t stride = (w * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * h;
    ByteWriter out;
    out.Text("BM");
    out.U32(14 + 40 + dataSize);
    out.U32(0);
    out.U32(14 + 40);
    out.U32(40);  // the plain info header
    out.I32(int32_t(w));
    out.I32(int32_t(h));  // positive: bottom row first
    out.U16(1);
    out.U16(24);
    out.U32(0);  // no compression
    out.U32(dataSize);
    out.I32(2835);  // 72 dots an inch
    out.I32(2835);
    out.U32(0);
    out.U32(0);
    // Tests y before lowering it, so an unsigned counter can run down to row 0 and stop: a height
    // of 2 gives rows 1 and 0, and a height of 0 gives none.
    for (uint32_t y = h; y-- > 0;) {
        for (uint32_t x = 0; x < w; ++x) {
            Rgba p = canvas.At(int(x), int(y));
            out.U8(p.b);
            out.U8(p.g);
            out.U8(p.r);
        }
        for (uint32_t pad = w * 3; pad < stride; ++pad) out.U8(0);
    }
    return out.Take();
}

}  // namespace content
