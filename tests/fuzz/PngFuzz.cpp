// PNG texture decoding over hostile bytes.
#include "tests/fuzz/ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckImageDecoder(platform::DecodePng, platform::ImageFileType::Png, data, size);
    return 0;
}
