/*
 * Matches the names of named points against a fixed table to decide which class a course makes
 * from each. HasKey and IsWhole compare without regard to case, and FindNodeKey picks between them
 * for each row after checking the course. HasWord and NumberAfter read what else a name carries,
 * such as marker words or a number. All of it works on the caller's text without copying it.
 */
#include "game/courses/NodeKeys.h"

#include <cctype>
#include <climits>

namespace nodekeys {

namespace {

bool SameLetter(char a, char b) {
    // The casts matter because tolower is undefined for negative values, which a plain char may
    // hold.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool HasKey(std::string_view name, std::string_view key) {
    // Checked first so the loop cannot read past a short name. An empty key fits every name.
    if (name.size() < key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (!SameLetter(name[i], key[i])) return false;
    return true;
}

bool IsWhole(std::string_view name, std::string_view key) {
    // Equal lengths turn the test of the beginning into a test of the whole name.
    return name.size() == key.size() && HasKey(name, key);
}

bool HasWord(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

int NumberAfter(std::string_view name, std::string_view key) {
    // Only the key's length is used; whether the name begins with the key is not tested, so
    // callers check that with HasKey. "FALLOUT12" read after "FALLOUT" gives 12, and a name no
    // longer than the key gives 0.
    if (name.size() <= key.size()) return 0;
    std::string_view rest = name.substr(key.size());
    size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    bool negative = false;
    // Steps over either sign but remembers only a minus, so "+3" and "3" read the same.
    if (i < rest.size() && (rest[i] == '-' || rest[i] == '+')) negative = rest[i++] == '-';
    // Wider than an int, so the product can be tested against the limit before it overflows. The
    // test sees the number without its sign, so -2147483648 gives 0 as well.
    long long value = 0;
    bool any = false;
    for (; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i) {
        any = true;
        value = value * 10 + (rest[i] - '0');
        // A number too long for an int names no slot: it counts as none.
        if (value > INT_MAX) return 0;
    }
    // A lone sign or a letter straight after the key ends here. A written 0 gives the same result,
    // so callers cannot tell it from no number.
    if (!any) return 0;
    return int(negative ? -value : value);
}

namespace {

// Longer keys first where one key begins another ("SAW2" and "SAW" are
// whole names, "BIGGEAR" does not begin with "GEAR").
constexpr NodeKey kKeys[] = {
    {"TIPPER", false, "Tipper", kDizzyRace | kMasterRace, true},
    {"GLUEBIE", false, "Gluebie", kDizzyRace | kMasterRace, true},
    {"CATAPULT", false, "Catapult", kTowerRace | kMasterRace | kTowerArena, false},
    {"TRAPDOOR", false, "TowerTrapdoor", kTowerRace, false},
    {"DRAWBRIDGE", false, "Drawbridge", kTowerRace, false},
    {"MACE", false, "Mace", kTowerRace | kTowerArena, true},
    {"BONK", false, "Bonk", kExpertRace | kMasterRace, true},
    {"FAN", false, "Fan", kExpertRace | kExpertArena, true},
    {"BRIDGE", false, "Bridge", kExpertRace, false},
    {"SAWBLADE", false, "Sawblade", kExpertRace, true},
    {"JUDGE", false, "Judge", kExpertRace, false},
    {"BELL", false, "Bell", kExpertRace, false},
    {"LIFTER", false, "OddLifter", kOddRace, false},
    {"LIFTER", false, "UpLifter", kUpRace | kUpArena, false},
    {"SPEEDCYLINDER", false, "SpeedCylinder", kUpRace, false},
    {"TIMEBUTTON", false, "TimeButton", kUpRace, false},
    {"VAC-IN", false, "VacTube", kUpRace, false},
    {"WOBBLY", false, "Wobbly", kWobblyRace | kWobblyArena, false},
    {"WAVY1", false, "Wavy", kWobblyRace, false},
    {"SPINNY", false, "Spinny", kToobRace | kDizzyArena, false},
    {"ROTATOR", false, "Spinny", kImpossibleRace, false},
    {"LOOPER", false, "Looper", kImpossibleRace, false},
    {"GEAR", false, "Gear", kImpossibleRace | kImpossibleArena, false},
    {"BIGGEAR", false, "Gear", kImpossibleRace, false},
    {"PENDULUM", false, "Pendulum", kImpossibleRace, false},
    {"SAW", true, "Saw", kToobRace, true},
    {"SAW2", true, "SmallSaw", kToobRace, true},
    {"FALLOUT1", false, "Fallout", kToobRace, false},
    {"BLOCKDAWG", false, "BlockDawg", kToobRace | kMasterRace, true},
    {"POPCYLINDER", false, "SkyPopCylinder", kSkyRace | kSkyArena, true},
    {"EDGECYLINDER", false, "SkyPopCylinder", kSkyArena, true},
    {"TRAPDOOR", false, "SkyTrapdoor", kSkyRace, false},
    {"MAGNIFYER", false, "Magnifyer", kSkyRace, true},
    {"POPCYLINDER", false, "MasterPopCylinder", kMasterRace, false},
    {"BBRIDGE", false, "BBridge", kMasterRace, false},
    {"NEONPLATFORM", false, "NeonPlatform", kNeonRace, false},
    {"DFLOOR", false, "DFloor", kNeonRace, false},
    {"TRODE", false, "DFloor", kNeonRace, false},
    {"FLICKRING", false, "DFloor", kNeonArena, false},
};

}  // namespace

const NodeKey* NodeKeyTable(size_t& count) {
    // Taken from the array itself, so adding a row needs no other change.
    count = sizeof kKeys / sizeof kKeys[0];
    return kKeys;
}

// The first row that fits wins, so order matters if two keys of one course can fit the same name.
// The result points into the static table and stays good for the whole run; null means the course
// makes nothing from the point.
const NodeKey* FindNodeKey(std::string_view pointName, Course course) {
    for (const NodeKey& k : kKeys) {
        // The course is tested before the name, which lets one key stand in several rows:
        // "TRAPDOOR2" gives TowerTrapdoor on the Tower race and SkyTrapdoor on the Sky race.
        if ((k.courses & course) == 0) continue;
        // On the Toob race "saw2" fails the "SAW" row because the lengths differ, and goes on to
        // its own row and SmallSaw.
        if (k.whole ? IsWhole(pointName, k.key) : HasKey(pointName, k.key)) return &k;
    }
    return nullptr;
}

}  // namespace nodekeys
