#pragma once
// The Toob race: tubes with spinning discs, a big saw and a small saw that
// chop along their paths once alerted, a piece of course the small saw
// drops, walking blocks that stamp themselves flat when a ball comes near,
// branching tubes that shoot a ball out of one of their exits at random, and
// eight numbered bumpers that kick and flash as the Beginner race's do.
// At Pipsqueak there are no saws and no walking blocks.

#include <array>
#include <vector>

#include "framework/geometry/Vec3.h"
#include "game/core/Board.h"
#include "game/courses/BumperKick.h"
#include "game/courses/CourseTemplates.h"

class BlockDawg;
class Fallout;
class MeshPart;
class Saw;
class SmallSaw;

class BoardLevel8 : public Board {
public:
    static constexpr int kRaceNumber = 10;
    static constexpr int kMaxBranchExits = 5;
    static constexpr float kBranchSpeed = 2.0f;
    static constexpr float kFastBranchSpeed = 4.0f;  // a "(B)" branch
    static constexpr int32_t kSawTeethCooldown = 50;
    static constexpr float kSawThrowSpeed = 3.0f;

    // The template worlds, in the order of the course's row.
    enum Template : size_t { kSpinnyTemplate = 0, kSawTemplate, kFalloutTemplate, kDawgTemplate, kBigDawgTemplate };

    explicit BoardLevel8(GameApp* game);
    ~BoardLevel8() override;

    void Load() override;
    void UpdateClock() override;
    void DrawWorld() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // One exit of a branch: where the ball comes out and a point it aims at.
    struct BranchExit {
        Vec3 position;
        Vec3 aim;
    };
    // The exits of the branch whose name (the part name without "E:") is
    // given, numbered from 01 up to the first one missing either point.
    std::vector<BranchExit> BranchExits(const char* branch) const;

    Saw* BigSaw() const { return mSaw; }
    SmallSaw* GetSmallSaw() const { return mSmallSaw; }
    Fallout* GetFallout() const { return mFallout; }
    const courses::BumperFlashes& Flashes() const { return mFlashes; }
    const std::vector<MeshPart*>& BumperParts(int number) const;

private:
    void Branch(Ball& ball, const char* name);
    void SawTeeth(Ball& ball, const TouchRecord& touch);
    void Bumper(Ball& ball, const char* name);
    // The course world's path, or null (logged) when it has none.
    SplinePath* Path(const char* name) const;

    courses::CourseTemplates mTemplates;
    Saw* mSaw = nullptr;            // placed: the board's
    SmallSaw* mSmallSaw = nullptr;  // likewise
    Fallout* mFallout = nullptr;    // likewise
    std::array<std::vector<MeshPart*>, courses::BumperFlashes::kCount> mBumpers;
    courses::BumperFlashes mFlashes;
};
