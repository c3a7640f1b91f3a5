// Ogg Vorbis sound effects over hostile bytes: a stream that decodes gives
// whole 16-bit frames of one or two channels, and they play.
#include <vector>

#include "framework/audio/OggDecoder.h"
#include "tests/fuzz/AudioFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    DecodedSound sound;
    if (!DecodeOggVorbis(file, &sound)) return 0;
    FUZZ_CHECK(sound.format.bitsPerSample == 16);
    FUZZ_CHECK(sound.format.channels == 1 || sound.format.channels == 2);
    FUZZ_CHECK(!sound.pcm.empty() && sound.pcm.size() % sound.format.BlockAlign() == 0);
    fuzz::PlayBriefly(sound.format, sound.pcm.data(), sound.pcm.size());
    return 0;
}
