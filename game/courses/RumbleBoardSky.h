#pragma once
// The Sky arena: a field of 36 pop cylinders in six rows of six
// ("POPCYLINDER1".."36") that shoot up in patterns, one every 800 steps of
// the fight, and 24 edge cylinders ("EDGECYLINDER1".."24", four sides of
// six) that burst up side by side every 251 steps; pillars drawn at the
// "PILLAR" points; a sky-blue floor that the spawn platforms and stands take.
// At Pipsqueak there are no cylinders.

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/RumbleBoard.h"
#include "game/courses/CourseTemplates.h"

class SkyPopCylinder;
struct NamedPoint;

class RumbleBoardSky : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 13;
    static constexpr int kGrid = 6;
    static constexpr int kPopCount = 36;
    static constexpr int kEdgeCount = 24;
    static constexpr int kSlotCount = kPopCount + kEdgeCount;
    static constexpr int32_t kPatternTicks = 800;
    static constexpr int32_t kEdgeTicks = 250;
    static constexpr int kTickSlot = 8;  // the cylinder the pop sound plays at
    static constexpr float kFloorR = 0.09f;
    static constexpr float kFloorG = 0.58f;
    static constexpr float kFloorB = 0.93f;

    enum Template : size_t { kPillarMesh = 0, kCylinderWorld1, kCylinderWorld2 };

    explicit RumbleBoardSky(GameApp* game);
    ~RumbleBoardSky() override;

    void Load() override;
    void UpdateClock() override;
    void DrawWorld() override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;
    void MatchFloorTexture(MeshWorld* mesh) override;

    // The slots a pattern pops, in order; the random patterns draw here.
    static std::vector<int> PatternSlots(int pattern);
    // Which cylinder world a slot uses (1 or 2): the field is a chess board,
    // the edge alternates by number.
    static int CylinderKind(int slot);

    SkyPopCylinder* Slot(int slot) const { return slot >= 0 && slot < kSlotCount ? mSlots[size_t(slot)] : nullptr; }
    int32_t PatternTimer() const { return mPatternTimer; }
    int32_t EdgeTimer() const { return mEdgeTimer; }
    size_t PillarCount() const { return mPillars.size(); }

    // One pattern of pops now, and one edge burst now.
    void PopPattern(int pattern);
    void BurstEdges();

private:
    void PlayTick();

    courses::CourseTemplates mTemplates;
    std::vector<const NamedPoint*> mPillars;
    std::array<SkyPopCylinder*, kSlotCount> mSlots{};  // also in the board's objects
    int32_t mPatternTimer = 0;
    int32_t mEdgeTimer = 0;
};
