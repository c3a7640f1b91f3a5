/*
 * Lays files out in memory as byte vectors, so a test can pass them straight to the decoder or
 * store them with WriteFile. Png strings together the signature, the header, an optional palette
 * and transparency, one block of compressed rows and the end mark, each written by Chunk.
 */
#pragma once
// Small image files made in the tests themselves: PNGs of any colour type
// (written chunk by chunk, so grey, palette and transparency-chunk images
// can be made too), and whole-colour images for the encoders.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Paths.h"

namespace fixtures {

inline platform::Image Solid(uint32_t w, uint32_t h, uint32_t argb, bool alpha = false) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.hasAlpha = alpha;
    img.pixels.assign(size_t(w) * h, argb);
    return img;
}

// PNG numbers are stored high byte first: 0x01020304 becomes 01 02 03 04.
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// The length counts the data alone, but the checksum covers the type and the data, which is why
// both are joined in body first. The type must have four characters.
inline void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// rows: the raw bytes of each row (without the filter byte).
inline std::vector<uint8_t> Png(uint32_t w, uint32_t h, int bitDepth, int colorType,
                                const std::vector<std::vector<uint8_t>>& rows,
                                const std::vector<uint8_t>& palette = {},
                                const std::vector<uint8_t>& transparency = {}) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, w);
    Put32(ihdr, h);
    ihdr.push_back(uint8_t(bitDepth));
    ihdr.push_back(uint8_t(colorType));
    // Compression method, filter method and interlacing, all 0: the standard deflate and filters,
    // rows in plain order.
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    Chunk(out, "IHDR", ihdr);
    if (!palette.empty()) Chunk(out, "PLTE", palette);
    if (!transparency.empty()) Chunk(out, "tRNS", transparency);
    std::vector<uint8_t> raw;
    for (const auto& row : rows) {
        // Filter type 0 means the row's bytes are stored as they are.
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound gives the worst case; compress then sets size to the bytes really used, and
    // the buffer is cut to it.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), uLong(raw.size()));
    packed.resize(size);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

inline std::vector<uint8_t> PngBytes(const platform::Image& img) {
    std::vector<uint8_t> out;
    platform::EncodePng(img, out);
    return out;
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) platform::MakeDirectories(path.substr(0, slash));
    return platform::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// Pixels are packed as 0xAARRGGBB, so 0x280A141E has alpha 40, red 10, green 20 and blue 30.
inline int Red(uint32_t p) { return int((p >> 16) & 0xFF); }
inline int Green(uint32_t p) { return int((p >> 8) & 0xFF); }
inline int Blue(uint32_t p) { return int(p & 0xFF); }
inline int Alpha(uint32_t p) { return int(p >> 24); }

}  // namespace fixtures
