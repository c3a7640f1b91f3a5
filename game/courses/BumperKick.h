#pragma once
// The bumpers of the cascade courses: a touched bumper kicks the ball away
// along the ground and lights up, fading out over the next ticks. Races and
// arenas use the same kick with their own strength and limits.

#include <array>
#include <string_view>
#include <vector>

#include "framework/geometry/Vec3.h"

class Ball;
class GameApp;
class Graphics;
class MeshPart;
class MeshWorld;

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

// Draws each lit bumper 1..count over itself in white, as bright as its
// flash; parts[n - 1] holds bumper n's parts.
void DrawBumperFlashes(Graphics* graphics, MeshWorld* world, const BumperFlashes& flashes,
                       const std::vector<MeshPart*>* parts, int count);

// A race's eight numbered bumpers ("N:BUMPER1" to "N:BUMPER8"): their parts
// in the course world and their flashes. The boards with bumpers hand it
// their world at load, their bumper touches, their ticks and their drawing.
class BumperSet {
public:
    // Finds the parts of each bumper in `world` (none without a world) and
    // puts every flash out.
    void Find(MeshWorld* world);
    // A ball touched the bumper part `partName`: the bumper sounds where the
    // ball is, kicks it away with the cascade kick and lights up.
    void Hit(Ball& ball, GameApp* game, std::string_view partName);
    void Fade() { mFlashes.Fade(); }
    // Draws each lit bumper over itself in white, as bright as its flash.
    void Draw(Graphics* graphics, MeshWorld* world) const;

    const BumperFlashes& Flashes() const { return mFlashes; }
    // The parts of bumper n (1..8); none outside that.
    const std::vector<MeshPart*>& Parts(int number) const;

private:
    std::array<std::vector<MeshPart*>, BumperFlashes::kCount> mParts;
    BumperFlashes mFlashes;
};

}  // namespace courses
