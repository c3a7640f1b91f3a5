#pragma once
// The Beginner race: eight numbered bumpers ("N:BUMPER1" to "N:BUMPER8")
// that kick a ball away along the ground and flash white.

#include <array>
#include <vector>

#include "game/core/Board.h"
#include "game/courses/BumperKick.h"

class MeshPart;

class BoardLevelCascade : public Board {
public:
    static constexpr int kRaceNumber = 2;

    explicit BoardLevelCascade(GameApp* game);
    ~BoardLevelCascade() override;

    void Load() override;
    void UpdateClock() override;
    void DrawWorld() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;

    const courses::BumperFlashes& Flashes() const { return mBumpers.Flashes(); }
    // The parts of bumper n (1..8) in the course world.
    const std::vector<MeshPart*>& BumperParts(int number) const { return mBumpers.Parts(number); }

private:
    courses::BumperSet mBumpers;
};
