#pragma once
// Image files: PNG (libpng), JPEG (libjpeg) and BMP, decoded into 32-bit
// pixels 0xAARRGGBB with the top row first, the layout textures take. The
// file type comes from the content, never from the name. Damaged, short or
// foreign files are refused with a reason; nothing here reads past the data
// it was given, and sizes beyond kMaxImageSide are refused before anything
// is allocated.
//
// Encoders for the same three formats serve the content builder, test
// fixtures and screenshots.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr uint32_t kMaxImageSide = 16384;

struct Image {
    uint32_t width = 0, height = 0;
    // The file holds an alpha channel: a PNG with alpha or a transparency
    // chunk, a BMP with an alpha mask. JPEG never has one. Pixels of images
    // without alpha have alpha 0xFF.
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;  // width x height, rows top first

    uint32_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

enum class ImageFileType { Unknown, Png, Jpeg, Bmp };
ImageFileType DetectImageType(const uint8_t* data, size_t size);

// False with a reason in error (when given) for anything that is not a
// whole image of a known type.
bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
bool DecodeJpeg(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
bool DecodeBmp(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
// Reads a file (a real path) and decodes it.
bool LoadImageFile(const std::string& realPath, Image& out, std::string* error = nullptr);

// PNG keeps the alpha channel when the image has one.
bool EncodePng(const Image& image, std::vector<uint8_t>& out);
// Quality 1..100; alpha is dropped.
bool EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out);
// 24-bit, bottom-up, uncompressed; alpha is dropped.
bool EncodeBmp(const Image& image, std::vector<uint8_t>& out);

// The image resampled (bilinear, edges clamped) to a new size; an empty
// image for a zero size or an empty source.
Image ResizeImage(const Image& source, uint32_t width, uint32_t height);

}  // namespace platform
