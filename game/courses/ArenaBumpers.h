#pragma once
// The numbered bumpers of an arena floor ("N:BUMPER1" up to the arena's
// count, exact case): a touch kicks the ball away along the ground with the
// arena's kick and lights the bumper, which fades out over 20 ticks.

#include <array>
#include <vector>

#include "game/courses/BumperKick.h"

class Ball;
class GameApp;
class MeshPart;
class MeshWorld;

namespace courses {

class ArenaBumpers {
public:
    ArenaBumpers(int count, const KickShape& kick) : mCount(count), mKick(kick) {}

    // Collects each bumper's parts of the level world and darkens them all.
    void Collect(MeshWorld* world);
    // A touch of a part of that name: the bumper sound at the ball, the
    // kick and the flash of its number (a number beyond the arena's
    // bumpers kicks but lights nothing). False for any other part.
    bool Touch(GameApp* game, Ball* ball, const char* partName);
    void Fade() { mFlashes.Fade(); }
    // Redraws every lit bumper white over the level world.
    void Draw(GameApp* game, MeshWorld* world);

    int Count() const { return mCount; }
    float Level(int number) const { return number >= 1 && number <= mCount ? mFlashes.Level(number) : 0.0f; }
    const std::vector<MeshPart*>& Parts(int number) const;

private:
    int mCount;
    KickShape mKick;
    std::array<std::vector<MeshPart*>, BumperFlashes::kCount> mParts;
    BumperFlashes mFlashes;
};

}  // namespace courses
