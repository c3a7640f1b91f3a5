// Sound-effect WAVE files over hostile bytes: the samples found always lie
// inside the file, hold whole frames of a format the mixer plays, and play.
#include <vector>

#include "framework/audio/WavFile.h"
#include "tests/fuzz/AudioFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    WavSamples samples;
    if (ParseWav(file, &samples) != WavError::None) return 0;
    FUZZ_CHECK(samples.data >= file.data());
    FUZZ_CHECK(samples.data + samples.size <= file.data() + file.size());
    FUZZ_CHECK(samples.format.IsSupported());
    FUZZ_CHECK(samples.size >= samples.blockAlign && samples.size % samples.blockAlign == 0);
    fuzz::PlayBriefly(samples.format, samples.data, samples.size);
    return 0;
}
