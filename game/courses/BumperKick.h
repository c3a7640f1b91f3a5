#pragma once
// The bumpers of the cascade courses: a touched bumper kicks the ball away
// along the ground and lights up, fading out over the next ticks. Races and
// arenas use the same kick with their own strength and limits.

#include <array>
#include <string_view>

#include "framework/geometry/Vec3.h"

namespace courses {

struct KickShape {
    float factor;    // the horizontal velocity is multiplied by it
    float minSpeed;  // a slower kick (or none at all) is raised to this
    float maxSpeed;  // a faster one is held to this
};

// The Beginner race's bumpers.
constexpr KickShape kCascadeKick{4.0f, 5.0f, 10.0f};

// The velocity a bumper gives a ball that arrives with `velocity`: level
// with the ground, at least minSpeed and at most maxSpeed. A ball that
// arrives with no horizontal motion has no direction to be kicked in and
// stays at rest.
Vec3 BumperKick(const Vec3& velocity, const KickShape& shape);

// The flash levels of up to eight numbered bumpers (1..8): 1 when hit, down
// by a twentieth each tick to 0.
class BumperFlashes {
public:
    static constexpr int kCount = 8;
    static constexpr float kFade = 0.05f;

    // Lights bumper n; a number outside 1..count lights nothing.
    void Hit(int number);
    // The bumper number a part name gives after its eight-letter key
    // ("N:BUMPER3" gives 3), or 0 when none.
    static int NumberOf(std::string_view partName);
    void Fade();
    void Clear() { mLevel.fill(0.0f); }
    // 0 outside 1..8.
    float Level(int number) const;
    // A lit bumper is drawn see-through, except in the tick it was hit.
    bool Opaque(int number) const { return Level(number) == 1.0f; }

private:
    std::array<float, kCount> mLevel{};
};

}  // namespace courses
