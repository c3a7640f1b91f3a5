/*
 * Checks how the names of course points are matched to keys and turned into the classes they make.
 * The first tests take the matching helpers one at a time: a key at the start of a name, a key as
 * the whole name, a marker word anywhere, and the number behind a key. The last test runs
 * FindNodeKey, which also takes the course into account, so one name can give different classes or
 * none. The tables are plain data and share no state, so a new case is one more row.
 */
#include "game/courses/NodeKeys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    const char* key;
    bool prefix;  // HasKey
    bool whole;   // IsWhole
};

// An empty key starts any name but is not the whole of "anything"; an empty name does not start
// with "BRIDGE".
TEST(NodeKeysTest, KeysMatchTheStartOfANameInAnyCaseAndWholeNamesOnlyWhole) {
    const KeyCase cases[] = {
        {"TRAPDOOR", "TRAPDOOR", true, true},
        {"trapdoor2", "TRAPDOOR", true, false},
        {"TrapDoor", "TRAPDOOR", true, true},
        {"TRAPDOO", "TRAPDOOR", false, false},    // shorter than the key
        {"XTRAPDOOR", "TRAPDOOR", false, false},  // the key is at the start only
        {"SAW", "SAW", true, true},
        {"saw2", "SAW2", true, true},
        {"SAW2", "SAW", true, false},             // "SAW" does not take the small saw
        {"SAW3", "SAW2", false, false},
        {"SAWX", "SAW", true, false},
        {"BRIDGE(NOCOLLIDE)", "BRIDGE", true, false},
        {"", "BRIDGE", false, false},
        {"anything", "", true, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.key);
        EXPECT_EQ(nodekeys::HasKey(c.name, c.key), c.prefix);
        EXPECT_EQ(nodekeys::IsWhole(c.name, c.key), c.whole);
    }
}

// Unlike the keys, marker words must match in case, and they may lie inside a longer word.
TEST(NodeKeysTest, MarkerWordsAreFoundAnywhereWithTheirCase) {
    struct WordCase {
        const char* name;
        const char* word;
        bool found;
    } cases[] = {
        {"FANSUPER", "UP", true},  // "UP" is inside "SUPER"
        {"FANSUPER", "SUPER", true},
        {"FANsuper", "SUPER", false},
        {"BRIDGE(NOCOLLIDE)", "(NOCOLLIDE)", true},
        {"BRIDGE(nocollide)", "(NOCOLLIDE)", false},
        {"SAWBLADE1", "1", true},
        {"SAWBLADE1", "2", false},
        {"BRIDGENEG2", "NEG", true},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.word);
        EXPECT_EQ(nodekeys::HasWord(c.name, c.word), c.found);
    }
}

// Reading starts right behind the key and stops at the first character that is not part of the
// number: "07b" gives 7, with the leading zero ignored. A result of 0 can mean no digits or too
// many, so callers can't tell these from a written 0. A minus sign is accepted.
TEST(NodeKeysTest, TheNumberAfterAKeyIsDecimalAndNoneGivesZero) {
    struct NumberCase {
        const char* name;
        const char* key;
        int number;
    } cases[] = {
        {"LIFTER3", "LIFTER", 3},
        {"LIFTER", "LIFTER", 0},
        {"LIFTERX", "LIFTER", 0},
        {"POPCYLINDER16", "POPCYLINDER", 16},
        {"POPCYLINDER07b", "POPCYLINDER", 7},
        {"N:BUMPER8", "N:BUMPER", 8},
        {"N:BUMPER-1", "N:BUMPER", -1},
        {"N:BUMPER99999999999999", "N:BUMPER", 0},  // too long to be a slot
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nodekeys::NumberAfter(c.name, c.key), c.number);
    }
}

}  // namespace

namespace {

// The saws are matched as whole names, otherwise "SAW" would also claim "SAW2", "SAW22" and
// "SAWX". Others, such as "TRAPDOOR1" and "LIFTER2", may carry a number behind their key. The
// course chooses between classes that share a key: "POPCYLINDER3" differs between the Master and
// Sky races.
TEST(NodeKeysTest, EachCoursesPointsMakeTheirOwnClasses) {
    using namespace nodekeys;
    struct Case {
        const char* point;
        Course course;
        const char* makes;  // null: nothing
    } cases[] = {
        {"trapdoor", kTowerRace, "TowerTrapdoor"},  // lower case on the Tower race
        {"TRAPDOOR1", kSkyRace, "SkyTrapdoor"},
        {"LIFTER2", kUpRace, "UpLifter"},
        {"LIFTER", kOddRace, "OddLifter"},
        {"SAW", kToobRace, "Saw"},
        {"SAW2", kToobRace, "SmallSaw"},
        {"SAWX", kToobRace, nullptr},  // neither "SAW" nor "SAW2"
        {"SAW22", kToobRace, nullptr},
        {"FANSUPER1", kExpertRace, "Fan"},
        {"POPCYLINDER3", kMasterRace, "MasterPopCylinder"},
        {"POPCYLINDER3", kSkyRace, "SkyPopCylinder"},
        {"BIGGEAR(TOUCH)", kImpossibleRace, "Gear"},
        {"ROTATOR2", kImpossibleRace, "Spinny"},
        {"TIPPER1", kTowerRace, nullptr},  // not a Tower object
        {"START1-1", kDizzyRace, nullptr},
        {"BBRIDGE1", kMasterRace, "BBridge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const NodeKey* key = FindNodeKey(c.point, c.course);
        if (c.makes == nullptr) {
            EXPECT_EQ(key, nullptr);
        } else {
            // This has to be an ASSERT, since the next line reads through the pointer.
            ASSERT_NE(key, nullptr);
            EXPECT_STREQ(key->className, c.makes);
        }
    }
    // "UP" is found inside "SUPER": the super fan starts at once.
    EXPECT_TRUE(HasWord("FANSUPER1", "UP"));
}

}  // namespace
