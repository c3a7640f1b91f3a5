#pragma once
// How course code reads the names of named points and parts. A key is the
// start of a name over the key's length, in any case ("TRAPDOOR" takes
// "trapdoor2"); a few keys must be the whole name ("SAW", "SAW2"). Marker
// words inside a name ("SLOW", "SUPER", "UP", "NEG", "TOUCH", "1", "2",
// "(NOCOLLIDE)") are found case-sensitively anywhere, so "UP" is also in
// "SUPER". A number after a key is decimal; no digits give 0.

#include <cstddef>
#include <string_view>

namespace nodekeys {

// The name begins with the key, in any case.
bool HasKey(std::string_view name, std::string_view key);
// The name is the key, in any case.
bool IsWhole(std::string_view name, std::string_view key);
// The word occurs in the name, case included.
bool HasWord(std::string_view name, std::string_view word);
// The decimal number that follows the key's length in the name (a sign and
// digits, as far as they go); 0 when none follows or it does not fit.
int NumberAfter(std::string_view name, std::string_view key);

// The courses that make objects from named points.
enum Course : unsigned {
    kDizzyRace = 1u << 0,
    kTowerRace = 1u << 1,
    kUpRace = 1u << 2,
    kNeonRace = 1u << 3,
    kExpertRace = 1u << 4,
    kOddRace = 1u << 5,
    kToobRace = 1u << 6,
    kWobblyRace = 1u << 7,
    kSkyRace = 1u << 8,
    kMasterRace = 1u << 9,
    kImpossibleRace = 1u << 10,
    kDizzyArena = 1u << 11,
    kTowerArena = 1u << 12,
    kUpArena = 1u << 13,
    kNeonArena = 1u << 14,
    kExpertArena = 1u << 15,
    kWobblyArena = 1u << 16,
    kSkyArena = 1u << 17,
    kImpossibleArena = 1u << 18,
};

// One key of a course object: the class it makes, on which courses, and
// whether Pipsqueak leaves it out. The same key makes different classes on
// different courses ("LIFTER", "TRAPDOOR", "POPCYLINDER").
struct NodeKey {
    const char* key;
    bool whole;  // the name must be the key ("SAW", "SAW2")
    const char* className;
    unsigned courses;
    bool leftOutAtPipsqueak;
};

// Every key, in the order a course tests them.
const NodeKey* NodeKeyTable(size_t& count);
// The key a point of that course makes an object of, or null.
const NodeKey* FindNodeKey(std::string_view pointName, Course course);

}  // namespace nodekeys
