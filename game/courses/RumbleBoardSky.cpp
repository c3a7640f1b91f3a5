/*
 * Sets up a field of cylinders that pop in patterns, with further cylinders round its edge that
 * pop in groups. CreateObject() files each cylinder in mSlots, field first and edge after, and the
 * patterns work purely by slot number. UpdateClock() runs one timer for the field and another for
 * the edge. Pillars are not objects: Load() gathers their points and DrawWorld() draws one shared
 * mesh at each.
 */
#include "game/courses/RumbleBoardSky.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/util/Random.h"
#include "game/core/GameApp.h"
#include "game/courses/ArenaObjects.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/SkyPopCylinder.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardSky::kArenaNumber); }

// The outer ring of the field, in the order it pops.
constexpr int kRing[] = {0, 1, 2, 3, 4, 5, 35, 34, 33, 32, 31, 30, 24, 18, 12, 6, 29, 23, 17, 11};
// The middle four of a field six wide: slot 14 is row 2, column 2, counted from 0.
constexpr int kCentre[] = {14, 15, 20, 21};
}  // namespace

RumbleBoardSky::RumbleBoardSky(GameApp* game) : RumbleBoard(game) {
    courses::SetUpArenaBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

// The cylinders are instances of the cylinder worlds: they go before them.
RumbleBoardSky::~RumbleBoardSky() {
    // mSlots only points at cylinders that are deleted next, so it is emptied first.
    mSlots.fill(nullptr);
    courses::DeleteCourseObjects(*this);
}

void RumbleBoardSky::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    // Cleared so that a second load does not double the pillars. The pointers refer into the world
    // data's own points and hold only while that list stays unchanged.
    mPillars.clear();
    if (mWorld != nullptr && mWorld->mWorldData != nullptr)
        for (const NamedPoint& point : mWorld->mWorldData->mPoints)
            if (nodekeys::HasKey(point.mName, "PILLAR")) mPillars.push_back(&point);
    Start();
}

void RumbleBoardSky::MatchFloorTexture(MeshWorld* mesh) {
    RecolourFloor(kFloorR, kFloorG, kFloorB);
    RumbleBoard::MatchFloorTexture(mesh);
}

int RumbleBoardSky::CylinderKind(int slot) {
    // Lays the two kinds out like a chessboard: slot 0 is kind 2, and its neighbours to the side
    // and in the next row are kind 1. The edge simply alternates, starting with kind 2.
    if (slot < kPopCount) return (slot / kGrid + slot % kGrid) % 2 == 0 ? 2 : 1;
    const int n = slot - kPopCount + 1;
    return n % 2 == 1 ? 2 : 1;
}

std::vector<int> RumbleBoardSky::PatternSlots(int pattern) {
    std::vector<int> slots;
    switch (pattern) {
        case 0: slots.assign(std::begin(kCentre), std::end(kCentre)); break;
        case 1: {
            // The limit is drawn anew at each check, so the run is 5 to 9 slots long: at 9 even
            // the highest limit stops it. The same slot may come up twice.
            int pops = 0;
            do {
                slots.push_back(gRandom.Next(kPopCount));
                ++pops;
            } while (pops < 5 + gRandom.Next(5));
            break;
        }
        case 2:
            for (int a = 0; a < kPopCount; ++a) slots.push_back(a);
            break;
        case 3: slots.assign(std::begin(kRing), std::end(kRing)); break;
        case 4: {
            // The row's first slot: with six to a row, row 2 covers slots 12 to 17, while column 2
            // in the next case covers 2, 8, 14 and so on.
            const int row = kGrid * gRandom.Next(kGrid);
            for (int k = 0; k < kGrid; ++k) slots.push_back(row + k);
            break;
        }
        case 5: {
            const int column = gRandom.Next(kGrid);
            for (int k = 0; k < kGrid; ++k) slots.push_back(column + kGrid * k);
            break;
        }
        default: break;
    }
    return slots;
}

void RumbleBoardSky::PlayTick() {
    // With no ninth cylinder (none at Pipsqueak) there is nowhere for the
    // tick to come from, and it stays silent.
    SkyPopCylinder* at = mSlots[kTickSlot];
    if (at == nullptr || Game == nullptr || Game->mSoundPlatformtick == nullptr) return;
    Game->mSoundPlatformtick->PlayAt(at->mHome.x, at->mHome.y, at->mHome.z, 1.0f);
}

void RumbleBoardSky::PopPattern(int pattern) {
    PlayTick();
    // Slots without a cylinder are passed over, so a pattern works on a partly filled field.
    for (int slot : PatternSlots(pattern))
        if (SkyPopCylinder* cylinder = Slot(slot)) cylinder->Pop();
}

void RumbleBoardSky::BurstEdges() {
    PlayTick();
    // The edge is four groups of six slots, and each has an even chance to pop. Group 1, for
    // example, holds edge cylinders 7 to 12.
    for (int group = 0; group < 4; ++group) {
        if (gRandom.Next(2) != 0) continue;
        for (int k = 0; k < 6; ++k)
            if (SkyPopCylinder* cylinder = Slot(kPopCount + 6 * group + k)) cylinder->Pop();
    }
}

void RumbleBoardSky::UpdateClock() {
    RumbleBoard::UpdateClock();
    if (mStarted && !mFightOver) {
        --mPatternTimer;
        if (mPatternTimer <= 0) {
            mPatternTimer = kPatternTicks;
            PopPattern(gRandom.Next(6));
        }
    }
    // Unlike the pattern timer, this one also runs before the start and after the fight. It fires
    // below zero rather than at zero, so bursts come kEdgeTicks + 1 ticks apart.
    --mEdgeTimer;
    if (mEdgeTimer < 0) {
        BurstEdges();
        mEdgeTimer = kEdgeTicks;
    }
}

void RumbleBoardSky::DrawWorld() {
    RumbleBoard::DrawWorld();
    Mesh* pillar = mTemplates.GetMesh(kPillarMesh);
    if (pillar == nullptr) return;
    for (const NamedPoint* point : mPillars) {
        Matrix at;
        at.Translate(point->mPosition.x, point->mPosition.y, point->mPosition.z);
        pillar->DrawAt(at);
    }
}

void RumbleBoardSky::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                  const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    const bool pop = nodekeys::HasKey(name, "POPCYLINDER");
    const bool edge = !pop && nodekeys::HasKey(name, "EDGECYLINDER");
    if (pop || edge) {
        // At Pipsqueak these points go to the base board and their slots stay empty.
        if (Game != nullptr && Game->mDifficulty == GameApp::kPipsqueak) {
            RumbleBoard::CreateObject(name, object, collider, point);
            return;
        }
        const int n = nodekeys::NumberAfter(name, pop ? "POPCYLINDER" : "EDGECYLINDER");
        // A number off the field or the edge makes no cylinder.
        if (n < 1 || n > (pop ? kPopCount : kEdgeCount)) return;
        // Names count from 1 and slots from 0: field cylinder 1 takes slot 0, and edge cylinder 1
        // takes slot kPopCount, right after the field.
        const int slot = pop ? n - 1 : n + kPopCount - 1;
        MeshWorld* source = mTemplates.World(CylinderKind(slot) == 1 ? kCylinderWorld1 : kCylinderWorld2);
        if (source == nullptr) return;
        SkyPopCylinder* cylinder =
            courses::PlaceArenaObject(*this, new SkyPopCylinder(this, point.mPosition, *source), object, collider);
        // Without this entry the cylinder would stand in the arena but no pattern could reach it.
        mSlots[size_t(slot)] = cylinder;
        return;
    }
    RumbleBoard::CreateObject(name, object, collider, point);
}
