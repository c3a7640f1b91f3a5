#pragma once
// The fifteen race courses in tournament order: everything that makes a
// course that course and is plain data. Each course class takes its row
// from here and adds only its own machinery.

#include <array>
#include <cstdint>
#include <span>

namespace courses {

// What a course constructor makes beyond the board's own.
enum class ExtraKind : uint8_t {
    World,               // a MeshWorld loaded by name
    WorldWithCollision,  // the same, and a MeshCollision built from it
    Mesh,                // a plain Mesh loaded by name
    Sprite,              // a Sprite loaded by name
};

struct ExtraMesh {
    ExtraKind kind;
    const char* name;
};

struct Tint {
    float r, g, b;
};

// No unlock flag for this course.
constexpr int kNoUnlock = -1;
// The board's own camera distance.
constexpr float kDefaultCameraDistance = 1100.0f;

struct CourseRow {
    int raceNumber;          // 1..15
    const char* className;
    const char* debugName;
    const char* title;
    const char* levelWorld;
    const char* raceKey;     // the course's element of "racedata.xml"
    const char* music;       // the song its board starts
    Tint tint;               // the heads-up panels (alpha is the board's fade)
    int unlockIndex;         // into GameApp::mUnlockFlags, or kNoUnlock
    float cameraDistance;
    bool lastCourse;         // the end of this race ends the tournament
    std::span<const ExtraMesh> extras;  // in the order they are made
};

constexpr int kRaceCount = 15;

// The row of a race number; null outside 1..15.
const CourseRow* CourseRowFor(int raceNumber);
const std::array<CourseRow, kRaceCount>& CourseRows();

}  // namespace courses
