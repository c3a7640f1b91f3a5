/*
 * Checks the generated sounds and music without playing them aloud. Sounds are matched to the
 * queue by name, encoded and read back, and synthesised twice to compare the samples. The songs
 * are built into one module, whose orders are then examined through its parsed header, its raw
 * bytes and the module player. A test that needs the module builds its own, so no state passes
 * between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/AudioModulePlayer.h"
#include "tools/content/Audio.h"
#include "tools/content/ContentNames.h"
#include "tools/content/Readers.h"
#include "tools/content/SoundRecipes.h"

using namespace content;

TEST(Sounds, EveryQueuedSoundHasARecipe) {
    // The loop indexes both lists with the same i, so the sizes must agree first. Recipes have to
    // stand in the queue's order, not merely cover its names.
    ASSERT_EQ(SoundRecipes().size(), QueuedSounds().size());
    for (size_t i = 0; i < QueuedSounds().size(); ++i) EXPECT_STREQ(SoundRecipes()[i].name, QueuedSounds()[i].name);
}

TEST(Sounds, WavReadsBackAsSixteenBitPcm) {
    std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768};
    std::vector<uint8_t> wav = EncodeWav(samples, 22050);
    WavInfo info;
    std::string error;
    ASSERT_TRUE(ReadWav(wav, info, error)) << error;
    EXPECT_EQ(info.formatTag, 1);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.rate, 22050);
    EXPECT_EQ(info.bits, 16);
    EXPECT_EQ(info.blockAlign, 2);
    EXPECT_EQ(info.dataBytes, samples.size() * 2);
    // Sample 3 begins after the 44-byte header at 44 + 3 * 2 = 50, low byte first: FF 7F makes
    // 0x7FFF, which is 32767.
    EXPECT_EQ(int16_t(wav[44 + 6] | (wav[44 + 7] << 8)), 32767);
}

TEST(Sounds, SynthesisIsRepeatableAndLoopsRunOnWithoutAClick) {
    for (const SoundRecipe& r : SoundRecipes()) {
        SCOPED_TRACE(r.name);
        std::vector<int16_t> a = Synthesize(r), b = Synthesize(r);
        ASSERT_EQ(a, b);
        ASSERT_GT(a.size(), 100u);
        int peak = 0;
        for (int16_t s : a) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 10000) << "too quiet to hear";
        if (!r.loop) continue;
        int biggestStep = 0;
        for (size_t i = 1; i < a.size(); ++i) biggestStep = std::max(biggestStep, std::abs(a[i] - a[i - 1]));
        // A loop jumps from the last sample back to the first, so that jump is measured against
        // the steps inside the sound: with a largest step of 500 the seam may be 1200.
        EXPECT_LE(std::abs(a.front() - a.back()), biggestStep * 2 + 200);
    }
}

namespace {

std::vector<std::string> Songs() { return std::vector<std::string>(SongNames().begin(), SongNames().end()); }

// The cell at a row and channel of the pattern an order position plays.
const uint8_t* CellAt(const MusicModule& m, int order, int row, int channel) {
    // The order table starts at byte 952 and the patterns at 1084. A pattern is 64 rows of 4
    // channels of 4 bytes, 1024 in all, so pattern 2, row 63, channel 1 lies at 1084 + 2048 + 1008
    // + 4 = 4144.
    int pattern = m.bytes[952 + order];
    return m.bytes.data() + 1084 + pattern * 1024 + row * 16 + channel * 4;
}

}  // namespace

TEST(Music, EverySongHasItsOwnOrderAndLoopsToItsOwnStart) {
    MusicModule music = BuildMusic(Songs());
    ModuleInfo info;
    std::string error;
    ASSERT_TRUE(ReadModule(music.bytes, info, error)) << error;
    ASSERT_EQ(music.songs.size(), SongNames().size());
    // Sorted by order, so the next entry is the song that follows in the module and marks where
    // the current one ends.
    std::map<int, std::string> starts;
    int mainTheme = -1, noIntro = -1;
    for (const SongDef& s : music.songs) {
        EXPECT_LT(s.order, info.orders) << s.name;
        EXPECT_TRUE(starts.emplace(s.order, s.name).second) << s.name << " shares its order";
        if (s.name == "Main Theme") mainTheme = s.order;
        if (s.name == "Main Theme - No Intro") noIntro = s.order;
    }
    EXPECT_EQ(noIntro, mainTheme + 1);
    // Each song ends with a jump back to its own start (the intro-less part
    // for the main theme), so it loops and never runs into the next song.
    auto it = starts.begin();
    while (it != starts.end()) {
        auto next = std::next(it);
        int end = next == starts.end() ? info.orders : next->first;
        // The main theme has no jump to check: it runs on into the part without intro, which
        // starts one order later.
        if (it->second == "Main Theme") {
            it = next;
            continue;
        }
        // The jump is expected on the last row of the song's last order. The low half of byte 2 is
        // the effect, 0xB for a position jump, and byte 3 is the order to jump to.
        const uint8_t* cell = CellAt(music, end - 1, 63, 1);
        EXPECT_EQ(cell[2] & 0x0F, 0xB) << it->second;
        EXPECT_EQ(cell[3], it->second == "Main Theme - No Intro" ? noIntro : it->first) << it->second;
        it = next;
    }
}

TEST(Music, TheModulePlayerStartsEverySongWhereTheSongListSays) {
    MusicModule music = BuildMusic(Songs());
    platform::ModuleLoadResult result;
    auto player = platform::ModulePlayer::LoadMemory(music.bytes.data(), music.bytes.size(), &result);
    ASSERT_TRUE(player) << "the module player does not recognise the module";
    ModuleInfo info;
    std::string error;
    ASSERT_TRUE(ReadModule(music.bytes, info, error));
    EXPECT_EQ(player->OrderCount(), info.orders);
    for (const SongDef& s : music.songs) {
        EXPECT_TRUE(player->Play(s.order, true)) << s.name;
        EXPECT_EQ(player->CurrentOrder(), s.order) << s.name;
    }
}

TEST(Music, JukeboxNamesEverySongWithItsOrderInHex) {
    std::vector<SongDef> songs = {{"Goal!", 31}, {"Main Theme - No Intro", 2}};
    std::string xml = JukeboxXml(songs);
    EXPECT_EQ(xml.find("<?"), std::string::npos);
    std::vector<Tag> tags = ReadTags(xml);
    ASSERT_EQ(tags.size(), 2u);
    // Each outer tag holds the name and then the order, so 31 has to come out as 1f, in lower case
    // and without a prefix.
    std::vector<Tag> inner = ReadTags(tags[0].content);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0].content, "Goal!");
    EXPECT_EQ(inner[1].content, "1f");
    EXPECT_EQ(ReadTags(tags[1].content)[0].content, "Main Theme - No Intro");
}
