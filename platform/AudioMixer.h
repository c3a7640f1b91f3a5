#pragma once
// Sound buffers for the software mixer, with the rules the game's sound code
// was written against:
// - a buffer holds one sound's samples; its duplicates share that block and
//   each keeps its own position, volume and state;
// - Play starts from the current position, once or looped; Stop keeps the
//   position, so the next Play continues from there;
// - a buffer played once that reaches its end stops and rewinds to the start;
// - volume is an attenuation in hundredths of a decibel, 0 (full) down to
//   -10000 (silent); the gain is 10^(volume / 2000).
// The mixer runs on the audio thread; every call here is safe from the game's
// thread and takes effect at once (on the headless device: at the current
// virtual time).

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

namespace audio {
struct SampleBlock;
struct Voice;
}  // namespace audio

constexpr int32_t kAttenuationSilent = -10000;
constexpr int32_t kAttenuationFull = 0;

// Linear gain of an attenuation; -10000 and below are silence.
float AttenuationToGain(int32_t hundredthsOfDecibel);

struct PcmFormat {
    uint16_t channels = 0;       // 1 or 2
    uint32_t sampleRate = 0;     // 100 to 200000 Hz
    uint16_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)

    bool IsSupported() const;
    uint32_t BlockAlign() const { return uint32_t(channels) * (bitsPerSample / 8u); }
};

class SoundBuffer {
public:
    // A buffer holding the given PCM bytes; a trailing part frame is
    // dropped. Null when the format is not supported or there is no whole
    // frame.
    static std::unique_ptr<SoundBuffer> Create(const PcmFormat& format, const uint8_t* bytes,
                                               size_t size);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // A second buffer on the same samples: stopped, at the start, with this
    // buffer's volume.
    std::unique_ptr<SoundBuffer> Duplicate() const;

    void Play(bool looping);
    void Stop();
    // Back to the first frame; a playing buffer plays on from there.
    void Rewind();
    // Clamped to -10000..0.
    void SetVolume(int32_t hundredthsOfDecibel);
    int32_t Volume() const;

    bool IsPlaying() const;
    bool IsLooping() const;
    // The play position in frames of the buffer's own rate.
    uint32_t Position() const;
    uint32_t Frames() const;
    PcmFormat Format() const;
    // The identity of the sample block, shared by a buffer and its duplicates.
    const void* SampleBlockId() const;

private:
    explicit SoundBuffer(std::unique_ptr<audio::Voice> voice);
    std::unique_ptr<audio::Voice> mVoice;
};

}  // namespace platform
