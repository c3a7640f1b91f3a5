/*
 * Loads WAV and Ogg files through SoundSystem and checks what becomes of them: the samples heard
 * in the headless mix, the format and length of the buffer, and the message boxes shown. Test
 * files are built in memory, many with one deliberate defect, written as game files and then
 * loaded by name without an extension. A failed load still returns a Sound, with no channels, that
 * can be played in silence. Whether a box appears depends on the cause: unusable WAV files bring
 * one up, while missing files and broken Ogg files do not.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/OggDecoder.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundSystem.h"
#include "framework/audio/WavFile.h"
#include "platform/AudioDevice.h"
#include "platform/MessageBox.h"
#include "tests/framework/audio/AudioFixtures.h"
#include "tests/framework/audio/AudioListen.h"

namespace {

using namespace audiotest;
namespace headlessaudio = platform::headlessaudio;

class SoundLoadingTest : public ::testing::Test {
protected:
    // Recorded boxes outlive a test, so they are cleared before the system is made and each test
    // sees only its own.
    void SetUp() override {
        platform::ClearRecordedMessageBoxes();
        mSystem = std::make_unique<SoundSystem>(nullptr);
        ASSERT_TRUE(mSystem->HasDevice());
        headlessaudio::StartCapture();
    }
    void TearDown() override {
        headlessaudio::StopCapture();
        mSystem.reset();
    }

    // Left channel of the first `frames` frames of one play of the sound.
    std::vector<int16_t> Hear(Sound* sound, uint32_t frames) {
        // The capture holds everything rendered since it began, so the sound's first frame lies at
        // the count before Play. Asking for more frames than the sound has returns zeros at the
        // end, which lets a test check where it stops: three ramp samples heard over four frames
        // give 10, 20, 30, 0.
        const size_t begin = headlessaudio::Captured().size() / 2;
        sound->Play(1.0f);
        headlessaudio::Render(frames);
        return Left(headlessaudio::Captured(), begin, frames);
    }

    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& box : platform::RecordedMessageBoxes())
            out.push_back(box.title + ": " + box.text);
        return out;
    }

    std::unique_ptr<SoundSystem> mSystem;
};

// Lets tables be written with plain ints. The braces hold two pointers, which cannot convert to
// int16_t, so the range constructor of the vector is chosen and not a list of two elements.
std::vector<int16_t> Values(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

// Eight-bit WAV samples are unsigned with silence at 0x80, so 0x90 becomes (144 - 128) * 256 =
// 4096 and 0xFF becomes 127 * 256 = 32512. Sixteen-bit samples are little-endian: in the stereo
// case 64 00 is 100 on the left and 9C FF is -100 on the right, which is not listed because only
// the left channel is heard.
TEST_F(SoundLoadingTest, PlainPcmWavFilesPlayTheirSamples) {
    struct Case {
        const char* name;
        WavLayout layout;
        std::vector<int16_t> heard;  // left channel
    } cases[] = {
        {"sounds/mono16", {.samples = RampSamples16(3)}, Values({10, 20, 30, 0})},
        {"sounds/mono8", {.bits = 8, .samples = {0x80, 0x90, 0x70}}, Values({0, 4096, -4096, 0})},
        {"sounds/stereo16",
         {.channels = 2, .samples = {0x64, 0x00, 0x9C, 0xFF, 0xC8, 0x00, 0x38, 0xFF}},
         Values({100, 200, 0, 0})},
        {"sounds/stereo8", {.channels = 2, .bits = 8, .samples = {0xFF, 0x00}}, Values({32512, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteGameFile(std::string(c.name) + ".wav", MakeWav(c.layout)));
        Sound* sound = mSystem->LoadSound(c.name, 0);
        ASSERT_EQ(sound->ChannelCount(), 1u) << c.name;
        EXPECT_EQ(Hear(sound, 4), c.heard) << c.name;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SoundLoadingTest, TheWavFileOfAGameNameIsFoundWhateverItsCase) {
    ASSERT_TRUE(WriteGameFile("Sounds/Click.WAV", MakeWav({.samples = RampSamples16(2)})));
    // One name differs from the file in slash, case and missing extension at once. The second
    // argument counts extra channels beyond the first, so 1 gives two.
    EXPECT_EQ(mSystem->LoadSound("sounds\\click", 1)->ChannelCount(), 2u);
}

TEST_F(SoundLoadingTest, BadWavFilesSayWhyAndLeaveASilentSound) {
    std::vector<uint8_t> good = MakeWav({.samples = RampSamples16(8)});
    // Overwrites bytes in a copy of the good file and stops at the terminator, which is not
    // written, so the file keeps its length and only the tag changes.
    auto with = [&](size_t at, const char* bytes) {
        std::vector<uint8_t> f = good;
        for (size_t i = 0; bytes[i]; ++i) f[at + i] = uint8_t(bytes[i]);
        return f;
    };
    std::vector<uint8_t> noData = good;
    noData[36] = 'D';  // "Data" is not "data"
    // The number in the box tells how far reading got: 1 for the RIFF tag, 2 for the WAVE tag, 3
    // for the data tag or its length, 4 for a format or sample block that cannot be used. The file
    // cut at 42 bytes ends inside the four length bytes that start at 40. The half frame holds one
    // byte where a frame needs two, so no whole frame is left.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* box;
    } cases[] = {
        {"empty", {}, "HEY: Could not load sound (1)"},
        {"riff", with(0, "RIFX"), "HEY: Could not load sound (1)"},
        {"wave", with(8, "AVI "), "HEY: Could not load sound (2)"},
        {"short", std::vector<uint8_t>(good.begin(), good.begin() + 30), "HEY: Could not load sound (3)"},
        {"nodata", noData, "HEY: Could not load sound (3)"},
        {"lengthcut", std::vector<uint8_t>(good.begin(), good.begin() + 42),
         "HEY: Could not load sound (3)"},
        {"adpcm", MakeWav({.formatTag = 2, .samples = RampSamples16(8)}),
         "HEY: Could not load sound (4)"},
        {"24bit", MakeWav({.bits = 24, .samples = std::vector<uint8_t>(24, 1)}),
         "HEY: Could not load sound (4)"},
        {"channels", MakeWav({.channels = 6, .samples = RampSamples16(6)}),
         "HEY: Could not load sound (4)"},
        {"align", MakeWav({.blockAlign = 4, .samples = RampSamples16(8)}),
         "HEY: Could not load sound (4)"},
        {"rate", MakeWav({.rate = 0, .samples = RampSamples16(8)}), "HEY: Could not load sound (4)"},
        {"nosamples", MakeWav({}), "HEY: Could not load sound (4)"},
        {"halfframe", MakeWav({.samples = {0x01}}), "HEY: Could not load sound (4)"},
    };
    for (const Case& c : cases) {
        platform::ClearRecordedMessageBoxes();
        const std::string name = std::string("sounds/bad-") + c.name;
        ASSERT_TRUE(WriteGameFile(name + ".wav", c.file));
        Sound* sound = mSystem->LoadSound(name.c_str(), 2);
        EXPECT_EQ(sound->ChannelCount(), 0u) << c.name;
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.name;
        // Game code may play a sound without checking that it loaded, so Play has to cope with
        // having no channels and NextChannel must still return something.
        sound->Play(1.0f);
        EXPECT_NE(sound->NextChannel(), nullptr);
    }
}

TEST_F(SoundLoadingTest, AWavFileThatCannotBeReadIsNamedInTheBox) {
    // A folder by the sound's name exists but holds no samples.
    const std::string folder =
        platform::PathResolver::Instance().ResolveWrite("sounds/folder.wav/x");
    ASSERT_FALSE(folder.empty());
    // The folder is new, so the lookup in LoadSound must not be answered from what was known
    // before it existed.
    platform::PathResolver::Instance().InvalidateCache();
    Sound* sound = mSystem->LoadSound("sounds\\folder", 0);
    EXPECT_EQ(sound->ChannelCount(), 0u);
    // A file that cannot be read is titled with its path, slash as given, where one with bad
    // contents gets the HEY title.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"sounds\\folder.wav: Could not load sound"});
}

TEST_F(SoundLoadingTest, ADataLengthPastTheEndOfTheFileIsCutToWhatIsThere) {
    ASSERT_TRUE(WriteGameFile("sounds/liar.wav",
                              MakeWav({.declaredData = 0x7FFFFFF0, .samples = RampSamples16(5)})));
    Sound* sound = mSystem->LoadSound("sounds/liar", 0);
    ASSERT_EQ(sound->ChannelCount(), 1u);
    // Ten bytes are present however many are declared, and at two bytes a frame they make 5
    // frames.
    EXPECT_EQ(sound->Channel(0)->Buffer()->Frames(), 5u);
    EXPECT_EQ(Hear(sound, 6), Values({10, 20, 30, 40, 50, 0}));
    // A shorter length is taken at its word, and a trailing byte of a frame dropped.
    ASSERT_TRUE(WriteGameFile("sounds/short.wav",
                              MakeWav({.declaredData = 5, .samples = RampSamples16(5)})));
    // Five bytes hold two whole frames, and the odd byte is dropped.
    EXPECT_EQ(mSystem->LoadSound("sounds/short", 0)->Channel(0)->Buffer()->Frames(), 2u);
    EXPECT_TRUE(Boxes().empty());
}

TEST(WavFile, FindsTheSamplesAfterTheFirstDataFromByte34) {
    // An extra chunk before the samples.
    std::vector<uint8_t> f = MakeWav({.samples = RampSamples16(2)});
    std::vector<uint8_t> extra = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'a', 'b', 'c', 'd'};
    // The 12-byte chunk goes in before the data tag at byte 36. The tag moves to 48, its length to
    // 52 and the samples to 56, so a reader that assumed a fixed 44-byte header would miss them.
    f.insert(f.begin() + 36, extra.begin(), extra.end());
    WavSamples s;
    ASSERT_EQ(ParseWav(f, &s), WavError::None);
    EXPECT_EQ(s.size, 4u);
    // The result points into the file's own bytes and is not a copy, so the vector must outlive it
    // and stay unchanged while the samples are used.
    EXPECT_EQ(s.data, f.data() + 56);
    EXPECT_EQ(s.format.sampleRate, 44100u);
}

// A missing file is not reported, and the silent sound still counts among those the system keeps.
TEST_F(SoundLoadingTest, MissingFilesGiveASoundThatPlaysNothing) {
    Sound* sound = mSystem->LoadSound("sounds\\nothing-here", 4);
    EXPECT_EQ(sound->ChannelCount(), 0u);
    EXPECT_EQ(mSystem->SoundCount(), 1u);
    EXPECT_EQ(Rms(Hear(sound, 100)), 0.0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SoundLoadingTest, OggFilesDecodeWholeAndWinOverTheWav) {
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(ToneOgg(&ogg));
    ASSERT_TRUE(WriteGameFile("sounds/roll.ogg", ogg));
    ASSERT_TRUE(WriteGameFile("sounds/roll.wav", MakeWav({.samples = RampSamples16(3)})));
    Sound* sound = mSystem->LoadSound("sounds\\roll", 1);
    ASSERT_EQ(sound->ChannelCount(), 2u);
    platform::SoundBuffer* buffer = sound->Channel(0)->Buffer();
    // A count of 3 here would mean that the WAV had been loaded instead.
    EXPECT_EQ(buffer->Frames(), kToneFrames);
    EXPECT_EQ(buffer->Format().channels, 1);
    EXPECT_EQ(buffer->Format().sampleRate, 22050u);
    EXPECT_EQ(buffer->Format().bitsPerSample, 16);
    const auto heard = Hear(sound, uint32_t(FramesOfMs(200)));
    // The buffer keeps the file's 22050 Hz while the output runs at 44100, so hearing 440 Hz shows
    // that the mix converts the rate. Without that the tone would come out an octave high.
    EXPECT_TRUE(Near(Frequency(heard), 440.0, 0.02)) << Frequency(heard);
    EXPECT_GT(Rms(heard), 5000.0);
}

TEST_F(SoundLoadingTest, StereoOggFilesKeepTheirChannelsApart) {
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(ChordOgg(&ogg));
    ASSERT_TRUE(WriteGameFile("sounds/chord.ogg", ogg));
    Sound* sound = mSystem->LoadSound("sounds/chord", 0);
    ASSERT_EQ(sound->ChannelCount(), 1u);
    EXPECT_EQ(sound->Channel(0)->Buffer()->Format().channels, 2);
    EXPECT_EQ(sound->Channel(0)->Buffer()->Frames(), kChordFrames);
    sound->Play(1.0f);
    // Hear returns the left channel only, so this test reads the capture itself. It can index from
    // zero because nothing was rendered before. The 4000 frames last about 91 ms, some 60 cycles
    // on the left and 30 on the right, and swapped or mixed channels would give other pitches.
    headlessaudio::Render(4000);
    const auto& all = headlessaudio::Captured();
    std::vector<int16_t> left, right;
    for (size_t i = 0; i < 4000; ++i) {
        left.push_back(all[2 * i]);
        right.push_back(all[2 * i + 1]);
    }
    EXPECT_TRUE(Near(Frequency(left), 660.0, 0.02)) << Frequency(left);
    EXPECT_TRUE(Near(Frequency(right), 330.0, 0.02)) << Frequency(right);
}

TEST_F(SoundLoadingTest, BrokenOggFilesAreSkippedSilently) {
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(ToneOgg(&ogg));
    // Makes sure that the 200-byte cut below is in range and really removes most of the stream.
    ASSERT_GT(ogg.size(), 1000u);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"text", std::vector<uint8_t>{'n', 'o', 't', ' ', 'o', 'g', 'g'}},
        {"empty", {}},
        {"headers", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 200)},
        {"wav", MakeWav({.samples = RampSamples16(4)})},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("sounds/broken-") + c.name;
        ASSERT_TRUE(WriteGameFile(name + ".ogg", c.file));
        // The Ogg file wins even when broken: no fall-back to the WAV.
        ASSERT_TRUE(WriteGameFile(name + ".wav", MakeWav({.samples = RampSamples16(4)})));
        EXPECT_EQ(mSystem->LoadSound(name.c_str(), 1)->ChannelCount(), 0u) << c.name;
    }
    EXPECT_TRUE(Boxes().empty());
}

// The length an Ogg stream declares is the granule position of its last
// page; these rewrite it (and the page's checksum) to lie.
uint32_t OggCrc(const std::vector<uint8_t>& page) {
    // The checksum of the Ogg format starts at zero, takes the high bit first and has no final
    // inversion, so the common zlib CRC-32 cannot stand in for it. A single byte 0x01 is shifted
    // up to the top bit in seven rounds, and the eighth leaves 0x04C11DB7.
    uint32_t crc = 0;
    for (uint8_t byte : page) {
        crc ^= uint32_t(byte) << 24;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

std::vector<uint8_t> WithLastGranule(std::vector<uint8_t> ogg, uint64_t granule) {
    size_t last = 0;
    // Keeps the last match, and stops where a 27-byte page header would no longer fit.
    for (size_t at = 0; at + 27 <= ogg.size(); ++at)
        if (ogg[at] == 'O' && ogg[at + 1] == 'g' && ogg[at + 2] == 'g' && ogg[at + 3] == 'S') last = at;
    // A page is its 27-byte header, a table with one size byte per segment, and the segments
    // themselves. With 3 segments of 255, 255 and 10 bytes that makes 27 + 3 + 520 = 550.
    size_t length = 27 + ogg[last + 26];
    for (size_t i = 0; i < ogg[last + 26]; ++i) length += ogg[last + 27 + i];
    // The granule position is little-endian: 3000 is stored as B8 0B followed by six zero bytes.
    for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = uint8_t(granule >> (8 * i));
    // The checksum is defined over the page with its own field set to zero, so the old value has
    // to go before the new one is computed. The granule must be in place by then as well.
    for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = 0;
    const uint32_t crc = OggCrc(std::vector<uint8_t>(ogg.begin() + last, ogg.begin() + last + length));
    for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = uint8_t(crc >> (8 * i));
    return ogg;
}

TEST(OggDecoder, KeepsNoMoreThanTheStreamDeclares) {
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(ToneOgg(&ogg));
    DecodedSound whole;
    ASSERT_TRUE(DecodeOggVorbis(ogg, &whole));
    EXPECT_EQ(whole.pcm.size(), size_t(kToneFrames) * 2);

    // Declares fewer samples than it holds: only those are kept.
    DecodedSound shorter;
    ASSERT_TRUE(DecodeOggVorbis(WithLastGranule(ogg, 3000), &shorter));
    // Sizes are in bytes, two for each mono frame, so 3000 declared frames allow at most 6000.
    EXPECT_LE(shorter.pcm.size(), 3000u * 2);
    EXPECT_GT(shorter.pcm.size(), 0u);

    // Declares more than it holds: what it holds is kept.
    DecodedSound longer;
    // The false length would need 2 GiB if it were reserved as declared. The result must stay
    // within 64 MiB and may fall short of the full decode by no more than 4096 bytes, or 2048
    // frames.
    ASSERT_TRUE(DecodeOggVorbis(WithLastGranule(ogg, 1u << 30), &longer));
    EXPECT_LE(longer.pcm.size(), size_t(64) << 20);
    EXPECT_GE(longer.pcm.size(), whole.pcm.size() - 4096);
}

TEST(SoundLoadingNoDevice, NothingIsLoadedAndNothingShown) {
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(ToneOgg(&ogg));
    ASSERT_TRUE(WriteGameFile("sounds/quiet.ogg", ogg));
    ASSERT_TRUE(WriteGameFile("sounds/quiet2.wav", std::vector<uint8_t>{'x'}));
    platform::ClearRecordedMessageBoxes();
    headlessaudio::SetOpenFails(true);
    // Made while opening fails and after the boxes were cleared, so the constructor is held to
    // silence too, unlike that of MusicSystem.
    SoundSystem system(nullptr);
    headlessaudio::SetOpenFails(false);
    EXPECT_EQ(system.LoadSound("sounds/quiet", 0)->ChannelCount(), 0u);
    // With a device this one-byte WAV would bring up a box, so its absence shows that no load
    // error is reported when there is nothing to play on.
    EXPECT_EQ(system.LoadSound("sounds/quiet2", 0)->ChannelCount(), 0u);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
}

}  // namespace
