/*
 * Builds the whole content set once, then runs the checker over it and over spoiled copies, to see
 * that each kind of damage is reported in the right place. A typical test copies the set, changes
 * one file or world in the copy, checks it and looks up the result by the exact text of section
 * and item, so rewording an item in the checker breaks tests here. The built folder and its result
 * are shared by the suite and must stay as built; damage belongs in a copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "TempFolder.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/ContentChecker.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

using namespace content;
namespace fs = std::filesystem;

namespace {

// The encoder is named only where it is installed; otherwise the builder keeps its default. The
// shared build and the repeated one both take their options from here, so their bytes can be
// compared.
BuildOptions Options() {
    BuildOptions o;
    if (FileExists("/usr/bin/oggenc")) o.oggEncoder = "/usr/bin/oggenc";
    return o;
}

// One build of the whole set, shared by the tests of this file.
class ContentChecker : public testing::Test {
protected:
    // A failed build does not stop the suite here. The result is kept, and the first test reports
    // its errors.
    static void SetUpTestSuite() {
        sBuilt = std::make_unique<TempFolder>();
        sResult = BuildContent(sBuilt->Path() + "/content", Options());
    }
    static void TearDownTestSuite() { sBuilt.reset(); }

    static std::string Built() { return sBuilt->Path() + "/content"; }

    // A copy of the built set to spoil.
    std::string Copy() {
        // The scratch folder belongs to one test's fixture object. Call this once per test: a
        // second call would meet the files of the first copy, and fs::copy would throw.
        std::string to = mScratch.Path() + "/content";
        fs::copy(Built(), to, fs::copy_options::recursive);
        return to;
    }

    static void WriteText(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a check reads it. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string ReadText(const std::string& path) {
        std::vector<uint8_t> bytes;
        ReadFileBytes(path, bytes);
        return std::string(bytes.begin(), bytes.end());
    }

    // Replaces the Warm-Up world in a copy. Tests of other boards write their own files, such as
    // level2 or levelcascade.
    static void WriteWorld(const std::string& root, const WorldDef& world) {
        ContentFolder(root).Write("levels\\level1.meshworld", EncodeMeshWorld(world));
    }

    static inline std::unique_ptr<TempFolder> sBuilt;
    static inline BuildResult sResult;
    TempFolder mScratch;
};

// An item that is not in the report records a test failure and returns false, so a misspelt name
// cannot pass for a check that failed as expected.
bool Failed(const CheckReport& r, const std::string& section, const std::string& what) {
    const CheckItem* item = r.Find(section, what);
    EXPECT_NE(item, nullptr) << "no item " << what << " in " << section;
    return item && !item->ok;
}

}  // namespace

TEST_F(ContentChecker, TheBuiltSetPassesAndListsTheWarmUpBoard) {
    ASSERT_TRUE(sResult.ok) << (sResult.errors.empty() ? "" : sResult.errors[0]);
    CheckReport report = CheckContent(Built());
    EXPECT_TRUE(report.Passed()) << report.Text(false);
    const CheckItem* goal = report.Find("board: Warm-Up race", "N:GOAL can be reached from START1-1");
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->ok);
    // Every sprite the game queues is one item of its section.
    for (const CheckSection& s : report.sections) {
        // "lock.png" is queued twice.
        if (s.title == "start-up: sprites") {
            EXPECT_EQ(s.items.size(), 62u);
        }
    }
}

// One removal has to show twice: the part is missing, and so there is no goal to reach. Only the
// parts of the root's direct children are searched.
TEST_F(ContentChecker, FindsARemovedGoalPart) {
    std::string root = Copy();
    WorldDef world = BuildWarmUpCourse();
    for (WorldNode& leaf : world.root.children)
        std::erase_if(leaf.parts, [](const Part& p) { return p.name == "N:GOAL"; });
    WriteWorld(root, world);
    CheckReport report = CheckContent(root);
    EXPECT_FALSE(report.Passed());
    EXPECT_TRUE(Failed(report, "board: Warm-Up race", "part N:GOAL"));
    EXPECT_TRUE(Failed(report, "board: Warm-Up race", "N:GOAL can be reached from START1-1"));
}

TEST_F(ContentChecker, FindsAGoalThatCannotBeReached) {
    std::string root = Copy();
    WorldDef world = BuildWarmUpCourse();
    // Take away the first ramp: the goal is still there, the way to it is not.
    std::erase_if(world.root.children, [](const WorldNode& leaf) {
        // The ramp is picked by the ground it covers, whatever its height: x from -1000 to -200
        // and z from 1300 to 1400 must lie inside the box. A leaf over x -1100 to -100 and z 1200
        // to 1500 goes; one that ends at x -300 stays.
        Box3 b = leaf.Bounds();
        return b.min.x <= -1000 && b.max.x >= -200 && b.min.z <= 1300 && b.max.z >= 1400;
    });
    WriteWorld(root, world);
    CheckReport report = CheckContent(root);
    const CheckItem* part = report.Find("board: Warm-Up race", "part N:GOAL");
    ASSERT_NE(part, nullptr);
    // The goal itself must still pass, which shows that the next failure comes from the broken way
    // and not from a missing part.
    EXPECT_TRUE(part->ok);
    EXPECT_TRUE(Failed(report, "board: Warm-Up race", "N:GOAL can be reached from START1-1"));
    // The removed leaf was also the floor under a safe spot, so this item fails along with the way
    // to the goal.
    EXPECT_TRUE(Failed(report, "board: Warm-Up race", "every safe spot has floor below"));
}

TEST_F(ContentChecker, FindsWhatIsMissingFromTheStartUpSet) {
    // One way to spoil a copy, given its root folder, and the section and item that must fail
    // because of it.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
        const char* section;
        const char* item;
    };
    // Files are named as they lie on disk, items as the report spells them: removing
    // /meshes/sphere.mesh has to fail Meshes\Sphere.
    const Case cases[] = {
        {"a sprite", [](const std::string& r) { fs::remove(r + "/textures/star.png"); }, "start-up: sprites", "star.png"},
        {"a sound", [](const std::string& r) { fs::remove(r + "/sounds/roll.wav"); }, "start-up: sounds", "sounds\\roll"},
        {"a mesh", [](const std::string& r) { fs::remove(r + "/meshes/sphere.mesh"); }, "start-up: meshes", "Meshes\\Sphere"},
        {"a font page", [](const std::string& r) { fs::remove(r + "/fonts/showcardgothic72/data1.png"); },
         "start-up: fonts", "fonts\\showcardgothic72 page 1"},
        {"a screen picture", [](const std::string& r) { fs::remove(r + "/textures/ranks/7.jpg"); }, "screens: pictures",
         "textures\\ranks\\7.jpg"},
        {"a song",
         [](const std::string& r) {
             std::string xml = ReadText(r + "/jukebox.xml");
             size_t at = xml.find("<SONG><NAME>Goal!");
             // Erases the whole line with its line end: a song at 100 whose newline is at 140
             // loses 140 - 100 + 1 = 41 characters.
             xml.erase(at, xml.find('\n', at) - at + 1);
             WriteText(r + "/jukebox.xml", xml);
         },
         "start-up: outside the queue", "song \"Goal!\""},
        {"a declaration in the race data",
         [](const std::string& r) {
             // The data behind the declaration stays as built, so the declaration alone has to
             // make the race fail.
             WriteText(r + "/racedata.xml", "<?xml version=\"1.0\"?>\n" + ReadText(r + "/racedata.xml"));
         },
         "race data", "BEGINNERRACE"},
        {"the sign's third part",
         [](const std::string& r) {
             // The replacement is encoded like any other world and has its one node, but only two
             // parts, so it is the count that fails.
             WorldDef sign;
             Part p;
             p.name = "sign";
             Shaper(p).Box({0, 0, 0}, {1, 1, 1});
             sign.root.parts = {p, p};
             ContentFolder(r).Write("levels\\popupsign.meshworld", EncodeMeshWorld(sign));
         },
         "start-up: mesh worlds", "Levels\\PopupSign is one node of at least three parts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so that damage from one case cannot make the next one
        // fail.
        TempFolder scratch;
        std::string root = scratch.Path() + "/content";
        fs::copy(Built(), root, fs::copy_options::recursive);
        c.spoil(root);
        CheckReport report = CheckContent(root);
        EXPECT_FALSE(report.Passed());
        EXPECT_TRUE(Failed(report, c.section, c.item));
    }
}

TEST_F(ContentChecker, FindsASafeSpotInTheAir) {
    std::string root = Copy();
    // One item covers all the safe spots, so lifting a single one by 300 must be enough to fail
    // it.
    WorldDef world = BuildWarmUpCourse();
    for (NamedPointDef& p : world.points)
        if (p.name == "SAFESPOT03") p.position.y += 300;
    WriteWorld(root, world);
    EXPECT_TRUE(Failed(CheckContent(root), "board: Warm-Up race", "every safe spot has floor below"));
}

TEST_F(ContentChecker, FindsAMissingOrStrayCameraRail) {
    // These cases change the world in memory before it is encoded, so they take the definition and
    // not a folder.
    struct Case {
        const char* name;
        std::function<void(WorldDef&)> spoil;
        const char* item;
    };
    // The written return type matters: without it the lambda would return a copy, and edits would
    // never reach the world. A course with no rail records a failure and gets an empty path, so
    // that there is still something to refer to.
    auto rail = [](WorldDef& w) -> PathDef& {
        for (PathDef& p : w.paths)
            if (p.name == "CAMERALOCUS") return p;
        ADD_FAILURE() << "the course has no rail";
        return w.paths.emplace_back();
    };
    // The first two cases fail the same item, because a single point does not count as a rail. The
    // third keeps the path but moves its fourth point 600 sideways, so the item about its course
    // fails instead.
    const Case cases[] = {
        {"no rail", [](WorldDef& w) { w.paths.clear(); }, "path CAMERALOCUS"},
        {"a rail of one point", [&](WorldDef& w) { rail(w).points.resize(1); }, "path CAMERALOCUS"},
        {"a rail beside the course", [&](WorldDef& w) { rail(w).points[3].x += 600; },
         "CAMERALOCUS runs over the course"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder scratch;
        std::string root = scratch.Path() + "/content";
        fs::copy(Built(), root, fs::copy_options::recursive);
        WorldDef world = BuildWarmUpCourse();
        c.spoil(world);
        WriteWorld(root, world);
        // The checker reads the folder, so the changed world has to be written before this call.
        CheckReport report = CheckContent(root);
        EXPECT_FALSE(report.Passed());
        EXPECT_TRUE(Failed(report, "board: Warm-Up race", c.item));
    }
    // A rail whose name differs only in case is still the rail.
    std::string root = Copy();
    WorldDef world = BuildWarmUpCourse();
    rail(world).name = "CameraLocus";
    WriteWorld(root, world);
    CheckReport report = CheckContent(root);
    EXPECT_TRUE(report.Passed()) << report.Text(false);
    // The required rail replaces the optional one every race may have.
    int rails = 0;
    // The title is compared as a prefix, so an item repeated in another section whose title begins
    // the same way would be counted too.
    for (const CheckSection& s : report.sections)
        for (const CheckItem& i : s.items)
            if (s.title.rfind("board: Warm-Up race", 0) == 0)
                if (i.what == "path CAMERALOCUS") ++rails;
    EXPECT_EQ(rails, 1);
}

TEST_F(ContentChecker, TheSetBuildsToTheSameBytesEveryTime) {
    TempFolder again;
    BuildResult second = BuildContent(again.Path() + "/content", Options());
    ASSERT_TRUE(second.ok);
    // Equal lists, order included, let the loop below walk one of them and still cover both
    // builds.
    ASSERT_EQ(second.files, sResult.files);
    for (const std::string& f : second.files) {
        std::vector<uint8_t> a, b;
        ASSERT_TRUE(ReadFileBytes(Built() + "/" + f, a)) << f;
        ASSERT_TRUE(ReadFileBytes(again.Path() + "/content/" + f, b)) << f;
        // Comparing inside EXPECT_TRUE keeps a failure down to the file's name; EXPECT_EQ would
        // print bytes of both files.
        EXPECT_TRUE(a == b) << f << " differs between two builds";
    }
}

TEST_F(ContentChecker, NamesOnDiskAreLowerCase) {
    for (const auto& entry : fs::recursive_directory_iterator(Built())) {
        // The folder's own path is cut off first, since capitals in it say nothing about the set.
        // A name is right when DiskName leaves it unchanged.
        std::string rel = entry.path().string().substr(Built().size());
        EXPECT_EQ(rel, DiskName(rel)) << rel;
    }
}

TEST_F(ContentChecker, TheCourseBoardsListWhatTheirCodeLooksFor) {
    CheckReport report = CheckContent(Built());
    for (int n = 1; n <= 8; ++n) {
        // Finding the item shows that the checker looks for this bumper, and its ok flag shows
        // that the world has it.
        const CheckItem* bumper = report.Find("board: Beginner race", "part N:BUMPER" + std::to_string(n));
        ASSERT_NE(bumper, nullptr) << n;
        EXPECT_TRUE(bumper->ok) << n;
    }
    const CheckItem* asked = report.Find("board: Intermediate race", "CreateObject makes objects of");
    ASSERT_NE(asked, nullptr);
    // The whole detail is compared, so a further object name in it would fail the test.
    EXPECT_EQ(asked->detail, "BRIDGE");
    const CheckItem* deck = report.Find("board: Intermediate race", "part N:BRIDGE in Levels\\Level2-Bridge");
    ASSERT_NE(deck, nullptr);
    EXPECT_TRUE(deck->ok);
    for (const char* board : {"board: Beginner race", "board: Intermediate race"})
        for (const char* start : {"START1-1", "START2-1", "START2-2"}) {
            // The game mode's starts count as well as the first: both boards are checked from
            // three starts, six ways in all.
            const CheckItem* goal = report.Find(board, std::string("N:GOAL can be reached from ") + start);
            ASSERT_NE(goal, nullptr) << board << " " << start;
            EXPECT_TRUE(goal->ok) << board << " " << start;
        }
}

TEST_F(ContentChecker, TheIntermediateGoalIsReachedOnlyOverTheLoweredBridge) {
    // Without its BRIDGE point the bridge stands nowhere: the gap cuts the
    // course in two.
    std::string root = Copy();
    WorldDef world = BuildIntermediateCourse();
    std::erase_if(world.points, [](const NamedPointDef& p) { return p.name == "BRIDGE"; });
    ContentFolder(root).Write("levels\\level2.meshworld", EncodeMeshWorld(world));
    CheckReport report = CheckContent(root);
    // The dots belong to the item's text and have to match like the rest of it.
    EXPECT_TRUE(Failed(report, "board: Intermediate race", "point BRIDGE..."));
    EXPECT_TRUE(Failed(report, "board: Intermediate race", "N:GOAL can be reached from START1-1"));
}

TEST_F(ContentChecker, FailsOnAPointThatNothingClaims) {
    // A misspelt bumper point, say, would silently make nothing.
    std::string root = Copy();
    WorldDef world = BuildBeginnerCourse();
    world.AddPoint("BUMPR3", {0, 0, 500});
    world.AddPoint("SIGN-TARPIT", {0, 0, 600});  // the board's own spawner takes this one
    ContentFolder(root).Write("levels\\levelcascade.meshworld", EncodeMeshWorld(world));
    CheckReport report = CheckContent(root);
    EXPECT_TRUE(Failed(report, "board: Beginner race", "point BUMPR3 is claimed"));
    // This point has an owner and gets no item under that name, so a null result is the right one.
    // The single failure counted below then has to be the misspelt point.
    EXPECT_EQ(report.Find("board: Beginner race", "point SIGN-TARPIT is claimed"), nullptr);
    EXPECT_EQ(report.Failures(), 1) << report.Text(false);
}

TEST_F(ContentChecker, ReadsCourseWorldsWithTheGamesOwnReader) {
    // A world cut short is refused by the game, and so by the check.
    std::string root = Copy();
    std::vector<uint8_t> bytes = EncodeMeshWorld(BuildIntermediateCourse());
    // Only the tail is lost, so a check that looked just at the start of the file would still
    // accept it.
    bytes.resize(bytes.size() - 7);
    ContentFolder(root).Write("levels\\level2.meshworld", bytes);
    CheckReport report = CheckContent(root);
    const CheckItem* world = report.Find("board: Intermediate race", "world levels\\level2");
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->ok);
    // Comparing the reason keeps another failure, such as a file that is not there, from passing
    // for a refusal.
    EXPECT_EQ(world->detail, "the game's reader refuses it");
}
