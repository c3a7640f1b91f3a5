// BMP texture decoding (the checker floors) over hostile bytes.
#include "tests/fuzz/ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckImageDecoder(platform::DecodeBmp, platform::ImageFileType::Bmp, data, size);
    return 0;
}
