#pragma once
// The three picture formats the game reads, written from a Canvas: PNG
// (libpng, RGBA or RGB when nothing is transparent), JPEG (libjpeg, fixed
// quality, no timestamps) and 24-bit uncompressed BMP (bottom row first,
// rows padded to four bytes). The same canvas always gives the same bytes.

#include <cstdint>
#include <vector>

#include "tools/content/Canvas.h"

namespace content {

bool EncodePngFile(const Canvas& canvas, std::vector<uint8_t>& out);
bool EncodeJpegFile(const Canvas& canvas, int quality, std::vector<uint8_t>& out);
std::vector<uint8_t> EncodeBmpFile(const Canvas& canvas);

}  // namespace content
