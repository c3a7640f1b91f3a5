// JPEG texture decoding (the rank pictures) over hostile bytes.
#include "tests/fuzz/ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckImageDecoder(platform::DecodeJpeg, platform::ImageFileType::Jpeg, data, size);
    return 0;
}
