/*
 * Checks the course table against expected values written out by hand, then checks which unlock
 * flag a course sets at three difficulties. Plain fields are compared directly, but a course's
 * extras are checked by running the real template code with a recording loader in place of the
 * real one. That loader is set through a static call, so it must be taken out again before the
 * names it fills go away. Both tests look rows up by race number, which starts at 1, while the
 * expected array starts at 0.
 */
#include "game/courses/CourseTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameApp.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/CourseTemplates.h"

namespace {

using courses::CourseRow;
using courses::CourseRowFor;
using courses::CourseTemplates;
using courses::ExtraKind;

// The race number is not stored here: a row's position in the array stands for it, so rows must
// stay in tournament order.
struct Expected {
    const char* title;
    const char* world;
    const char* key;
    const char* music;
    float r, g, b;
    // -1 stands for a course that unlocks nothing, as with races 1 to 3, 7, 12 and 15.
    int unlock;
    float camera;
    bool last;
    std::vector<std::string> extras;  // "w:" world, "wc:" world and collision, "m:" mesh, "s:" sprite
};

// Recording what each course's templates would load, loading nothing.
std::vector<std::string> Recorded(const CourseRow& row) {
    // The loader below captures this vector by reference, so it must not be called after this
    // function returns.
    std::vector<std::string> names;
    CourseTemplates::SetLoader([&](ExtraKind kind, const char* name) {
        // The kind becomes a prefix so that one string comparison checks both how an extra is
        // loaded and its name. A kind that is none of the first three is tagged "s:".
        const char* tag = kind == ExtraKind::World ? "w:" : kind == ExtraKind::WorldWithCollision ? "wc:"
                          : kind == ExtraKind::Mesh ? "m:" : "s:";
        names.push_back(std::string(tag) + name);
        // Reporting failure leaves the template without a world, which is why World(i) is expected
        // to be null below.
        return false;
    });
    {
        // The inner block destroys the templates while the recording loader is still set.
        CourseTemplates templates;
        templates.Make(nullptr, row.extras);
        // An extra that failed to load still takes up its slot, so the count matches the row even
        // though nothing was loaded.
        EXPECT_EQ(templates.Count(), row.extras.size());
        for (size_t i = 0; i < templates.Count(); ++i) EXPECT_EQ(templates.World(i), nullptr);
    }
    // Without this reset, a later template load in the same test program would write into a vector
    // that no longer exists.
    CourseTemplates::SetLoader(nullptr);
    return names;
}

TEST(CourseTableTest, FifteenCoursesInTournamentOrder) {
    const Expected expected[] = {
        {"WARM-UP RACE", "levels\\level1", "BEGINNERRACE", "Wumbler Nation", 1, 0, 1, -1, 1100, false, {}},
        {"BEGINNER RACE", "levels\\levelcascade", "CASCADERACE", "Cascade Race", 1, 0.75f, 0.25f, -1, 1100, false, {}},
        {"INTERMEDIATE RACE", "levels\\level2", "INTERMEDIATERACE", "Gerbil Groove", 0, 0, 1, -1, 1100, false,
         {"wc:Levels\\Level2-Bridge"}},
        {"DIZZY RACE", "levels\\level3", "DIZZYRACE", "Dizzy!", 0, 1, 0, 1, 1100, false,
         {"wc:Levels\\Level3-Tipper", "wc:Levels\\Level3-WaterWheel", "wc:Levels\\Level3-Swirl",
          "w:Levels\\Level3-Gluebie"}},
        {"TOWER RACE", "levels\\level4", "TOWERRACE", "Happy Rush", 1, 0.75f, 0, 2, 1100, false,
         {"w:Levels\\Level4-Catapult", "w:Levels\\Level4-Drawbridge", "m:Meshes\\YellowLink", "w:Levels\\Level4-Mace",
          "w:Levels\\Level4-Windmill", "m:Meshes\\Chomper", "w:Levels\\Level4-Turret"}},
        {"UP RACE", "levels\\levelup", "UPRACE", "Up Race", 1, 0, 1, 3, 900, false,
         {"w:levels\\levelup-lifter", "w:levels\\levelup-speedcylinder", "w:levels\\levelup-button"}},
        {"NEON RACE", "levels\\leveldark", "NEONRACE", "Neon Theme", 1, 1, 0, -1, 1100, false,
         {"w:Levels\\LevelDark-NeonPlatform", "w:Levels\\LevelDark-DFloor1", "w:Levels\\LevelDark-DFloor2",
          "w:Levels\\LevelDark-DFloor3", "w:Levels\\LevelDark-DFloor4", "w:Levels\\LevelDark-Trode"}},
        {"EXPERT RACE", "levels\\level5", "EXPERTRACE", "Fight!", 1, 0, 0, 4, 1100, false,
         {"wc:Levels\\Level5-Bridge", "m:meshes\\wumbyjudge"}},
        {"ODD RACE", "levels\\level6", "ODDRACE", "Ninja Wumbler", 1, 0.5f, 0, 5, 1100, false, {}},
        {"TOOB RACE", "levels\\level8", "TOOBRACE", "Rodenthood", 0.5f, 0.5f, 1, 6, 1100, false,
         {"w:Levels\\Level8-Spinny", "w:Levels\\Level8-Saw", "w:Levels\\Level8-Fallout", "w:Levels\\Level8-Blockdawg1",
          "w:Levels\\Level8-Blockdawg2"}},
        {"WOBBLY RACE", "levels\\level7", "WOBBLYRACE", "Wumbler Chase", 0.62f, 0.84f, 0.3f, 7, 1100, false,
         {"w:Levels\\Level7-Wobbly1", "w:Levels\\Level7-Wobbly2", "w:Levels\\Level7-Wobbly3", "w:Levels\\Level7-Wobbly4",
          "w:Levels\\Level7-Wobbly5", "w:Levels\\Level7-Wobbly6", "w:Levels\\Level7-Wobbly7"}},
        {"GLASS RACE", "levels\\levelglass", "GLASSRACE", "Glass Theme", 1, 0, 1, -1, 1100, false, {}},
        {"SKY RACE", "levels\\level9", "SKYRACE", "Bucky Break", 0, 0.5f, 1, 8, 1100, false,
         {"m:meshes\\skypillar", "m:meshes\\magnifyingglass", "w:levels\\level9-popcylinder1",
          "w:levels\\level9-popcylinder2", "w:levels\\level9-trapdoor", "s:textures\\clouds.png"}},
        {"MASTER RACE", "levels\\level10", "MASTERRACE", "Master Theme", 0.5f, 0.5f, 0.5f, 9, 1250, false,
         {"wc:Levels\\Level2-Bridge", "wc:Levels\\Level10-2PBridge", "wc:Levels\\Level3-Tipper",
          "w:Levels\\Level10-Bridge1", "w:Levels\\Level10-Bridge2", "w:levels\\level9-popcylinder1",
          "w:levels\\level9-popcylinder2", "w:Levels\\Level8-Blockdawg1", "w:Levels\\Level8-Blockdawg2",
          "w:Levels\\Level4-Catapult", "w:Levels\\Level3-Gluebie"}},
        {"IMPOSSIBLE RACE", "levels\\levelimpossible", "IMPOSSIBLERACE", "Impossible Theme", 1, 0, 0, -1, 1100, true,
         {"w:Levels\\LevelImpossible-Looper", "w:Levels\\LevelImpossible-Gear", "w:Levels\\LevelImpossible-BigGear",
          "w:Levels\\LevelImpossible-Rotator", "w:Levels\\LevelImpossible-Pendulum"}},
    };
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        const CourseRow* row = CourseRowFor(n);
        // This has to be an ASSERT: it ends the test on a null row, where an EXPECT would go on to
        // dereference it.
        ASSERT_NE(row, nullptr);
        const Expected& e = expected[n - 1];
        EXPECT_EQ(row->raceNumber, n);
        // The text fields are C strings, so they are compared by content; a plain equality check
        // would compare addresses.
        EXPECT_STREQ(row->title, e.title);
        EXPECT_STREQ(row->levelWorld, e.world);
        EXPECT_STREQ(row->raceKey, e.key);
        EXPECT_STREQ(row->music, e.music);
        EXPECT_FLOAT_EQ(row->tint.r, e.r);
        EXPECT_FLOAT_EQ(row->tint.g, e.g);
        EXPECT_FLOAT_EQ(row->tint.b, e.b);
        EXPECT_EQ(row->unlockIndex, e.unlock);
        EXPECT_FLOAT_EQ(row->cameraDistance, e.camera);
        EXPECT_EQ(row->lastCourse, e.last);
        // The comparison covers count, order, prefix and exact letter case. Race 3 must record
        // just "wc:Levels\Level2-Bridge", and race 1 must record nothing.
        EXPECT_EQ(Recorded(*row), e.extras);
    }
    // The numbers just outside 1 to 15, and a negative one, must give null and not a neighbouring
    // row.
    EXPECT_EQ(CourseRowFor(0), nullptr);
    EXPECT_EQ(CourseRowFor(16), nullptr);
    EXPECT_EQ(CourseRowFor(-1), nullptr);
}

TEST(CourseTableTest, ACourseUnlocksItsRaceOnlyAboveThePipsqueakDifficulty) {
    for (int difficulty : {GameApp::kPipsqueak, GameApp::kNormal, GameApp::kFrenzied}) {
        for (int n = 1; n <= 15; ++n) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", race " << n);
            // The flags start cleared for each pair of difficulty and race, so a flag found set
            // was set by this one call.
            bool flags[25] = {};
            courses::GrantUnlock(flags, difficulty, *CourseRowFor(n));
            // The races that unlock, by race number, and the flag they set.
            const int unlocks[16] = {-1, -1, -1, -1, 1, 2, 3, -1, 4, 5, 6, 7, -1, 8, 9, -1};
            // Each of the 25 flags is compared, so setting an extra flag fails as surely as
            // missing the right one.
            for (int f = 0; f < 25; ++f) {
                // Race 4 on Normal expects flag 1 and no other. Race 7 has -1, which equals no
                // index, so all its flags must stay clear, as they must for each race on
                // Pipsqueak.
                const bool expected = difficulty != GameApp::kPipsqueak && unlocks[n] == f;
                EXPECT_EQ(flags[f], expected) << "flag " << f;
            }
        }
    }
}

}  // namespace
