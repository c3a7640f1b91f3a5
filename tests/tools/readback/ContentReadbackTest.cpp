// The built content read back through the game's own readers, with the
// values the builder wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BuiltContent.h"
#include "framework/audio/OggDecoder.h"
#include "framework/audio/WavFile.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshData.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/FontDescription.h"
#include "framework/util/XmlReader.h"
#include "platform/AudioModulePlayer.h"
#include "platform/Image.h"
#include "tools/content/Audio.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/ContentNames.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/Models.h"
#include "tools/content/Pictures.h"
#include "tools/content/SoundRecipes.h"

namespace {

// The expected values come mostly from the builder's own functions, which the tests call again in
// memory and compare field by field with what the runtime readers make of the files on disk. Names
// lead the way: a model, font, picture or sound supplies the name, Bytes or World fetches the
// built item, and a reader turns it into runtime objects. Counts are asserted before the loops
// that index two lists side by side, so a mismatch ends the test instead of reading past an end.
// The build is requested once for the suite, ahead of its first test.
class ContentReadback : public testing::Test {
protected:
    static void SetUpTestSuite() { readback::Built(); }

    static std::vector<uint8_t> Bytes(const std::string& name) { return readback::Bytes(name); }
    static std::unique_ptr<MeshWorld> World(const std::string& name) { return readback::World(name); }
};

// Flattens the tree into one list, in the order ForEachNode visits the nodes; nodes without mData
// add nothing. The pointers are borrowed from the nodes, so the world must outlive the list.
std::vector<const MeshPart*> PartsOf(MeshWorld& world) {
    std::vector<const MeshPart*> out;
    world.ForEachNode([&](MeshWorld& node) {
        if (node.mData)
            for (auto& part : node.mData->mParts) out.push_back(part.get());
    });
    return out;
}

}  // namespace

TEST_F(ContentReadback, TheBuildSucceeded) {
    const content::BuildResult& result = readback::Built().result;
    // The message is put together only on failure, and a failed build may have listed no error,
    // hence the check before errors[0].
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
}

TEST_F(ContentReadback, MeshesReadWithTheirPartsAndStrips) {
    for (const content::MeshModel& model : content::BuildMeshes()) {
        SCOPED_TRACE(model.name);
        MeshData data(nullptr);
        ASSERT_TRUE(data.ReadBinaryBytes(Bytes(model.name + ".mesh")));
        // Fatal on purpose: the loop below indexes mParts with the model's count.
        ASSERT_EQ(data.mParts.size(), model.parts.size());
        // Strips share no vertices in the file, so the total is the plain sum over them: strips of
        // 4 and 6 vertices must give a VertexCount of 10.
        size_t vertices = 0;
        for (size_t i = 0; i < model.parts.size(); ++i) {
            const MeshPart& part = *data.mParts[i];
            EXPECT_STREQ(part.Name(), model.parts[i].name.c_str());
            EXPECT_EQ(part.mStrips.size(), model.parts[i].strips.size());
            EXPECT_EQ(part.StripTriangleTotal(), model.parts[i].TriangleCount());
            // Materials run parallel to parts, so material i belongs to part i.
            EXPECT_EQ(data.Materials()[i].textureName, model.parts[i].material.texture);
            for (const content::Strip& s : model.parts[i].strips) vertices += s.vertices.size();
        }
        EXPECT_EQ(size_t(data.VertexCount()), vertices);
    }
}

TEST_F(ContentReadback, ObjectWorldsReadAsOneLeafWithTheirEventParts) {
    for (const content::WorldModel& model : content::BuildObjectWorlds()) {
        SCOPED_TRACE(model.name);
        std::unique_ptr<MeshWorld> world = World(model.name);
        // With no children the root is the sole node, which is why the order PartsOf returns can
        // be matched index by index with root.parts.
        EXPECT_FALSE(world->mHasChildren);
        std::vector<const MeshPart*> parts = PartsOf(*world);
        ASSERT_EQ(parts.size(), model.world.root.parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_STREQ(parts[i]->Name(), model.world.root.parts[i].name.c_str());
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "N:MOUSETRAP" gives true, a name with "N:" further in gives false. The
            // reader's event flag must agree with it both ways.
            EXPECT_EQ(parts[i]->mEvent, model.world.root.parts[i].name.rfind("N:", 0) == 0);
        }
    }
    std::unique_ptr<MeshWorld> trap = World("Levels\\MouseTrap");
    std::vector<MeshPart*> found;
    trap->FindParts("N:MOUSETRAP", found);
    // Exactly one, so a missing part and a doubled one both fail.
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(ContentReadback, CollisionFilesMatchWhatTheGameBuildsFromTheWorld) {
    for (const content::WorldModel& model : content::BuildObjectWorlds()) {
        // Just the models flagged for it have a collision file to compare.
        if (!model.writeCollision) continue;
        SCOPED_TRACE(model.name);
        std::unique_ptr<MeshWorld> visual = World(model.name);
        // Two routes to the same data: this one is derived from the visual world, the next is read
        // from the stored file. They must agree part for part and triangle for triangle, in the
        // same order.
        MeshCollision built(*visual);
        MeshCollision read(nullptr);
        ASSERT_TRUE(read.ReadCollisionBytes(Bytes(model.name + ".meshcollision")));
        // Both sides are dereferenced below, so a null on either has to stop the test here.
        ASSERT_TRUE(read.mData && built.mData);
        ASSERT_EQ(read.mData->mParts.size(), built.mData->mParts.size());
        for (size_t p = 0; p < read.mData->mParts.size(); ++p) {
            const MeshPart& a = *read.mData->mParts[p];
            const MeshPart& b = *built.mData->mParts[p];
            EXPECT_STREQ(a.Name(), b.Name());
            EXPECT_EQ(a.mEvent, b.mEvent);
            EXPECT_EQ(a.mHidden, b.mHidden);
            ASSERT_EQ(a.mTriangles.size(), b.mTriangles.size());
            for (size_t t = 0; t < a.mTriangles.size(); ++t)
                for (int k = 0; k < 3; ++k) {
                    // The two sides were computed separately, so floats are compared within a few
                    // units in the last place instead of bit for bit.
                    EXPECT_FLOAT_EQ(a.mTriangles[t].v[k].x, b.mTriangles[t].v[k].x);
                    EXPECT_FLOAT_EQ(a.mTriangles[t].v[k].ny, b.mTriangles[t].v[k].ny);
                }
        }
    }
}

TEST_F(ContentReadback, WarmUpCourseHasItsPointsPartsAndFloorUnderEveryStart) {
    content::WorldDef def = content::BuildWarmUpCourse();
    std::unique_ptr<MeshWorld> world = World("levels\\level1");
    EXPECT_TRUE(world->mHasChildren);
    ASSERT_EQ(world->mWorldData->mPoints.size(), def.points.size());
    for (size_t i = 0; i < def.points.size(); ++i) {
        const NamedPoint& p = world->mWorldData->mPoints[i];
        EXPECT_EQ(p.mName, def.points[i].name);
        EXPECT_FLOAT_EQ(p.mPosition.x, def.points[i].position.x);
        EXPECT_FLOAT_EQ(p.mPosition.y, def.points[i].position.y);
        // The world keeps this flag as a number, the definition as a bool, so it is reduced to
        // true or false first.
        EXPECT_EQ(p.mHasMaterial != 0, def.points[i].hasMaterial);
    }
    EXPECT_EQ(world->mWorldData->mLights.size(), def.lights.size());
    bool found = false;
    // The returned position is ignored; the flag alone tells whether the lookup succeeded.
    world->FindPoint("start1-1", &found);
    EXPECT_TRUE(found) << "points are found without regard to case";
    std::vector<MeshPart*> goal, goalLower, limit;
    world->FindParts("N:GOAL", goal);
    // Unlike points, parts are matched with case: "N:GOAL" finds one part and "n:goal" must find
    // none.
    world->FindParts("n:goal", goalLower);
    world->FindParts("E:LIMIT", limit);
    ASSERT_EQ(goal.size(), 1u);
    // The goal is an event part that stays visible, while the limit part is hidden.
    EXPECT_TRUE(goal[0]->mEvent);
    EXPECT_FALSE(goal[0]->mHidden);
    EXPECT_TRUE(goalLower.empty());
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_TRUE(limit[0]->mHidden);

    // The game's own sweep finds the floor under every start and safe spot,
    // which it would not if a floor faced away from the ball.
    MeshCollision collision(*world);
    for (const content::NamedPointDef& p : def.points) {
        // Other named points need no floor beneath them, so they are passed over.
        if (p.name.rfind("START", 0) != 0 && p.name.rfind("SAFESPOT", 0) != 0) continue;
        // The cast starts 40 above the point and goes straight down with a sphere of radius 1,
        // whose centre stops 1 above a flat floor. For a point at height 0 the expected result is
        // 1, and anything from -1 to 3 passes, which leaves room for slopes and small offsets.
        Vec3 from(p.position.x, p.position.y + 40, p.position.z);
        Vec3 hit = collision.SphereCast(from, Vec3(0, -1, 0), 1.0f);
        EXPECT_NEAR(hit.y, p.position.y + 1.0f, 2.0f) << p.name;
    }
}

TEST_F(ContentReadback, WarmUpCameraRailIsFoundAsTheGamesSplineOverTheCourse) {
    content::WorldDef def = content::BuildWarmUpCourse();
    const content::PathDef* written = nullptr;
    for (const content::PathDef& p : def.paths)
        if (p.name == "CAMERALOCUS") written = &p;
    ASSERT_NE(written, nullptr);
    std::unique_ptr<MeshWorld> world = World("levels\\level1");
    // The board asks for the rail by its name in any case.
    SplinePath* rail = world->FindPath("CameraLocus");
    ASSERT_NE(rail, nullptr);
    ASSERT_EQ(rail->PointCount(), int(written->points.size()));
    // Without a segment there would be no curve to sample further down.
    ASSERT_GE(rail->SegmentCount(), 1);
    for (size_t i = 0; i < written->points.size(); ++i) {
        // First the control points themselves are checked in plan; the curve between them is
        // sampled afterwards.
        EXPECT_FLOAT_EQ(rail->X()[i], written->points[i].x);
        EXPECT_FLOAT_EQ(rail->Z()[i], written->points[i].z);
    }
    // Between its points too, the spline the game builds keeps over floor a
    // ball can roll on, well above the kill zone.
    MeshCollision collision(*world);
    // The curve parameter counts points: 0 is the first and PointCount() - 1 the last. Steps of
    // 0.05 give about 20 samples between neighbours, so a rail of 5 points gets about 80.
    const float last = float(rail->PointCount() - 1);
    for (float u = 0; u <= last; u += 0.05f) {
        Vec3 p = rail->PointAt(u);
        // Just the rail's x and z are used. Casting from a fixed height of 500 finds the course
        // below whatever height the rail itself has.
        Vec3 hit = collision.SphereCast(Vec3(p.x, 500, p.z), Vec3(0, -1, 0), 1.0f);
        EXPECT_GT(hit.y, -200.0f) << "rail at u = " << u << " (" << p.x << ", " << p.z << ") is beside the course";
    }
}

TEST_F(ContentReadback, FontsReadWithEveryGlyphAndTheirPages) {
    for (const content::GameFont& f : content::GameFonts()) {
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> bytes = Bytes(std::string(f.name) + "\\font.description");
        FontDescription description;
        std::string error;
        ASSERT_TRUE(ParseFontDescription(bytes.data(), bytes.size(), description, error)) << error;
        EXPECT_EQ(description.glyphs.size(), 95u);
        // The description decides which pages are requested, numbered from 0: a pageCount of 2
        // asks for data0.png and data1.png.
        for (int p = 0; p < description.pageCount; ++p) {
            std::vector<uint8_t> page = Bytes(std::string(f.name) + "\\data" + std::to_string(p) + ".png");
            platform::Image image;
            ASSERT_TRUE(platform::DecodeImage(page.data(), page.size(), image, &error)) << error;
            EXPECT_TRUE(image.hasAlpha);
        }
    }
}

TEST_F(ContentReadback, PicturesDecodeAtTheSizesTheyWerePainted) {
    content::TextRenderer text;
    // Painting the pictures needs an open font, so this has to succeed before PaintPictures is
    // called.
    ASSERT_TRUE(text.Open(content::FindDefaultFont()));
    for (const content::Picture& picture : content::PaintPictures(text)) {
        SCOPED_TRACE(picture.name);
        // Pictures go by the game's name for them; TextureDiskName turns that into the name used
        // in the built folder.
        std::vector<uint8_t> bytes = Bytes(content::TextureDiskName(picture.name));
        platform::Image image;
        std::string error;
        ASSERT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), image, &error)) << error;
        // The pictures are painted again to learn their sizes; width and height are compared, not
        // pixels.
        EXPECT_EQ(int(image.width), picture.canvas.Width());
        EXPECT_EQ(int(image.height), picture.canvas.Height());
    }
}

TEST_F(ContentReadback, SoundsAreSixteenBitPcmTheMixerTakes) {
    for (const content::SoundRecipe& r : content::SoundRecipes()) {
        SCOPED_TRACE(r.name);
        std::string path = readback::Folder() + "/" + content::DiskName(r.name);
        // Which file exists depends on whether the encoder was there at build time, so the folder
        // is asked first and .wav is expected otherwise.
        if (content::FileExists(path + ".ogg")) {
            // The one sound made with the Vorbis encoder, when it is there.
            DecodedSound sound;
            ASSERT_TRUE(DecodeOggVorbis(Bytes(std::string(r.name) + ".ogg"), &sound));
            // Synthesize returns samples and the decoded length is in bytes, two per sample. The
            // encoded sound gets a margin of 4096 bytes, or 2048 samples, where the .wav below
            // must match exactly.
            EXPECT_NEAR(double(sound.pcm.size()), double(content::Synthesize(r).size() * 2), 4096.0);
            continue;
        }
        std::vector<uint8_t> bytes = Bytes(std::string(r.name) + ".wav");
        WavSamples samples;
        ASSERT_EQ(ParseWav(bytes, &samples), WavError::None);
        // Format tag 1 is uncompressed PCM in the WAV format.
        EXPECT_EQ(samples.formatTag, 1);
        EXPECT_EQ(samples.size, content::Synthesize(r).size() * 2);
    }
}

TEST_F(ContentReadback, SongListAndRaceDataReadThroughTheGamesTagReader) {
    std::vector<uint8_t> bytes = Bytes(content::kMusicModule);
    auto player = platform::ModulePlayer::LoadMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(player);
    std::vector<uint8_t> jukebox = Bytes(content::kJukebox);
    // The copy into a string adds the terminating zero that c_str() promises; the raw bytes carry
    // no such guarantee.
    std::string text(jukebox.begin(), jukebox.end());
    XmlReader reader;
    reader.OpenText(text.c_str());
    size_t songs = 0;
    while (auto tag = reader.NextTag()) {
        ASSERT_TRUE(tag->NameIs("SONG"));
        XmlReader inner;
        inner.OpenText(tag->Content());
        std::string name;
        // Stays -1 when a song has no HEX tag.
        int order = -1;
        while (auto t = inner.NextTag()) {
            if (t->NameIs("NAME")) name = t->Content();
            // Orders are written in base 16, so "10" means order 16.
            if (t->NameIs("HEX")) order = int(std::strtol(t->Content(), nullptr, 16));
        }
        // Stops on a surplus song before SongNames() is indexed past its end; a shortage is caught
        // by the count after the loop.
        ASSERT_LT(songs, content::SongNames().size());
        EXPECT_EQ(name, content::SongNames()[songs]);
        // Starting the song ties the list to the module: its order has to be one the player
        // accepts.
        EXPECT_TRUE(player->Play(order, false)) << name;
        ++songs;
    }
    EXPECT_EQ(songs, content::SongNames().size());

    std::vector<uint8_t> race = Bytes(content::kRaceData);
    std::string raceText(race.begin(), race.end());
    XmlReader races;
    races.OpenText(raceText.c_str());
    size_t keys = 0;
    while (auto tag = races.NextTag()) {
        ASSERT_LT(keys, content::RaceKeys().size());
        // Tags must come in the order of RaceKeys(), as they are matched by position.
        EXPECT_TRUE(tag->NameIs(content::RaceKeys()[keys]));
        XmlReader inner;
        inner.OpenText(tag->Content());
        // Remains false if TIME is absent, and text that isn't a number also fails, since atof
        // gives 0 for it.
        bool time = false;
        while (auto t = inner.NextTag())
            if (t->NameIs("TIME")) time = std::atof(t->Content()) > 0;
        EXPECT_TRUE(time) << content::RaceKeys()[keys];
        ++keys;
    }
    // A literal count, because the loop proves only that there are no more tags than keys. Adding
    // a race means changing this number too.
    EXPECT_EQ(keys, 15u);
}
