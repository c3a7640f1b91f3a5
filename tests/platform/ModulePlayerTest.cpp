/*
 * Plays a three-song module through ModulePlayer on the headless audio backend and judges it by
 * ear: the rendered mix is measured for pitch and loudness. The fixture takes the audio device,
 * loads the module from memory and starts capturing before a test body runs. Tests then move the
 * mix forward with Listen, which renders the next stretch and returns only that part. Each song
 * has its own pitch, so the measured frequency tells which one is sounding. The global music
 * volume outlives a player, so the fixture sets it to 100 both before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/AudioModulePlayer.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "tests/framework/audio/AudioListen.h"

namespace {

using platform::ModuleLoadResult;
using platform::ModulePlayer;
namespace headlessaudio = platform::headlessaudio;
using namespace audiotest;

class ModulePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::AudioDevice::Acquire());
        platform::SetGlobalMusicVolume(100);
        mBytes = ThreeSongModule();
        mPlayer = ModulePlayer::LoadMemory(mBytes.data(), mBytes.size());
        ASSERT_NE(mPlayer, nullptr);
        headlessaudio::StartCapture();
    }
    void TearDown() override {
        headlessaudio::StopCapture();
        // The player goes while the device is still held, the reverse of the order in SetUp.
        mPlayer.reset();
        platform::SetGlobalMusicVolume(100);
        platform::AudioDevice::Release();
    }

    // Left channel of `ms` more milliseconds of the mix.
    std::vector<int16_t> Listen(double ms) {
        // Captured samples are interleaved stereo, so half the size is a count of frames. With
        // 2000 samples before rendering and 3000 after, the new part starts at frame 1000 and is
        // 500 frames long.
        const size_t begin = headlessaudio::Captured().size() / 2;
        headlessaudio::Render(uint32_t(FramesOfMs(ms)));
        const auto& all = headlessaudio::Captured();
        return Left(all, begin, all.size() / 2 - begin);
    }

    std::vector<uint8_t> mBytes;
    std::unique_ptr<ModulePlayer> mPlayer;
};

TEST_F(ModulePlayerTest, RecognisesTheModuleByItsContent) {
    EXPECT_EQ(mPlayer->OrderCount(), 3);
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_EQ(mPlayer->Volume(), 100);
    // Whatever the file is called.
    const std::string path = platform::PathResolver::Instance().ResolveWrite("music.mo3");
    ASSERT_TRUE(platform::WriteFileAtomic(path, mBytes.data(), mBytes.size()));
    // Starts as a failure, so the Ok below must have been written by LoadFile.
    ModuleLoadResult result = ModuleLoadResult::UnknownFormat;
    EXPECT_NE(ModulePlayer::LoadFile(path, &result), nullptr);
    EXPECT_EQ(result, ModuleLoadResult::Ok);
}

TEST_F(ModulePlayerTest, FilesThatAreNoModuleOrAreMissingGiveNoPlayer) {
    ModuleLoadResult result = ModuleLoadResult::Ok;
    EXPECT_EQ(ModulePlayer::LoadFile("/nonexistent/music.mo3", &result), nullptr);
    EXPECT_EQ(result, ModuleLoadResult::CannotOpen);

    const std::string text = "this is not a tracker module, only some text of a file";
    EXPECT_EQ(ModulePlayer::LoadMemory(text.data(), text.size(), &result), nullptr);
    EXPECT_EQ(result, ModuleLoadResult::UnknownFormat);

    std::vector<uint8_t> cut(mBytes.begin(), mBytes.begin() + 60);  // header cut short
    // For a cut header and an empty buffer only the null player is required, not a particular
    // result code.
    EXPECT_EQ(ModulePlayer::LoadMemory(cut.data(), cut.size(), &result), nullptr);
    EXPECT_EQ(ModulePlayer::LoadMemory(nullptr, 0, &result), nullptr);
}

TEST_F(ModulePlayerTest, EachSongIsHeardFromItsOrderPosition) {
    struct Case {
        int order;
        double pitch;
    } cases[] = {{1, kPitchC4}, {0, kPitchC3}, {2, kPitchC5}};
    // The positions are not in list order, so a player that ignored the argument and ran on
    // through the list would fail.
    for (const Case& c : cases) {
        ASSERT_TRUE(mPlayer->Play(c.order, true));
        EXPECT_EQ(mPlayer->CurrentOrder(), c.order);
        const auto heard = Listen(200);
        EXPECT_TRUE(Near(Frequency(heard), c.pitch)) << c.order << ": " << Frequency(heard);
        EXPECT_GT(Rms(heard), 1000.0);
    }
}

TEST_F(ModulePlayerTest, AnOrderPositionOutsideTheListPlaysNothing) {
    // The list has three entries, 0 to 2, so 3 is the first position past its end.
    EXPECT_FALSE(mPlayer->Play(3, true));
    EXPECT_FALSE(mPlayer->Play(-1, true));
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_EQ(Rms(Listen(50)), 0.0);
}

TEST_F(ModulePlayerTest, ALoopedSongRepeatsItselfAndAPlayedOnceSongStops) {
    ASSERT_TRUE(mPlayer->Play(1, true));
    Listen(3 * kSongMs);
    EXPECT_TRUE(mPlayer->IsPlaying());
    EXPECT_EQ(mPlayer->CurrentOrder(), 1);
    EXPECT_TRUE(Near(Frequency(Listen(200)), kPitchC4));

    ASSERT_TRUE(mPlayer->Play(1, false));
    // This window ends 40 ms before the song does, so it holds nothing but the note. The next 100
    // ms cross the end by 60 ms, after which the player must have stopped.
    EXPECT_TRUE(Near(Frequency(Listen(kSongMs - 40)), kPitchC4));
    Listen(100);
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_EQ(Rms(Listen(300)), 0.0);
}

TEST_F(ModulePlayerTest, PlayingOnceAtTheEndOfTheOrderListStops) {
    ASSERT_TRUE(mPlayer->Play(2, false));
    Listen(kSongMs + 60);
    EXPECT_FALSE(mPlayer->IsPlaying());
}

// Order 2 is the last entry, so the song that follows is order 0 and C3 is heard, not C5 again.
// Looping here keeps the player running but does not hold it on the same song, unlike order 1
// above.
TEST_F(ModulePlayerTest, LoopingPastTheEndOfTheOrderListRunsOnFromTheStart) {
    ASSERT_TRUE(mPlayer->Play(2, true));
    Listen(kSongMs + 60);
    EXPECT_TRUE(mPlayer->IsPlaying());
    EXPECT_TRUE(Near(Frequency(Listen(200)), kPitchC3));
}

TEST_F(ModulePlayerTest, StopSilencesAndPlayRestartsTheSong) {
    ASSERT_TRUE(mPlayer->Play(0, true));
    Listen(100);
    mPlayer->Stop();
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_EQ(Rms(Listen(100)), 0.0);
    ASSERT_TRUE(mPlayer->Play(1, true));
    EXPECT_TRUE(Near(Frequency(Listen(200)), kPitchC4));
}

TEST_F(ModulePlayerTest, VolumeAndGlobalMusicVolumeScaleTheOutput) {
    ASSERT_TRUE(mPlayer->Play(1, true));
    Listen(40);  // past the note's attack
    const double full = Rms(Listen(100));
    ASSERT_GT(full, 1000.0);
    // The two volumes are percentages that multiply: 50 and 50 give 0.25. Values outside 0 to 100
    // are clamped, so 150 plays at 1.0 and -5 at 0.0.
    struct Case {
        int volume;
        int global;
        double factor;
    } cases[] = {{50, 100, 0.5}, {100, 50, 0.5}, {50, 50, 0.25}, {0, 100, 0.0},
                 {100, 0, 0.0},  {150, 100, 1.0}, {-5, 100, 0.0}};
    for (const Case& c : cases) {
        mPlayer->SetVolume(c.volume);
        platform::SetGlobalMusicVolume(c.global);
        EXPECT_NEAR(Rms(Listen(100)) / full, c.factor, 0.03) << c.volume << " " << c.global;
    }
    // The last case set -5, so the getter returns the clamped value and not the one passed in.
    EXPECT_EQ(mPlayer->Volume(), 0);
    platform::SetGlobalMusicVolume(300);
    EXPECT_EQ(platform::GlobalMusicVolume(), 100);
}

TEST_F(ModulePlayerTest, ThreePlayersOfOneModuleAreIndependent) {
    auto second = ModulePlayer::LoadMemory(mBytes.data(), mBytes.size());
    auto third = ModulePlayer::LoadMemory(mBytes.data(), mBytes.size());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    mPlayer->Play(0, true);
    second->Play(2, true);
    third->Play(1, true);
    third->SetVolume(0);
    Listen(100);
    mPlayer->Stop();
    // The first player is stopped and the third is muted, so only the second one's C5 is left in
    // the mix.
    EXPECT_TRUE(Near(Frequency(Listen(100)), kPitchC5));
    second->Stop();
    third->SetVolume(100);
    // The third player went on playing while muted, so raising its volume is enough to hear it
    // without another Play.
    EXPECT_TRUE(Near(Frequency(Listen(100)), kPitchC4));
    EXPECT_TRUE(third->IsPlaying());
    EXPECT_FALSE(mPlayer->IsPlaying());
}

}  // namespace
