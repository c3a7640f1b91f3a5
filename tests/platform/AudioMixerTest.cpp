/*
 * Checks the software mixer sample by sample, without a sound card in the loop. The fixture
 * acquires the device and starts a capture, a test plays sound buffers, rendering moves the mix on
 * by a known number of frames, and the captured 16-bit samples are compared with values worked out
 * by hand. Ramp makes sounds whose samples name their own source frame, so a wrong position, a
 * lost frame or a repeated one shows up as a wrong number. The first two tests check plain
 * calculations and need no device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"

namespace {

using platform::PcmFormat;
using platform::SoundBuffer;
namespace headlessaudio = platform::headlessaudio;

class AudioMixerTest : public ::testing::Test {
protected:
    // A failed Acquire is fatal here, so the test body is skipped. The capture starts after the
    // device is held and ends before it is released, so TearDown undoes the two steps in reverse.
    void SetUp() override {
        ASSERT_TRUE(platform::AudioDevice::Acquire());
        headlessaudio::StartCapture();
    }
    void TearDown() override {
        headlessaudio::StopCapture();
        platform::AudioDevice::Release();
    }

    // Left channel of the frames mixed since the last call.
    std::vector<int16_t> Mix(uint32_t frames) {
        // The capture keeps growing through a test and holds left and right samples in turn, so
        // half its size is the number of frames so far. Taking that count before rendering lets
        // successive calls return successive pieces: Mix(30) then Mix(20) gives frames 0 to 29,
        // then 30 to 49.
        const size_t before = headlessaudio::Captured().size() / 2;
        headlessaudio::Render(frames);
        const auto& all = headlessaudio::Captured();
        std::vector<int16_t> left;
        // Index 2 * i is the left sample of frame i; the right one follows it.
        for (size_t i = before; i < all.size() / 2; ++i) left.push_back(all[2 * i]);
        return left;
    }
};

// A ramp 1, 2, 3, ... of 16-bit mono samples at the output rate, so every
// mixed sample tells which source frame it came from.
std::unique_ptr<SoundBuffer> Ramp(uint32_t frames, uint32_t rate = 44100) {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 1; i <= frames; ++i) {
        // The steps are 10 wide, which leaves room for a value halfway between two frames, such as
        // 15 between 10 and 20. The value fits in 16 bits up to frame 3276.
        const int16_t v = int16_t(i * 10);
        // 16-bit samples are stored low byte first: frame 30 holds 300, or 0x012C, and becomes 2C
        // 01.
        bytes.push_back(uint8_t(v & 0xFF));
        bytes.push_back(uint8_t(uint16_t(v) >> 8));
    }
    return SoundBuffer::Create(PcmFormat{1, rate, 16}, bytes.data(), bytes.size());
}

// Counts frames from 1, while Position() counts from 0: a sound resumed at position 30 is expected
// to give RampValues(31, ...), starting at 310.
std::vector<int16_t> RampValues(uint32_t from, uint32_t count) {
    std::vector<int16_t> v;
    for (uint32_t i = 0; i < count; ++i) v.push_back(int16_t((from + i) * 10));
    return v;
}

// The gain is 10 to the power volume / 2000, so -600 gives 10^-0.3, about 0.501. The ends are
// special: from -10000 down the gain is exactly 0, though the formula would still give 0.00001,
// and a volume above 0 is held at gain 1.
TEST(AudioAttenuation, GainIsTenToTheVolumeOverTwoThousand) {
    struct Case {
        int32_t volume;
        float gain;
    } cases[] = {{0, 1.0f},       {-2000, 0.1f},    {-600, 0.50119f}, {-4000, 0.01f},
                 {-9999, 1.0e-5f}, {-10000, 0.0f},  {-20000, 0.0f},   {300, 1.0f}};
    // The tolerance is a thousandth of the gain plus a tiny fixed part; without the fixed part the
    // zero cases would allow no rounding at all. It is still small enough to tell the gain at
    // -9999 from silence.
    for (const Case& c : cases)
        EXPECT_NEAR(platform::AttenuationToGain(c.volume), c.gain, c.gain * 1e-3 + 1e-7)
            << c.volume;
}

TEST(AudioPcmFormat, SupportsEightAndSixteenBitMonoAndStereo) {
    struct Case {
        PcmFormat format;
        bool supported;
    } cases[] = {
        {{1, 22050, 8}, true},   {{2, 44100, 16}, true}, {{0, 44100, 16}, false},
        {{3, 44100, 16}, false}, {{1, 44100, 24}, false}, {{1, 44100, 4}, false},
        {{1, 99, 16}, false},    {{1, 200001, 16}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format.IsSupported(), c.supported)
            << c.format.channels << " " << c.format.sampleRate << " " << c.format.bitsPerSample;
}

// A 16-bit stereo frame takes 4 bytes, so 3 bytes hold no whole frame and are refused just like no
// data, while 4 bytes make exactly one frame.
TEST_F(AudioMixerTest, CreateRejectsUnsupportedFormatsAndEmptyData) {
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(SoundBuffer::Create(PcmFormat{1, 44100, 24}, bytes, 4), nullptr);
    EXPECT_EQ(SoundBuffer::Create(PcmFormat{2, 44100, 16}, bytes, 3), nullptr);
    EXPECT_EQ(SoundBuffer::Create(PcmFormat{1, 44100, 16}, bytes, 0), nullptr);
    auto buffer = SoundBuffer::Create(PcmFormat{2, 44100, 16}, bytes, 4);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->Frames(), 1u);
}

// Reads the capture directly instead of through Mix, which drops the right channel: a mono sound
// must arrive equally on both sides, 50 frames giving 100 samples.
TEST_F(AudioMixerTest, PlaysSamplesUnchangedAtFullVolumeOnBothChannels) {
    auto ramp = Ramp(50);
    ramp->Play(false);
    headlessaudio::Render(50);
    const auto& all = headlessaudio::Captured();
    ASSERT_EQ(all.size(), 100u);
    for (uint32_t i = 0; i < 50; ++i) {
        EXPECT_EQ(all[2 * i], int16_t((i + 1) * 10));
        EXPECT_EQ(all[2 * i + 1], int16_t((i + 1) * 10));
    }
}

// 0x80 is silence, and the distance from it is scaled by 256: 0xFF becomes 127 * 256 = 32512 and
// 0x00 becomes -32768, the full 16-bit range.
TEST_F(AudioMixerTest, EightBitSamplesAreUnsignedAroundTheMiddle) {
    const uint8_t bytes[3] = {0x80, 0xFF, 0x00};
    auto buffer = SoundBuffer::Create(PcmFormat{1, 44100, 8}, bytes, 3);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(false);
    EXPECT_EQ(Mix(3), (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

// While stopped, the mix still runs and yields silence, but the position stays at 30. Playing
// again goes on with the 31st frame, so Stop must not rewind.
TEST_F(AudioMixerTest, StopKeepsThePositionAndPlayContinuesFromIt) {
    auto ramp = Ramp(100);
    ramp->Play(false);
    EXPECT_EQ(Mix(30), RampValues(1, 30));
    ramp->Stop();
    EXPECT_EQ(ramp->Position(), 30u);
    EXPECT_EQ(Mix(20), std::vector<int16_t>(20, 0));
    ramp->Play(false);
    EXPECT_EQ(Mix(10), RampValues(31, 10));
}

// Asks for 20 frames more than the sound has: the rest must be zeros, not a repeat or leftover
// samples. Reaching the end rewinds, unlike Stop, so the next Play starts at the first frame.
TEST_F(AudioMixerTest, AVoiceThatReachesItsEndStopsAndRewinds) {
    auto ramp = Ramp(40);
    ramp->Play(false);
    std::vector<int16_t> expected = RampValues(1, 40);
    expected.resize(60, 0);
    EXPECT_EQ(Mix(60), expected);
    EXPECT_FALSE(ramp->IsPlaying());
    EXPECT_EQ(ramp->Position(), 0u);
    ramp->Play(false);
    EXPECT_EQ(Mix(5), RampValues(1, 5));
}

// The edge case of the test above: no further frame is requested, so the end must be noticed
// within the block that plays the last sample.
TEST_F(AudioMixerTest, AVoiceEndingExactlyAtTheBlockEndRewinds) {
    auto ramp = Ramp(40);
    ramp->Play(false);
    Mix(40);
    EXPECT_FALSE(ramp->IsPlaying());
    EXPECT_EQ(ramp->Position(), 0u);
}

// 100 frames over a 40-frame loop are two whole laps and 20 frames of the third, which is why the
// position ends at 20. Three laps are built and cut down to 100.
TEST_F(AudioMixerTest, ALoopedVoiceWrapsAroundUntilStopped) {
    auto ramp = Ramp(40);
    ramp->Play(true);
    std::vector<int16_t> expected;
    for (int lap = 0; lap < 3; ++lap) {
        auto lapValues = RampValues(1, 40);
        expected.insert(expected.end(), lapValues.begin(), lapValues.end());
    }
    expected.resize(100);
    EXPECT_EQ(Mix(100), expected);
    EXPECT_TRUE(ramp->IsPlaying());
    EXPECT_TRUE(ramp->IsLooping());
    EXPECT_EQ(ramp->Position(), 20u);
}

// The second Play changes the looping but not the position: from frame 30 the remaining 10 frames
// are heard, then silence.
TEST_F(AudioMixerTest, PlayingOnceAfterALoopEndsAtTheEnd) {
    auto ramp = Ramp(40);
    ramp->Play(true);
    Mix(30);
    ramp->Play(false);
    std::vector<int16_t> expected = RampValues(31, 10);
    expected.resize(20, 0);
    EXPECT_EQ(Mix(20), expected);
}

// The duplicate takes over the volume set at the time of the call, then goes its own way:
// changing, playing or stopping the original leaves it at -2000 and position 0. A shared sample
// block id shows that the samples themselves were not copied.
TEST_F(AudioMixerTest, DuplicatesShareSamplesButNotPositionOrVolume) {
    auto original = Ramp(100);
    original->SetVolume(-2000);
    auto copy = original->Duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->SampleBlockId(), original->SampleBlockId());
    EXPECT_EQ(copy->Volume(), -2000);
    EXPECT_FALSE(copy->IsPlaying());

    original->SetVolume(0);
    original->Play(false);
    Mix(50);
    EXPECT_EQ(copy->Position(), 0u);
    EXPECT_EQ(copy->Volume(), -2000);
    original->Stop();
    copy->SetVolume(0);
    copy->Play(false);
    EXPECT_EQ(Mix(3), RampValues(1, 3));
    EXPECT_EQ(original->Position(), 50u);

    // The copy keeps the shared samples alive after the original is gone.
    original.reset();
    EXPECT_EQ(Mix(2), RampValues(4, 2));
}

// At -2000 the gain is 0.1, so 10000 is heard as 1000. Volume() gives back the value after
// clamping to -10000..0, so 500 reads as 0 and -20000 as -10000.
TEST_F(AudioMixerTest, VolumeScalesTheSamples) {
    const uint8_t bytes[2] = {0x10, 0x27};  // 10000
    struct Case {
        int32_t volume;
        int16_t heard;
    } cases[] = {{0, 10000}, {-2000, 1000}, {-4000, 100}, {-10000, 0}, {-20000, 0}, {500, 10000}};
    for (const Case& c : cases) {
        auto buffer = SoundBuffer::Create(PcmFormat{1, 44100, 16}, bytes, 2);
        buffer->SetVolume(c.volume);
        EXPECT_EQ(buffer->Volume(), std::clamp(c.volume, -10000, 0));
        buffer->Play(false);
        EXPECT_EQ(Mix(1), std::vector<int16_t>{c.heard}) << c.volume;
    }
}

// A silent voice must use up its frames, or it would come back late when turned up: after 25
// silent frames the 26th is heard. The last Mix asks for more than the 73 frames left, so the end
// is also reached in silence.
TEST_F(AudioMixerTest, ASilentVoiceStillMovesOn) {
    auto ramp = Ramp(100);
    ramp->SetVolume(platform::kAttenuationSilent);
    ramp->Play(false);
    EXPECT_EQ(Mix(25), std::vector<int16_t>(25, 0));
    EXPECT_EQ(ramp->Position(), 25u);
    ramp->SetVolume(0);
    EXPECT_EQ(Mix(2), RampValues(26, 2));
    ramp->SetVolume(platform::kAttenuationSilent);
    Mix(100);
    EXPECT_FALSE(ramp->IsPlaying());
    EXPECT_EQ(ramp->Position(), 0u);
}

// Ten source frames fill 20 output samples. Index 18 is the last source frame, 100, and index 20
// is already past the end; index 19, which has no following frame to blend with, is left
// unchecked.
TEST_F(AudioMixerTest, SoundsAtHalfTheOutputRateLastTwiceAsLong) {
    auto ramp = Ramp(10, 22050);
    ramp->Play(false);
    const auto heard = Mix(24);
    // Every other output sample falls on a source sample; the ones between
    // lie halfway.
    for (uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(heard[2 * i], int16_t((i + 1) * 10));
        EXPECT_EQ(heard[2 * i + 1], int16_t((i + 1) * 10 + 5));
    }
    EXPECT_EQ(heard[18], 100);
    EXPECT_EQ(heard[20], 0);
    EXPECT_FALSE(ramp->IsPlaying());
}

TEST_F(AudioMixerTest, StereoChannelsStaySeparate) {
    const uint8_t bytes[4] = {0xE8, 0x03, 0x18, 0xFC};  // left 1000, right -1000
    auto buffer = SoundBuffer::Create(PcmFormat{2, 44100, 16}, bytes, 4);
    buffer->Play(false);
    headlessaudio::Render(1);
    const auto& all = headlessaudio::Captured();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], 1000);
    EXPECT_EQ(all[1], -1000);
}

// One ramp frame is worth 10, so the first sum, 30010, still fits. Two voices at 30000 make 60000,
// which must stop at 32767 and not wrap to a negative number. The first voice can play twice
// because it rewound at its end.
TEST_F(AudioMixerTest, VoicesAddUpAndTheSumIsClipped) {
    const uint8_t loud[2] = {0x30, 0x75};  // 30000
    auto a = SoundBuffer::Create(PcmFormat{1, 44100, 16}, loud, 2);
    auto b = a->Duplicate();
    auto c = Ramp(1);
    a->Play(false);
    c->Play(false);
    EXPECT_EQ(Mix(1), std::vector<int16_t>{30010});
    a->Play(false);
    b->Play(false);
    EXPECT_EQ(Mix(1), std::vector<int16_t>{32767});
}

// 10 ms at 44100 Hz are 441 frames, and they are in the capture without a call to Render. Frame
// 440 is the last one heard and frame 441 is silent, so Stop took effect at its own moment on the
// clock and not at the next update.
TEST_F(AudioMixerTest, TheHeadlessMixFollowsTheVirtualClock) {
    auto ramp = Ramp(44100);
    ramp->Play(false);
    platform::virtualclock::Advance(10);
    EXPECT_EQ(headlessaudio::Captured().size(), 441u * 2);
    ramp->Stop();  // at 10 ms exactly
    EXPECT_EQ(ramp->Position(), 441u);
    platform::virtualclock::Advance(990);
    platform::AudioDevice::Update();
    const auto& all = headlessaudio::Captured();
    ASSERT_EQ(all.size(), 44100u * 2);
    EXPECT_EQ(all[2 * 440], int16_t(441 * 10));
    EXPECT_EQ(all[2 * 441], 0);
}

}  // namespace
