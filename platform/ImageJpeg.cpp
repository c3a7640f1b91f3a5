// JPEG through libjpeg, decoded straight into BGRA (the 0xAARRGGBB word in
// memory). The library reports errors by jumping out of the decode, so the
// work between setjmp and the end holds no objects with destructors; the
// pixels go into a buffer owned by the caller's frame.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/Image.h"

namespace platform {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool truncated;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    ErrorManager* err = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are not printed. A file whose picture data ends early (at the end
// of the file, or cut off by a marker) would decode with grey rows; the game
// treats it as the damaged file it is, and stops at once rather than fill a
// picture the header may have made huge.
void OnMessage(j_common_ptr info, int level) {
    ErrorManager* err = reinterpret_cast<ErrorManager*>(info->err);
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        err->truncated = true;
        std::snprintf(err->message, sizeof err->message, "JPEG file ends early");
        std::longjmp(err->jump, 1);
    }
}

void InstallErrors(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    err.truncated = false;
    err.message[0] = 0;
}

// Returns 0 on success, else a static reason or the library's message.
const char* DecodeInto(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels,
                       uint32_t& width, uint32_t& height, ErrorManager& err) {
    jpeg_decompress_struct info;
    info.err = &err.pub;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return err.message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return "no JPEG header";
    }
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return "CMYK JPEG not supported";
    }
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxImageSide ||
        info.image_height > kMaxImageSide) {
        jpeg_destroy_decompress(&info);
        return "JPEG size out of range";
    }
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    pixels.resize(size_t(width) * height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + size_t(info.output_scanline) * width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return err.truncated ? "JPEG file ends early" : nullptr;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Image& out, std::string* error) {
    if (!data || size < 4) {
        if (error) *error = "JPEG file too short";
        return false;
    }
    ErrorManager err;
    InstallErrors(err);
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    const char* failure = DecodeInto(data, size, pixels, width, height, err);
    if (failure) {
        if (error) *error = std::string("bad JPEG: ") + failure;
        return false;
    }
    out.width = width;
    out.height = height;
    out.hasAlpha = false;
    out.pixels = std::move(pixels);
    return true;
}

namespace {

const char* EncodeInto(const Image& image, int quality, unsigned char*& buffer,
                       unsigned long& bytes, ErrorManager& err) {
    jpeg_compress_struct info;
    info.err = &err.pub;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return err.message;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &bytes);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            const_cast<uint32_t*>(image.pixels.data()) + size_t(info.next_scanline) * image.width);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return nullptr;
}

}  // namespace

bool EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() < size_t(image.width) * image.height)
        return false;
    if (quality < 1) quality = 1;
    if (quality > 100) quality = 100;
    ErrorManager err;
    InstallErrors(err);
    unsigned char* buffer = nullptr;
    unsigned long bytes = 0;
    const char* failure = EncodeInto(image, quality, buffer, bytes, err);
    if (!failure && buffer) out.assign(buffer, buffer + bytes);
    std::free(buffer);
    return !failure && !out.empty();
}

}  // namespace platform
