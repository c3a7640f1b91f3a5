#pragma once
// The headless audio device, open for the whole run, and a sound played
// through the mixer for a moment, so the samples a file gives are really
// read, resampled and mixed.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

inline void PlayBriefly(const platform::PcmFormat& format, const uint8_t* bytes, size_t size) {
    static const bool open = platform::AudioDevice::Acquire();
    FUZZ_CHECK(open);
    std::unique_ptr<platform::SoundBuffer> buffer = platform::SoundBuffer::Create(format, bytes, size);
    if (!buffer) return;
    FUZZ_CHECK(buffer->Frames() > 0);
    FUZZ_CHECK(size_t(buffer->Frames()) * format.BlockAlign() <= size);
    std::unique_ptr<platform::SoundBuffer> copy = buffer->Duplicate();
    buffer->Play(true);
    copy->SetVolume(-600);
    copy->Play(false);
    platform::headlessaudio::Render(512);
    FUZZ_CHECK(buffer->Position() < buffer->Frames());
    buffer->Stop();
    copy->Stop();
}

}  // namespace fuzz
