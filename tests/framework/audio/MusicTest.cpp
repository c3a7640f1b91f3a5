/*
 * Plays a small three-song module through a headless audio device and judges the result both by
 * the player's state and by the pitch and loudness of the captured output. The fixture writes the
 * module and its song list as game files, loads them and starts the capture. A test then starts
 * songs or fades by name, moves the fades on with MusicSystem::Update, and moves the sound on with
 * Listen. The two clocks are separate, so a fade does not progress while audio is rendered. Tests
 * without the fixture cover song list parsing, the saved volume, a device that will not open, load
 * errors and Vorbis samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/MusicModule.h"
#include "framework/audio/MusicSystem.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundSystem.h"
#include "framework/util/DebugLog.h"
#include "framework/util/Registry.h"
#include "platform/AudioDevice.h"
#include "platform/AudioModulePlayer.h"
#include "platform/MessageBox.h"
#include "tests/framework/audio/AudioFixtures.h"
#include "tests/framework/audio/AudioListen.h"

namespace {

using namespace audiotest;
namespace headlessaudio = platform::headlessaudio;

// The listed order differs from the order positions, so a lookup that took the index in the list
// for the position would be heard as a wrong pitch. Main Theme is the middle tone, Game Over the
// low one and Goal! the high one.
const char* const kJukebox =
    "<SONG>\r\n\t<NAME>Main Theme</NAME>\r\n\t<HEX>1</HEX>\r\n</SONG>\r\n"
    "<SONG><NAME>Game Over</NAME><HEX>0</HEX></SONG>\r\n"
    "<SONG><NAME>Goal!</NAME><HEX>2</HEX></SONG>\r\n";

class MusicTest : public ::testing::Test {
protected:
    // Both files must exist before LoadModule and ReadSongTable run. The volume is set to full
    // because the default of 0.8 would scale the loudness that tests measure.
    void SetUp() override {
        platform::ClearRecordedMessageBoxes();
        ASSERT_TRUE(WriteGameFile("music/music.mo3", ThreeSongModule()));
        ASSERT_TRUE(WriteGameFile("jukebox.xml", std::string(kJukebox)));
        mMusic = std::make_unique<MusicSystem>(nullptr);
        ASSERT_TRUE(mMusic->HasDevice());
        mMusic->SetVolume(1.0f);
        mModule = mMusic->LoadModule("music\\music.mo3");
        ASSERT_NE(mModule, nullptr);
        mModule->ReadSongTable("jukebox.xml");
        headlessaudio::StartCapture();
    }
    void TearDown() override {
        headlessaudio::StopCapture();
        mMusic.reset();
    }

    // The capture keeps growing over a test, so the frame count before rendering marks where the
    // new stretch starts. For example, Listen(200) renders 8820 frames and returns just those,
    // left channel only. Rendering is also what moves the song forward, so a call whose result is
    // dropped serves to let time pass.
    std::vector<int16_t> Listen(double ms) {
        const size_t begin = headlessaudio::Captured().size() / 2;
        headlessaudio::Render(uint32_t(FramesOfMs(ms)));
        const auto& all = headlessaudio::Captured();
        return Left(all, begin, all.size() / 2 - begin);
    }

    std::unique_ptr<MusicSystem> mMusic;
    // Comes from mMusic and is deleted by no test. It must not be used once TearDown has reset
    // mMusic.
    MusicModule* mModule = nullptr;
};

// Writes each song as name=position in decimal, so a whole list compares in one line and a
// mismatch prints readably.
std::vector<std::string> SongsOf(const MusicModule& module) {
    std::vector<std::string> out;
    for (const Song& s : module.Songs()) out.push_back(s.mName + "=" + std::to_string(s.mOrder));
    return out;
}

// Positions are read as hexadecimal: 1f is 16 + 15 = 31 and 2c is 2 * 16 + 12 = 44. A position
// that is missing or not a number becomes 0, and a missing name stays empty, but the song is
// listed all the same. Tag case, line breaks around the digits and unknown elements make no
// difference.
TEST(Jukebox, SongElementsGiveNamesAndHexadecimalOrderPositions) {
    struct Case {
        const char* xml;
        std::vector<std::string> songs;
    } cases[] = {
        {"<SONG><NAME>Rodenthood</NAME><HEX>1f</HEX></SONG>", {"Rodenthood=31"}},
        {"<song><name>Up Race</name><hex>0A</hex></song>", {"Up Race=10"}},
        {"<SONG><NAME>Bad</NAME><HEX>zz</HEX></SONG>", {"Bad=0"}},
        {"<SONG><NAME>No order</NAME></SONG>", {"No order=0"}},
        {"<SONG><HEX>3</HEX></SONG>", {"=3"}},
        {"<SONG><NAME>A</NAME><TEMPO>9</TEMPO><HEX> 4</HEX></SONG><LIST>x</LIST>"
         "<SONG><NAME>B</NAME><HEX>5</HEX></SONG>",
         {"A=4", "B=5"}},
        {"<SONG><NAME>Impossile Theme</NAME>\r\n<HEX>\r\n2c\r\n</HEX></SONG>", {"Impossile Theme=44"}},
        {"no elements at all", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteGameFile("songs.xml", std::string(c.xml)));
        // A fresh module for each case keeps songs of the case before out of the expected list,
        // whether or not a read replaces what was there.
        MusicModule module(nullptr);
        module.ReadSongTable("songs.xml");
        EXPECT_EQ(SongsOf(module), c.songs) << c.xml;
    }
}

// Neither a missing file nor a null name is fatal, and songs can still be added by hand
// afterwards.
TEST(Jukebox, AMissingSongListGivesNoSongs) {
    MusicModule module(nullptr);
    module.ReadSongTable("no-such-jukebox.xml");
    module.ReadSongTable(nullptr);
    EXPECT_TRUE(module.Songs().empty());
    module.AddSong("Loading", 7);
    EXPECT_EQ(SongsOf(module), std::vector<std::string>{"Loading=7"});
}

TEST_F(MusicTest, SongsAreFoundByNameWhateverTheCaseAndHeardFromTheirOrder) {
    EXPECT_EQ(SongsOf(*mModule), (std::vector<std::string>{"Main Theme=1", "Game Over=0", "Goal!=2"}));
    struct Case {
        const char* name;
        double pitch;
    } cases[] = {{"Main Theme", kPitchC4}, {"GAME OVER", kPitchC3}, {"goal!", kPitchC5}};
    // The pitches expected are about 131, 261 and 523 Hz, an octave apart, so the 6 percent
    // tolerance of Near cannot confuse them. The 200 ms heard fit within one 320 ms pattern, which
    // matters for the high tone: it has no jump and would run on into order 0.
    for (const Case& c : cases) {
        mModule->PlaySong(c.name, true);
        EXPECT_EQ(mModule->mLevel, 1.0f);
        EXPECT_EQ(mModule->Player()->Volume(), 100);
        EXPECT_TRUE(Near(Frequency(Listen(200)), c.pitch)) << c.name;
    }
}

TEST_F(MusicTest, AnUnknownSongNamePlaysNothing) {
    mModule->PlaySong("Main Them", true);
    mModule->PlaySong(nullptr, true);
    EXPECT_FALSE(mModule->Player()->IsPlaying());
    mModule->PlaySong("Main Theme", true);
    // The unknown name comes with looping off. The song already playing must keep both its tone
    // and its loop flag, so the call may change nothing before the name is found.
    mModule->PlaySong("Wumbler Nation", false);
    EXPECT_TRUE(mModule->Player()->IsLooping());
    EXPECT_TRUE(Near(Frequency(Listen(200)), kPitchC4));
}

TEST_F(MusicTest, ASongPlayedOnceEndsAndALoopedOneGoesOn) {
    mModule->PlaySong("Main Theme", false);
    // One pass lasts 16 rows of 20 ms, which is 320 ms, and 60 ms are added as a margin. The
    // pattern ends in a jump to itself, so a song played once has to end there in spite of the
    // jump.
    Listen(kSongMs + 60);
    EXPECT_FALSE(mModule->Player()->IsPlaying());
    mModule->PlaySong("Main Theme", true);
    Listen(3 * kSongMs);
    EXPECT_TRUE(mModule->Player()->IsPlaying());
}

// The step is 0.0088 divided by the seconds asked for, so 2 seconds give 0.0044 for each Update.
// Zero, negative and NaN times give 1.0, the whole range in one step. NaN has its own case because
// every ordered comparison with it is false, so a test for time <= 0 alone would let it through.
TEST_F(MusicTest, FadeStepCountsInUpdateSteps) {
    struct Case {
        float time;
        float step;
    } cases[] = {{1.0f, 0.0088f}, {0.5f, 0.0176f}, {2.0f, 0.0044f}, {3.0f, 0.0088f / 3},
                 {0.0f, 1.0f},    {-1.0f, 1.0f},   {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(mModule->FadeStep(c.time), c.step) << c.time;
}

TEST_F(MusicTest, AFadeInRisesStepByStepFromSilenceToFullVolume) {
    mModule->FadeInSong("Main Theme", 1.0f, true);
    EXPECT_TRUE(mModule->mFadingIn);
    EXPECT_EQ(mModule->mLevel, 0.0f);
    EXPECT_EQ(mModule->Player()->Volume(), 0);
    EXPECT_TRUE(mModule->Player()->IsPlaying());
    int steps = 0;
    float previous = 0.0f;
    // The limit of 1000 turns a fade that never ends into a failed test instead of a hang.
    while (mModule->mFadingIn && steps < 1000) {
        mMusic->Update();
        ++steps;
        // After 113 steps the level is 113 * 0.0088 = 0.9944. A full 114th step would give 1.0032,
        // so the last one covers just the remaining 0.0056 and the level ends at exactly 1.
        EXPECT_NEAR(mModule->mLevel - previous, steps < 114 ? 0.0088f : 1.0f - previous, 1e-5f);
        EXPECT_EQ(mModule->Player()->Volume(), int(mModule->mLevel * 100.0f));
        previous = mModule->mLevel;
        // At step 57 the level is 0.5016, which truncates to volume 50. Hearing the same tone at
        // 50 and at 100 shows that the player's volume scales loudness linearly. The faded volume
        // is put back afterwards so that the forced 100 does not outlast the comparison.
        if (steps == 57) {
            const double half = Rms(Listen(50));
            mModule->Player()->SetVolume(100);
            const double full = Rms(Listen(50));
            mModule->Player()->SetVolume(int(mModule->mLevel * 100.0f));
            EXPECT_NEAR(half / full, 0.50, 0.04);
        }
    }
    EXPECT_EQ(steps, 114);  // 1.3 seconds at 88 steps a second
    EXPECT_EQ(mModule->mLevel, 1.0f);
    EXPECT_EQ(mModule->Player()->Volume(), 100);
    // One more Update after the end must not push the level past 1.
    mMusic->Update();
    EXPECT_EQ(mModule->mLevel, 1.0f);
}

TEST_F(MusicTest, AFadeOutFallsToSilenceAndStopsTheSong) {
    mModule->PlaySong("Game Over", true);
    mModule->FadeOut(0.5f);
    int steps = 0;
    while (mModule->mFadingOut && steps < 1000) {
        // Checked before each Update, so the song has to sound right up to the step that reaches
        // silence and may not stop early.
        EXPECT_TRUE(mModule->Player()->IsPlaying());
        mMusic->Update();
        ++steps;
        EXPECT_EQ(mModule->Player()->Volume(), int(mModule->mLevel * 100.0f));
    }
    // Half a second gives steps of 0.0176. After 56 of them 0.0144 is left, and the 57th takes the
    // level to exactly 0 and stops the player.
    EXPECT_EQ(steps, 57);
    EXPECT_EQ(mModule->mLevel, 0.0f);
    EXPECT_FALSE(mModule->Player()->IsPlaying());
    EXPECT_EQ(Rms(Listen(100)), 0.0);
}

TEST_F(MusicTest, AFadeOutDuringAFadeInStartsFromTheLevelReached) {
    mModule->FadeInSong("Main Theme", 1.0f, true);
    for (int i = 0; i < 50; ++i) mMusic->Update();
    const float reached = mModule->mLevel;
    EXPECT_NEAR(reached, 0.44f, 1e-4f);
    // Fifty steps have brought the level to 0.44, and the next one down must give 0.4312. Starting
    // from 1 instead would be heard as a jump. The fade-in flag has to be cleared too, or both
    // fades would pull at the level.
    mModule->FadeOut(1.0f);
    EXPECT_FALSE(mModule->mFadingIn);
    mMusic->Update();
    EXPECT_NEAR(mModule->mLevel, reached - 0.0088f, 1e-6f);
    EXPECT_EQ(mModule->Player()->Volume(), int(mModule->mLevel * 100.0f));
}

// A time of zero gives a step of 1.0, so a single Update carries the level across its whole range
// in either direction. The fade-out still stops the player when it gets there.
TEST_F(MusicTest, FadesOfNoTimeAreDoneInOneStep) {
    mModule->FadeInSong("Main Theme", 0.0f, true);
    mMusic->Update();
    EXPECT_EQ(mModule->mLevel, 1.0f);
    EXPECT_FALSE(mModule->mFadingIn);
    mModule->FadeOut(0.0f);
    mMusic->Update();
    EXPECT_EQ(mModule->mLevel, 0.0f);
    EXPECT_FALSE(mModule->Player()->IsPlaying());
}

// Unlike PlaySong, FadeInSong acts even when the name is not found: the volume drops to 0 and the
// fade then runs on whatever song is already playing.
TEST_F(MusicTest, FadingInAnUnknownSongFadesTheCurrentOneBackIn) {
    mModule->PlaySong("Main Theme", true);
    mModule->FadeInSong("No Such Song", 1.0f, true);
    EXPECT_EQ(mModule->Player()->Volume(), 0);
    EXPECT_TRUE(mModule->Player()->IsPlaying());
    mMusic->Update();
    EXPECT_NEAR(mModule->mLevel, 0.0088f, 1e-6f);
}

TEST_F(MusicTest, DisablingSilencesTheMusicAndEnablingRestoresTheVolume) {
    mMusic->SetVolume(0.5f);
    EXPECT_EQ(platform::GlobalMusicVolume(), 50);
    mModule->PlaySong("Main Theme", true);
    // These 40 ms are rendered and dropped, so the reference loudness is not taken from the very
    // start of the tone.
    Listen(40);
    const double heard = Rms(Listen(100));
    EXPECT_GT(heard, 500.0);
    mMusic->Enable(false);
    EXPECT_EQ(platform::GlobalMusicVolume(), 0);
    EXPECT_EQ(Rms(Listen(100)), 0.0);
    // Disabling only brings the global volume to 0. The song runs on unheard, so enabling needs no
    // restart, and the 0.5 set before has to be remembered meanwhile.
    EXPECT_TRUE(mModule->Player()->IsPlaying());
    mMusic->Enable(true);
    EXPECT_EQ(platform::GlobalMusicVolume(), 50);
    EXPECT_NEAR(Rms(Listen(100)) / heard, 1.0, 0.03);
}

TEST_F(MusicTest, ClonesShareTheSongsButPlayOnTheirOwn) {
    MusicModule* game = mModule->Clone();
    MusicModule* title = mModule->Clone();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(mMusic->ModuleCount(), 3u);
    EXPECT_EQ(SongsOf(*game), SongsOf(*mModule));
    EXPECT_EQ(game->FileName(), "music\\music.mo3");
    mModule->PlaySong("Main Theme", true);
    game->PlaySong("Goal!", true);
    title->FadeInSong("Game Over", 1.0f, true);
    mModule->FadeOut(0.5f);
    // Sixty steps are enough for the 0.5 second fade-out, which needs 57, while the one second
    // fade-in has only reached 60 * 0.0088 = 0.528. One Update therefore moves each module's fade
    // by its own step, and the clone that is not fading stays at 1.
    for (int i = 0; i < 60; ++i) mMusic->Update();
    EXPECT_FALSE(mModule->Player()->IsPlaying());
    EXPECT_TRUE(game->Player()->IsPlaying());
    EXPECT_EQ(game->mLevel, 1.0f);
    EXPECT_NEAR(title->mLevel, 60 * 0.0088f, 1e-4f);
    // With the original faded out and this clone stopped, the low tone of the other clone should
    // be alone in the mix. Anything else still sounding would upset the measured pitch.
    game->Stop();
    title->Player()->SetVolume(100);
    EXPECT_TRUE(Near(Frequency(Listen(200)), kPitchC3));
}

TEST_F(MusicTest, ModulesThatCannotBeLoadedGiveNullAndAreNotKept) {
    ASSERT_TRUE(WriteGameFile("music/garbage.mo3", std::string("definitely not a module")));
    EXPECT_EQ(mMusic->LoadModule("music\\missing.mo3"), nullptr);
    EXPECT_EQ(mMusic->LoadModule("music\\garbage.mo3"), nullptr);
    EXPECT_EQ(mMusic->LoadModule(nullptr), nullptr);
    EXPECT_EQ(mMusic->ModuleCount(), 1u);
    mMusic->Update();  // the module after a failed load is still faded
    mModule->FadeInSong("Main Theme", 0.5f, true);
    mMusic->Update();
    EXPECT_NEAR(mModule->mLevel, 0.0176f, 1e-6f);

    // Clone needs the module file again: with the file gone it returns null, although the module
    // it is called on was loaded before.
    RemoveGameFile("music/music.mo3");
    EXPECT_EQ(mModule->Clone(), nullptr);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
}

// The volume is a fraction in the program and in the registry, and a percentage for the platform,
// so 0.25 becomes 25. Without a registry the default of 0.8 applies.
TEST(MusicSystemSettings, MusicVolumeDefaultsToEightyPercentAndIsSaved) {
    Registry registry;
    registry.SetPath("Quillvane\\Trundlebowl");
    {
        MusicSystem music(nullptr);
        EXPECT_EQ(music.mVolume, 0.8f);
        EXPECT_EQ(platform::GlobalMusicVolume(), 80);
    }
    registry.Open();
    registry.WriteFloat("Music Volume", 0.5f);
    registry.Close();
    {
        MusicSystem music(nullptr, &registry);
        EXPECT_EQ(music.mVolume, 0.5f);
        EXPECT_EQ(platform::GlobalMusicVolume(), 50);
        music.SetVolume(0.25f);
        EXPECT_EQ(platform::GlobalMusicVolume(), 25);
    }
    // Read after the music system is gone, so the test accepts a save made by SetVolume or one
    // made on destruction.
    registry.Open();
    EXPECT_EQ(registry.ReadFloat("Music Volume"), 0.25f);
    registry.Close();
}

TEST(MusicSystemNoDevice, SaysSoOnceAndRunsWithoutMusic) {
    ASSERT_TRUE(WriteGameFile("music/music.mo3", ThreeSongModule()));
    platform::ClearRecordedMessageBoxes();
    headlessaudio::SetOpenFails(true);
    {
        MusicSystem music(nullptr);
        // The failure is needed only while the constructor opens the device. It is switched off at
        // once so that it cannot leak into later tests.
        headlessaudio::SetOpenFails(false);
        EXPECT_FALSE(music.HasDevice());
        const auto& boxes = platform::RecordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Music Interface Error");
        EXPECT_EQ(boxes[0].text,
                  "The BASS music interface could not initialize because:\n\n"
                  "[There is no available device driver... the device may already be in use.]\n\n"
                  "Music will not play during the game.");
        EXPECT_EQ(music.LoadModule("music\\music.mo3"), nullptr);
        EXPECT_EQ(music.ModuleCount(), 0u);
        music.Update();
        music.Enable(false);
        music.Enable(true);
        music.SetVolume(0.4f);
    }
    // Counted after the scope closes, so none of the calls above nor the destructor may add a
    // second box.
    EXPECT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_FALSE(platform::AudioDevice::IsOpen());
}

// Codes without a text of their own, here -1 and 99, share the catch-all line.
TEST(MusicSystemNoDevice, EveryReasonHasItsText) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {1, "There is insufficent memory."},
        {3, "There is no available device driver... the device may already be in use."},
        {6, "The specified format is not supported by the device."},
        {14, "BASS has already been initialized."},
        {21, "The device has no 3D support."},
        {23, "The device number specified is invalid."},
        {-1, "Some other mystery problem!"},
        {99, "Some other mystery problem!"},
    };
    for (const Case& c : cases) EXPECT_STREQ(MusicSystem::InitErrorText(c.code), c.text) << c.code;
}

// A plain function has nowhere to keep state, so the lines go to a global, which each case empties
// before it listens. KeepLogLine copies the text and does not hold on to the pointer.
std::vector<std::string> gLogged;
void KeepLogLine(const char* line) { gLogged.push_back(line); }

// The reason a module did not load goes to the debug log, never to a box.
TEST(MusicModuleLoad, FailuresLogTheirReason) {
    ASSERT_TRUE(WriteGameFile("music/garbage.mo3", std::string("this is no tracker module at all")));
    ASSERT_TRUE(WriteGameFile("music/empty.mo3", std::vector<uint8_t>{}));
    ASSERT_TRUE(WriteGameFile("music/music.mo3", ThreeSongModule()));
    // The last case loads a good module without a device, so the reason must name the device and
    // not the file.
    struct Case {
        const char* file;
        bool device;
        const char* reason;
    } cases[] = {
        {"music\\missing.mo3", true, "The file could not be opened."},
        {"music\\garbage.mo3", true, "The file's format is not recognised/supported."},
        {"music\\empty.mo3", true, "The file's format is not recognised/supported."},
        {"music\\music.mo3", false, "BASS_Init has not been successfully called."},
    };
    for (const Case& c : cases) {
        platform::ClearRecordedMessageBoxes();
        headlessaudio::SetOpenFails(!c.device);
        MusicSystem music(nullptr);
        headlessaudio::SetOpenFails(false);
        // Cleared a second time because a music system that finds no device shows a box of its
        // own, which would be counted against the load.
        platform::ClearRecordedMessageBoxes();
        gLogged.clear();
        gDebugLog.SetListener(KeepLogLine);
        // EXPECT and not ASSERT, so that a failure still reaches the next line and the listener is
        // removed.
        EXPECT_EQ(music.LoadModule(c.file), nullptr) << c.file;
        gDebugLog.SetListener(nullptr);
        ASSERT_EQ(gLogged.size(), 1u) << c.file;
        EXPECT_EQ(gLogged[0], std::string("MusicModule::Load(") + c.file + "): " + c.reason);
        EXPECT_TRUE(platform::RecordedMessageBoxes().empty()) << c.file;
    }
}

// The module player decodes Vorbis-compressed samples with the float
// decoder, the sound effects with the integer one; both live in the program.
TEST(MusicWithVorbisSamples, PlaysBesideOggSoundEffects) {
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(ToneOgg(&ogg));
    xmtest::Module m;
    m.orders = {0};
    m.patterns.push_back(xmtest::TonePattern(xmtest::kNoteC4, 16, xmtest::kEffectPositionJump, 0));
    xmtest::Instrument tone;
    tone.ogg = ogg;
    // The tone is mono with 16-bit samples, so each frame decodes to two bytes.
    tone.oggDecodedBytes = kToneFrames * 2;
    m.instruments.push_back(tone);
    ASSERT_TRUE(WriteGameFile("music/vorbis.mo3", xmtest::Write(m)));
    ASSERT_TRUE(WriteGameFile("sounds/tone.ogg", ogg));

    SoundSystem sound(nullptr);
    MusicSystem music(nullptr);
    music.SetVolume(1.0f);
    Sound* effect = sound.LoadSound("sounds\\tone", 0);
    ASSERT_EQ(effect->ChannelCount(), 1u);
    MusicModule* module = music.LoadModule("music\\vorbis.mo3");
    ASSERT_NE(module, nullptr);
    // The effect is loaded once before and once after the module, so trouble between the two
    // decoders shows whichever of them ran first.
    Sound* again = sound.LoadSound("sounds\\tone", 0);
    ASSERT_EQ(again->ChannelCount(), 1u);

    module->AddSong("Tone", 0);
    module->PlaySong("tone", true);
    headlessaudio::StartCapture();
    headlessaudio::Render(uint32_t(FramesOfMs(200)));
    // Keeps frames 882 to 7497 of the 8820 rendered, leaving out both ends of the stretch. The
    // expected pitch is about 167 Hz, so some 25 cycles remain to measure.
    const auto heard = Left(headlessaudio::Captured(), FramesOfMs(20), FramesOfMs(150));
    // The 440 Hz tone recorded at 22050 Hz, played at C-4 (8363 Hz).
    EXPECT_TRUE(Near(Frequency(heard), 440.0 * 8363.0 / 22050.0)) << Frequency(heard);
    EXPECT_GT(Rms(heard), 1000.0);
    headlessaudio::StopCapture();
}

}  // namespace
