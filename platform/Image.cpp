/*
 * Recognises an image by its leading bytes, hands it to the matching decoder and resamples decoded
 * images. LoadImageFile reads a whole file into memory and passes it to DecodeImage, which picks
 * the decoder through DetectImageType, so file and memory input share one path. ResizeImage stands
 * apart from these: it takes pixels already in memory and builds a new image.
 */
#include "platform/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Paths.h"

namespace platform {

ImageFileType DetectImageType(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data) return ImageFileType::Unknown;
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFileType::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return ImageFileType::Jpeg;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return ImageFileType::Bmp;
    return ImageFileType::Unknown;
}

bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string* error) {
    switch (DetectImageType(data, size)) {
        case ImageFileType::Png: return DecodePng(data, size, out, error);
        case ImageFileType::Jpeg: return DecodeJpeg(data, size, out, error);
        case ImageFileType::Bmp: return DecodeBmp(data, size, out, error);
        case ImageFileType::Unknown: break;
    }
    // Null data also ends up here, since detection reports it as unknown; the size alone picks the
    // wording.
    if (error) *error = size == 0 ? "empty file" : "not a PNG, JPEG or BMP image";
    return false;
}

bool LoadImageFile(const std::string& realPath, Image& out, std::string* error) {
    std::vector<uint8_t> bytes;
    if (realPath.empty() || !ReadWholeFile(realPath, bytes)) {
        if (error) *error = "cannot read " + realPath;
        return false;
    }
    return DecodeImage(bytes.data(), bytes.size(), out, error);
}

namespace {
uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }
}  // namespace

Image ResizeImage(const Image& source, uint32_t width, uint32_t height) {
    Image out;
    // Refusing a source with fewer pixels than its size claims keeps the At calls below inside the
    // vector.
    if (width == 0 || height == 0 || source.width == 0 || source.height == 0 ||
        source.pixels.size() < size_t(source.width) * source.height)
        return out;
    out.width = width;
    out.height = height;
    out.hasAlpha = source.hasAlpha;
    if (width == source.width && height == source.height) {
        out.pixels = source.pixels;
        return out;
    }
    out.pixels.resize(size_t(width) * height);
    const float sx = float(source.width) / float(width);
    const float sy = float(source.height) / float(height);
    for (uint32_t y = 0; y < height; ++y) {
        // Maps pixel centres, not corners: shrinking 4 rows to 2 gives sy = 2, so row 0 lands at
        // 0.5 * 2 - 0.5 = 0.5 and blends source rows 0 and 1 equally. Enlarging 2 rows to 4 gives
        // -0.25 for row 0, which must be raised to 0 before the unsigned cast.
        float fy = std::max(0.0f, (float(y) + 0.5f) * sy - 0.5f);
        uint32_t y0 = std::min(uint32_t(fy), source.height - 1);
        uint32_t y1 = std::min(y0 + 1, source.height - 1);
        float ty = fy - float(y0);
        for (uint32_t x = 0; x < width; ++x) {
            float fx = std::max(0.0f, (float(x) + 0.5f) * sx - 0.5f);
            uint32_t x0 = std::min(uint32_t(fx), source.width - 1);
            // In the last source column x1 equals x0, so the weight tx no longer matters there.
            uint32_t x1 = std::min(x0 + 1, source.width - 1);
            float tx = fx - float(x0);
            uint32_t p00 = source.At(x0, y0), p10 = source.At(x1, y0);
            uint32_t p01 = source.At(x0, y1), p11 = source.At(x1, y1);
            uint32_t result = 0;
            // Each of the four bytes is blended on its own, alpha in the same way as the colours.
            for (int shift = 0; shift < 32; shift += 8) {
                float top = float(Channel(p00, shift)) * (1 - tx) + float(Channel(p10, shift)) * tx;
                float bottom =
                    float(Channel(p01, shift)) * (1 - tx) + float(Channel(p11, shift)) * tx;
                float v = top * (1 - ty) + bottom * ty;
                result |= uint32_t(std::lround(std::clamp(v, 0.0f, 255.0f))) << shift;
            }
            out.pixels[size_t(y) * width + x] = result;
        }
    }
    return out;
}

}  // namespace platform
