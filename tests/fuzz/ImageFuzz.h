#pragma once
// An image decoder over hostile bytes: a refusal always says why, and an
// image it gives has a size within the limits and exactly its pixels, opaque
// unless the image has alpha. The game finds the file type from the content:
// bytes of this type give the same image through the general decoder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Image.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

using ImageDecoder = bool (*)(const uint8_t*, size_t, platform::Image&, std::string*);

inline void CheckImageDecoder(ImageDecoder decode, platform::ImageFileType type, const uint8_t* data,
                              size_t size) {
    platform::Image image;
    std::string error;
    if (!decode(data, size, image, &error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(image.width > 0 && image.height > 0);
    FUZZ_CHECK(image.width <= platform::kMaxImageSide && image.height <= platform::kMaxImageSide);
    FUZZ_CHECK(image.pixels.size() == size_t(image.width) * image.height);
    if (!image.hasAlpha) {
        for (uint32_t pixel : image.pixels) FUZZ_CHECK((pixel >> 24) == 0xFF);
    }
    // A second copy of a very large image would only measure the memory.
    if (image.pixels.size() > (size_t(1) << 22)) return;
    // The decoders themselves may be more forgiving about what starts a file.
    if (platform::DetectImageType(data, size) != type) return;
    platform::Image general;
    FUZZ_CHECK(platform::DecodeImage(data, size, general, nullptr));
    FUZZ_CHECK(general.width == image.width && general.height == image.height);
    FUZZ_CHECK(general.pixels == image.pixels);
}

}  // namespace fuzz
