/*
 * Drives the sound system through a headless audio device, where time passes only when a test
 * renders frames or advances the virtual clock. The fixture writes a 100-sample ramp, opens a
 * fresh system and starts capturing, so tests can read buffer positions, attenuations and mixed
 * samples. A loaded sound owns one channel per requested copy plus one, and successive plays walk
 * round those channels. Volumes pass through the master volume and, for positional plays, the
 * distance factor before they become an attenuation. The last tests run without the fixture, to
 * cover a device that fails to open and the stored volume setting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "framework/audio/Sound.h"
#include "framework/audio/SoundSystem.h"
#include "framework/util/Registry.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "tests/framework/audio/AudioFixtures.h"

namespace {

using namespace audiotest;
namespace headlessaudio = platform::headlessaudio;

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearRecordedMessageBoxes();
        // The file must exist before any test calls LoadSound. At 100 samples, one rendered frame
        // moves a position by one, and a loop wraps every 100 frames.
        ASSERT_TRUE(WriteGameFile("sounds/ramp.wav", MakeWav({.samples = RampSamples16(100)})));
        mSystem = std::make_unique<SoundSystem>(nullptr);
        ASSERT_TRUE(mSystem->HasDevice());
        headlessaudio::StartCapture();
    }
    void TearDown() override {
        // Capture ends while the system still exists, the reverse of the order in SetUp.
        headlessaudio::StopCapture();
        mSystem.reset();
    }

    // Which channels of the sound are playing, as a string of 0 and 1.
    static std::string Playing(const Sound* sound) {
        // One character per channel in channel order, so "110" means the first two of three are
        // playing.
        std::string s;
        for (size_t i = 0; i < sound->ChannelCount(); ++i)
            s += sound->Channel(i)->Buffer()->IsPlaying() ? '1' : '0';
        return s;
    }

    std::unique_ptr<SoundSystem> mSystem;
};

TEST(SoundVolume, AttenuationFollowsTheLogarithmicCurve) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float volume;
        int32_t attenuation;
    } cases[] = {{1.0f, 0},      {0.5f, -605},     {0.25f, -1138},  {0.1f, -1682},
                 {0.05f, -1956}, {0.0431f, -2000}, {0.043f, -10000}, {0.04f, -10000},
                 {0.0f, -10000}, {-1.0f, -10000},  {2.0f, 0},       {nan, -10000}};
    for (const Case& c : cases)
        EXPECT_EQ(SoundSystem::VolumeToAttenuation(c.volume), c.attenuation) << c.volume;
}

TEST_F(SoundSystemTest, DistanceFactorFallsOffBetweenNearAndFar) {
    mSystem->mNearDistance = 500.0f;
    mSystem->mFarDistance = 1500.0f;
    EXPECT_EQ(mSystem->DistanceFactor(0, 0, 0), 0.0f);  // no listeners
    mSystem->mListenerCount = 2;
    // The two listeners are 5000 apart, so no point is within the far distance of both, and each
    // row shows that the nearest one decides. The factor is (far - distance) / (far - near): x =
    // 4000 is 1000 from the second listener, giving (1500 - 1000) / 1000 = 0.5.
    mSystem->mListeners[0] = {0, 0, 0};
    mSystem->mListeners[1] = {5000, 0, 0};
    struct Case {
        float x, y, z, factor;
    } cases[] = {{1000, 0, 0, 0.5f},  {0, 600, 800, 0.5f}, {400, 0, 0, 1.0f}, {0, 0, 1600, 0.0f},
                 {4000, 0, 0, 0.5f},  {750, 0, 0, 0.75f},  {1500, 0, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(mSystem->DistanceFactor(c.x, c.y, c.z), c.factor) << c.x << " " << c.z;

    // With near equal to far the fall-off span is zero, so the linear formula would divide by
    // zero. The result has to be a plain step: full at 800, nothing at 801.
    mSystem->mNearDistance = mSystem->mFarDistance = 800.0f;
    EXPECT_FLOAT_EQ(mSystem->DistanceFactor(800, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(mSystem->DistanceFactor(801, 0, 0), 0.0f);
}

TEST_F(SoundSystemTest, DistanceFactorReadsNoMoreThanSixteenListeners) {
    mSystem->mFarDistance = 100.0f;
    for (auto& l : mSystem->mListeners) l = {10000, 0, 0};
    // The count is far larger than the array. All slots lie beyond the far distance of 100, so the
    // factor must stay 0 however large the count is.
    mSystem->mListenerCount = 1000;
    EXPECT_EQ(mSystem->DistanceFactor(0, 0, 0), 0.0f);
    // Moving only the last slot onto the point shows that the limit does not cut off a valid
    // listener.
    mSystem->mListeners[SoundSystem::kMaxListeners - 1] = {0, 0, 0};
    EXPECT_EQ(mSystem->DistanceFactor(0, 0, 0), 1.0f);
}

TEST_F(SoundSystemTest, CopiesPlayInRotation) {
    Sound* sound = mSystem->LoadSound("sounds\\ramp", 2);
    ASSERT_EQ(sound->ChannelCount(), 3u);
    // Equal block ids mean that the copies share one set of sample data, and each channel adds
    // only its own position and volume.
    const void* block = sound->Channel(0)->Buffer()->SampleBlockId();
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(sound->Channel(i)->Buffer()->SampleBlockId(), block);
    const char* expected[] = {"100", "110", "111"};
    for (const char* e : expected) {
        sound->Play(1.0f);
        EXPECT_EQ(Playing(sound), e);
    }
    // The fourth play takes the first channel again; it carries on from
    // where the rotation stopped it.
    headlessaudio::Render(30);
    sound->Play(1.0f);
    EXPECT_EQ(sound->Channel(0)->Buffer()->Position(), 30u);
    sound->Play(1.0f);
    EXPECT_EQ(sound->Channel(1)->Buffer()->Position(), 30u);
}

TEST_F(SoundSystemTest, NineCopiesOverlapTenTimesAndTheEleventhReusesTheFirst) {
    Sound* sound = mSystem->LoadSound("sounds\\ramp", 9);
    ASSERT_EQ(sound->ChannelCount(), 10u);
    // One frame passes after each play, so the channels end up staggered: the first has run 10
    // frames, the second 9 and the last 1.
    for (int i = 0; i < 10; ++i) {
        sound->Play(1.0f);
        headlessaudio::Render(1);
    }
    EXPECT_EQ(Playing(sound), "1111111111");
    EXPECT_EQ(sound->Channel(0)->Buffer()->Position(), 10u);
    // All ten channels are busy, so the rotation returns to the first. It is not rewound: one more
    // frame takes it from 10 to 11, and the second channel from 9 to 10.
    sound->Play(1.0f);
    EXPECT_EQ(Playing(sound), "1111111111");
    headlessaudio::Render(1);
    EXPECT_EQ(sound->Channel(0)->Buffer()->Position(), 11u);
    EXPECT_EQ(sound->Channel(1)->Buffer()->Position(), 10u);
}

TEST_F(SoundSystemTest, ASoundWithNoCopiesRestartsOnEveryPlay) {
    Sound* sound = mSystem->LoadSound("sounds\\ramp", 0);
    ASSERT_EQ(sound->ChannelCount(), 1u);
    SoundChannel* only = sound->Channel(0);
    sound->Play(1.0f);
    headlessaudio::Render(40);
    // With a single channel a repeated play rewinds to 0 and takes the new volume, unlike a sound
    // with copies, whose reused channel carries on from its position.
    sound->Play(0.5f);
    EXPECT_TRUE(only->Buffer()->IsPlaying());
    EXPECT_EQ(only->Buffer()->Position(), 0u);
    EXPECT_EQ(only->Buffer()->Volume(), SoundSystem::VolumeToAttenuation(0.5f));
    headlessaudio::Render(60);
    EXPECT_EQ(only->Buffer()->Position(), 60u);
    // 60 + 70 frames run past the 100 samples. The play that follows reaches position 1 after one
    // frame, which shows that the buffer was back at its start.
    headlessaudio::Render(70);  // past the end: stops and rewinds
    EXPECT_FALSE(only->Buffer()->IsPlaying());
    sound->Play(1.0f);
    headlessaudio::Render(1);
    EXPECT_EQ(only->Buffer()->Position(), 1u);
}

TEST_F(SoundSystemTest, PlaysAreSkippedAtMasterVolumeZeroAndIgnoredWhenDisabled) {
    Sound* sound = mSystem->LoadSound("sounds\\ramp", 1);
    mSystem->mMasterVolume = 0.0f;
    // Had this silent play used up a channel, the next one would start the second channel and give
    // "01".
    sound->Play(1.0f);
    EXPECT_EQ(Playing(sound), "00");
    mSystem->mMasterVolume = 1.0f;
    sound->Play(1.0f);
    EXPECT_EQ(Playing(sound), "10");  // the skipped play did not turn the rotation

    // Clears the channel started above, so that the "00" below depends only on the plays made
    // while disabled.
    sound->StopAll();
    mSystem->mEnabled = false;
    sound->Play(1.0f);
    sound->NextChannel()->PlayLooping(1.0f);
    EXPECT_EQ(Playing(sound), "00");
    mSystem->mEnabled = true;
    sound->Play(1.0f);
    EXPECT_EQ(Playing(sound), "01");  // the ignored plays still turned it
}

TEST_F(SoundSystemTest, PlayVolumeIsScaledByTheMasterVolume) {
    Sound* sound = mSystem->LoadSound("sounds\\ramp", 0);
    mSystem->mMasterVolume = 0.5f;
    // The master volume multiplies the play volume before the curve is applied: 1.0 x 0.5 gives
    // 0.5 and -605, then 0.5 x 0.5 gives 0.25 and -1138.
    sound->Play(1.0f);
    EXPECT_EQ(sound->Channel(0)->Buffer()->Volume(), -605);
    sound->Play(0.5f);
    EXPECT_EQ(sound->Channel(0)->Buffer()->Volume(), -1138);
    // What is heard: the ramp at 10^(attenuation / 2000) of its level.
    SoundChannel* channel = sound->Channel(0);
    channel->Stop();
    channel->SetVolume(0.2f);  // 0.1 after the master volume: -1682
    const uint32_t at = channel->Buffer()->Position();
    // Starts the buffer directly, because a play through the sound would replace the volume just
    // set on the channel.
    channel->Buffer()->Play(false);
    // The index of the first value captured by the render below, as the capture keeps growing
    // through the test.
    const size_t before = headlessaudio::Captured().size();
    headlessaudio::Render(1);
    const double source = (at + 1) * 10.0;
    EXPECT_NEAR(headlessaudio::Captured()[before], source * std::pow(10.0, -1682 / 2000.0), 1.0);
}

TEST_F(SoundSystemTest, SetVolumeGivesEveryChannelTheMasterVolumeSquared) {
    Sound* a = mSystem->LoadSound("sounds\\ramp", 1);
    Sound* b = mSystem->LoadSound("sounds\\ramp", 0);
    a->Play(0.1f);
    mSystem->SetVolume(0.5f);
    EXPECT_EQ(mSystem->mMasterVolume, 0.5f);
    for (Sound* s : {a, b})
        for (size_t i = 0; i < s->ChannelCount(); ++i)
            EXPECT_EQ(s->Channel(i)->Buffer()->Volume(), SoundSystem::VolumeToAttenuation(0.25f));

    // At 0 new plays stop, while what plays goes on, silently.
    mSystem->SetVolume(0.0f);
    EXPECT_TRUE(a->Channel(0)->Buffer()->IsPlaying());
    EXPECT_EQ(a->Channel(0)->Buffer()->Volume(), platform::kAttenuationSilent);
    b->Play(1.0f);
    EXPECT_FALSE(b->Channel(0)->Buffer()->IsPlaying());
}

TEST_F(SoundSystemTest, PositionalPlayIsSilentWithoutListenersAndHalfAtHalfTheRange) {
    Sound* sound = mSystem->LoadSound("sounds\\ramp", 0);
    // With no listeners the distance factor is 0, yet the channel starts and runs silently. A
    // master volume of 0 instead keeps the play from starting.
    sound->PlayAt(0, 0, 0, 1.0f);
    EXPECT_TRUE(sound->Channel(0)->Buffer()->IsPlaying());
    EXPECT_EQ(sound->Channel(0)->Buffer()->Volume(), platform::kAttenuationSilent);

    mSystem->mNearDistance = 500.0f;
    mSystem->mFarDistance = 1500.0f;
    mSystem->mListenerCount = 1;
    mSystem->mListeners[0] = {0, 0, 1000};
    // The listener is 1000 away, halfway between 500 and 1500, so the factor is 0.5 and the
    // attenuation is the one for half volume.
    sound->PlayAt(0, 0, 0, 1.0f);
    EXPECT_EQ(sound->Channel(0)->Buffer()->Volume(), -605);
}

TEST_F(SoundSystemTest, ALoopingChannelRunsUntilStoppedAndStopAllStopsEverything) {
    Sound* roll = mSystem->LoadSound("sounds\\ramp", 1);
    Sound* other = mSystem->LoadSound("sounds\\ramp", 0);
    SoundChannel* channel = roll->NextChannel();
    ASSERT_EQ(channel, roll->Channel(0));
    channel->PlayLooping(1.0f);
    // Volume 0 silences the loop but does not stop it; only an explicit stop ends it.
    channel->SetVolume(0.0f);
    other->Play(1.0f);
    // 250 frames are two and a half passes of the 100 samples, which leaves the loop at 50.
    headlessaudio::Render(250);
    EXPECT_TRUE(channel->Buffer()->IsPlaying());
    EXPECT_EQ(channel->Buffer()->Position(), 50u);
    EXPECT_FALSE(other->Channel(0)->Buffer()->IsPlaying());  // played once, ended
    other->Play(1.0f);
    mSystem->StopAll();
    EXPECT_FALSE(channel->Buffer()->IsPlaying());
    EXPECT_FALSE(other->Channel(0)->Buffer()->IsPlaying());
    // Taking a channel turned the rotation once, and stopping everything does not set it back to
    // the first.
    EXPECT_EQ(roll->NextChannel(), roll->Channel(1));
}

TEST_F(SoundSystemTest, TheMixKeepsTimeWithTheGameClock) {
    Sound* sound = mSystem->LoadSound("sounds\\ramp", 0);
    sound->NextChannel()->PlayLooping(1.0f);
    const size_t before = headlessaudio::Captured().size();
    platform::virtualclock::Advance(11);
    mSystem->Update();
    // 44100 x 0.011 is 485.1, cut to 485 frames of two values each. The loop then stands at 485 -
    // 4 x 100 = 85.
    EXPECT_EQ(headlessaudio::Captured().size() - before, 485u * 2);  // 11 ms at 44100 Hz
    EXPECT_EQ(sound->Channel(0)->Buffer()->Position(), 85u);
}

TEST(SoundSystemNoDevice, LoadsSilentSoundsThatDoNothing) {
    ASSERT_TRUE(WriteGameFile("sounds/ramp.wav", MakeWav({.samples = RampSamples16(100)})));
    platform::ClearRecordedMessageBoxes();
    headlessaudio::SetOpenFails(true);
    {
        // The inner scope destroys the system before the final checks, so its destructor must also
        // cope with having no device. The open failure is switched off right after construction,
        // so it cannot affect later tests.
        SoundSystem system(nullptr);
        headlessaudio::SetOpenFails(false);
        EXPECT_FALSE(system.HasDevice());
        Sound* sound = system.LoadSound("sounds\\ramp", 3);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->ChannelCount(), 0u);
        sound->Play(1.0f);
        sound->PlayAt(1, 2, 3, 1.0f);
        // Even with no channels the caller gets a usable object whose buffer is null, so looping,
        // volume and stop calls need no check at the call site.
        SoundChannel* channel = sound->NextChannel();
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->Buffer(), nullptr);
        channel->PlayLooping(1.0f);
        channel->SetVolume(0.5f);
        channel->Stop();
        system.StopAll();
        system.SetVolume(0.3f);
        system.Update();
    }
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
    EXPECT_FALSE(platform::AudioDevice::IsOpen());
}

TEST(SoundSystemSettings, SoundVolumeIsReadAtStartAndSavedAtTheEnd) {
    Registry registry;
    registry.SetPath("Quillvane\\Trundlebowl");
    registry.Open();
    registry.WriteFloat("Sound Volume", 0.25f);
    registry.Close();
    {
        // The registry is closed while the system lives. The block ends before it is reopened,
        // because the changed volume is only looked for after the destructor has run.
        SoundSystem system(nullptr, &registry);
        EXPECT_EQ(system.mMasterVolume, 0.25f);
        system.SetVolume(0.75f);
    }
    registry.Open();
    EXPECT_EQ(registry.ReadFloat("Sound Volume"), 0.75f);
    registry.Close();

    struct Case {
        float stored;
        float read;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 1.0f}, {7.0f, 1.0f}, {-2.0f, 0.0f}};
    for (const Case& c : cases) {
        registry.Open();
        registry.WriteFloat("Sound Volume", c.stored);
        registry.Close();
        // Each system is destroyed at the end of its pass and may save its own volume, so every
        // pass stores its value afresh before constructing the next one.
        SoundSystem system(nullptr, &registry);
        EXPECT_EQ(system.mMasterVolume, c.read) << c.stored;
    }
}

TEST(SoundSystemSettings, NoSettingsMeansFullVolume) {
    SoundSystem system(nullptr);
    EXPECT_EQ(system.mMasterVolume, 1.0f);
    EXPECT_EQ(system.mNearDistance, 0.0f);
    // With these defaults the fall-off starts at the listener itself: a sound 3000 away has a
    // factor of 0.5.
    EXPECT_EQ(system.mFarDistance, 6000.0f);
    EXPECT_TRUE(system.mEnabled);
}

}  // namespace
